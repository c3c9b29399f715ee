/*
 * Tests MsgBox from two sides: the style arithmetic that maps a style value to its buttons and
 * default, and the sinks MsgBox reports to. With no sink it answers at once; a
 * RecordingMessageBoxSink logs each box and answers from its script; and FormMessageBoxes opens a
 * real box form on an event loop driven by a virtual clock. The form tests reach the open box
 * through ScriptedInput callbacks, which find it as the loop's ActiveForm and must answer or
 * unload it before MsgBox can return.
 */
#include "platform/ui/shell/message_box.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/automation/simulated_input.h"
#include "platform/ui/controls/command_button.h"
#include "platform/ui/controls/image.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/dialogs/message_box_form.h"
#include "platform/ui/draw/system_colors.h"
#include "platform/ui/form/event_loop.h"
#include "support/captions.h"
#include "support/scripted_input.h"

namespace platform::ui {
namespace {

using std::string_view;
using ::testing::ElementsAre;

// One row of the style table: a style made by adding vb constants, the buttons it gives in display
// order, and the button that answers by default.
struct StyleCase {
  int style;
  std::vector<MsgBoxResult> buttons;
  MsgBoxResult default_button;
};

TEST(MessageBoxTest, StylesGiveTheirButtonsAndDefault) {
  const std::vector<StyleCase> cases = {
      {vbOKOnly, {vbOK}, vbOK},
      {vbOKOnly + vbExclamation, {vbOK}, vbOK},
      {vbOKCancel, {vbOK, vbCancel}, vbOK},
      {vbAbortRetryIgnore + vbDefaultButton3, {vbAbort, vbRetry, vbIgnore}, vbIgnore},
      {vbYesNoCancel + vbQuestion + vbDefaultButton2, {vbYes, vbNo, vbCancel}, vbNo},
      {vbYesNo + vbDefaultButton2, {vbYes, vbNo}, vbNo},
      {vbRetryCancel + vbCritical, {vbRetry, vbCancel}, vbRetry},
      // A default button the box does not have falls back to the first.
      {vbOKCancel + vbDefaultButton3, {vbOK, vbCancel}, vbOK},
  };
  for (const StyleCase& c : cases) {
    // The rows have no names, so the numeric style labels any failure.
    SCOPED_TRACE(c.style);
    EXPECT_EQ(ButtonsOf(c.style), c.buttons);
    EXPECT_EQ(DefaultButtonOf(c.style), c.default_button);
  }
}

// vbYesNo + vbDefaultButton2 makes the second button, vbNo, the default, and with no sink
// installed that default is the answer.
TEST(MessageBoxTest, WithoutASinkNothingShowsAndTheDefaultAnswers) {
  EXPECT_EQ(MsgBox("Delete?", vbYesNo + vbDefaultButton2, "Pellumar"), vbNo);
}

TEST(MessageBoxTest, RecordingSinkRecordsBoxesAndAnswersItsScript) {
  RecordingMessageBoxSink sink;
  // One reply is queued: the first MsgBox uses it, and the second finds the script empty.
  sink.Reply(vbNo);
  EXPECT_EQ(MsgBox("Save changes?", vbYesNo + vbQuestion, "Pellumar"), vbNo);
  EXPECT_EQ(MsgBox("UIML ERROR!"), vbOK);  // script used up: the default button
  // ASSERT stops the test here, so the indexing below cannot run past the end of the vector.
  ASSERT_EQ(sink.Shown().size(), 2u);
  EXPECT_EQ(sink.Shown()[0].prompt, "Save changes?");
  EXPECT_EQ(sink.Shown()[0].buttons, vbYesNo + vbQuestion);
  EXPECT_EQ(sink.Shown()[0].title, "Pellumar");
  // A call with only a prompt is recorded with the style vbOKOnly.
  EXPECT_EQ(sink.Shown()[1].buttons, vbOKOnly);
  EXPECT_EQ(sink.Shown()[1].title, "");  // the default title
  EXPECT_THAT(sink.Prompts(), ElementsAre("Save changes?", "UIML ERROR!"));
}

// vbYes is not among vbOKOnly's buttons, so the scripted reply throws std::logic_error instead of
// being returned.
TEST(MessageBoxTest, AScriptedReplyTheBoxDoesNotOfferIsAnError) {
  RecordingMessageBoxSink sink;
  sink.Reply(vbYes);
  EXPECT_THROW(MsgBox("Failed to open database", vbOKOnly), std::logic_error);
}

// A sink takes over MsgBox when it is constructed and gives it back to the previous sink when it
// is destroyed, so each sink records only the boxes shown while it was the innermost.
TEST(MessageBoxTest, SinksNestAndPutThePreviousBack) {
  RecordingMessageBoxSink outer;
  {
    RecordingMessageBoxSink inner;
    MsgBox("inner");
    EXPECT_THAT(inner.Prompts(), ElementsAre("inner"));
  }
  MsgBox("outer");
  EXPECT_THAT(outer.Prompts(), ElementsAre("outer"));
}

// Each test gets a virtual clock, a loop on it and a FormMessageBoxes sink whose title serves when
// MsgBox passes none; shown_ and caption_ keep what the last Show saw of the open box.
class MessageBoxFormTest : public ::testing::Test {
 protected:
  // Shows a box through the form sink while `keys` are typed into it, and answers its answer.
  MsgBoxResult Show(int style, std::string_view keys, std::string_view title = {}) {
    // The callback runs while MsgBox is still waiting, so its references to keys and the members
    // are live; it takes the snapshot and caption before the keys, because the keys close the box.
    testing_support::ScriptedInput input(loop_, {[&] {
                                           shown_ = loop_.ActiveForm()->Snapshot();
                                           caption_ = loop_.ActiveForm()->Caption();
                                           loop_.SendKeys(keys);
                                         }});
    return MsgBox("Please, enter numeric value greater than zero.", style, title);
  }

  // clock_ must be declared before loop_, which is built from it; members are initialized in
  // declaration order.
  time::VirtualClock clock_;
  EventLoop loop_{clock_};
  FormMessageBoxes boxes_{"Pellumar"};
  draw::Surface shown_{1, 1};
  std::string caption_;
};

// In SendKeys notation "~" is Enter and "%" is Alt, so "%n" presses the No button's access key and
// "{Tab}~" moves focus to the second button and presses it.
TEST_F(MessageBoxFormTest, KeysAnswerTheBoxAsItsStyleSays) {
  const struct {
    int style;
    const char* keys;
    MsgBoxResult answer;
  } cases[] = {
      {vbOKOnly, "~", vbOK},
      {vbOKOnly, "{Esc}", vbOK},
      {vbOKCancel, "{Esc}", vbCancel},
      {vbOKCancel, "{Tab}~", vbCancel},
      {vbYesNo + vbDefaultButton2, "~", vbNo},
      {vbYesNo, "%n", vbNo},
      {vbYesNoCancel + vbQuestion, "{Esc}", vbCancel},
      {vbAbortRetryIgnore + vbDefaultButton2, "{Esc}~", vbRetry},  // no Cancel: Escape does nothing
  };
  for (const auto& c : cases) EXPECT_EQ(Show(c.style, c.keys), c.answer) << c.style << c.keys;
}

TEST_F(MessageBoxFormTest, TheBoxShowsItsTitlePromptIconAndButtons) {
  std::vector<std::string> opened;
  // on_show receives each request as the box opens, which shows that the form sink, not the
  // default answer, handled it.
  boxes_.on_show = [&](const MessageBoxRequest& request) { opened.push_back(request.prompt); };
  Show(vbYesNo + vbCritical, "~");
  EXPECT_EQ(caption_, "Pellumar");  // the default title
  EXPECT_THAT(opened, ElementsAre("Please, enter numeric value greater than zero."));
  // The red disc of the critical icon at the top left.
  EXPECT_EQ(shown_.GetPixel(11 + 6, 11 + 16), draw::Rgb(220, 0, 0));
  // Two buttons on the box's face, side by side at the bottom.
  const int y = shown_.Height() - 11 - 12;
  // Counts left edges along the button row: pixels in the 3D dark shadow colour whose left
  // neighbour is not. Each button's border gives at least one, so two buttons give two or more.
  int edges = 0;
  for (int x = 1; x < shown_.Width(); ++x) {
    edges += shown_.GetPixel(x, y) == draw::GetSysColor(draw::COLOR_3DDKSHADOW) &&
             shown_.GetPixel(x - 1, y) != draw::GetSysColor(draw::COLOR_3DDKSHADOW);
  }
  EXPECT_GE(edges, 2);

  // A title passed to MsgBox replaces the sink's default.
  Show(vbOKOnly, "~", "Pellumar Setup");
  EXPECT_EQ(caption_, "Pellumar Setup");
}

// The box is unloaded without a key. vbOKCancel has Cancel, so it answers vbCancel as Escape
// would; vbYesNo has no Cancel, so it answers its default, vbNo.
TEST_F(MessageBoxFormTest, ABoxClosedWithoutAButtonAnswersAsEscapeElseItsDefault) {
  const std::pair<int, MsgBoxResult> cases[] = {{vbOKCancel, vbCancel},
                                                {vbYesNo + vbDefaultButton2, vbNo}};
  for (const auto& [style, answer] : cases) {
    // A new ScriptedInput for each case, so each MsgBox gets its own callback.
    testing_support::ScriptedInput input(loop_, {[&] { loop_.ActiveForm()->Unload(); }});
    EXPECT_EQ(MsgBox("Closed", style), answer);
  }
}

// A long prompt with three buttons; an empty list from CaptionsCutShort means every caption fits
// its control.
TEST_F(MessageBoxFormTest, NoCaptionIsCutShort) {
  MessageBoxForm box({"System Information Is Unavailable At This Time", vbAbortRetryIgnore, ""},
                     "Pellumar", loop_);
  EXPECT_THAT(testing_support::CaptionsCutShort(box), ::testing::IsEmpty());
}

TEST_F(MessageBoxFormTest, AUnicodePromptShowsEveryCharacter) {
  // Renders a box with the prompt in the given coding and returns its pixels, so two codings can
  // be compared picture to picture.
  const auto picture = [&](const char* prompt, text::Coding coding) {
    MessageBoxForm box({prompt, vbOKOnly, "", coding}, "ACT!", loop_);
    return box.Snapshot().Rgba();
  };
  // The same bytes draw the same in either coding, so a difference in the next check comes from
  // the characters and not from the coding.
  EXPECT_EQ(picture("??", text::Coding::kUtf8), picture("??", text::Coding::kAnsi));
  EXPECT_NE(picture("\u6771\u4EAC", text::Coding::kUtf8), picture("??", text::Coding::kAnsi))
      << "\"\u6771\u4EAC\" is drawn, not the code page's \"??\"";
  // The UTF-8 form of a letter and its single ANSI byte must give identical pictures.
  EXPECT_EQ(picture("Zo\u00EB", text::Coding::kUtf8), picture("Zo\xEB", text::Coding::kAnsi));
}

TEST_F(MessageBoxFormTest, AnAmpersandInThePromptShowsAsItStands) {
  MessageBoxForm box({"Save & close?", vbYesNo, ""}, "Pellumar", loop_);
  // The label shows "&" literally and takes no access key from it, while the Yes button still gets
  // 'y' from its caption.
  const auto& prompt = box.Get<Label>("lblPrompt");
  EXPECT_EQ(prompt.AccessKey(), '\0');
  EXPECT_EQ(box.Get<CommandButton>("cmdYes").AccessKey(), 'y');
  EXPECT_EQ(box.Find("imgIcon"), nullptr);  // no icon asked for
}

}  // namespace
}  // namespace platform::ui
