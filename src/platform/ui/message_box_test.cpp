/*
 * Tests the message box: the buttons and default each style gives, and the default answer when no
 * sink is installed. They also test RecordingMessageBoxSink, which records each box and answers
 * from a script of replies. Sinks are scoped objects; the nesting test checks that an inner sink
 * takes over and that the outer one is back once the inner one is gone.
 */
#include "platform/ui/message_box.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace platform::ui {
namespace {

using ::testing::ElementsAre;

struct StyleCase {
  int style;
  std::vector<MsgBoxResult> buttons;
  MsgBoxResult default_button;
};

// A style adds a button set, an icon and a default-button value; in these rows, adding an icon
// leaves the buttons as they are.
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
    SCOPED_TRACE(c.style);
    EXPECT_EQ(ButtonsOf(c.style), c.buttons);
    EXPECT_EQ(DefaultButtonOf(c.style), c.default_button);
  }
}

// With no sink installed nothing is shown, and MsgBox returns the style's default button, here No.
TEST(MessageBoxTest, WithoutASinkNothingShowsAndTheDefaultAnswers) {
  EXPECT_EQ(MsgBox("Delete?", vbYesNo + vbDefaultButton2, "Pellumar"), vbNo);
}

TEST(MessageBoxTest, RecordingSinkRecordsBoxesAndAnswersItsScript) {
  RecordingMessageBoxSink sink;
  sink.Reply(vbNo);
  EXPECT_EQ(MsgBox("Save changes?", vbYesNo + vbQuestion, "Pellumar"), vbNo);
  // The second box gets its default button because the single scripted reply was used by the first
  // box.
  EXPECT_EQ(MsgBox("UIML ERROR!"), vbOK);  // script used up: the default button
  ASSERT_EQ(sink.Shown().size(), 2u);
  EXPECT_EQ(sink.Shown()[0].prompt, "Save changes?");
  EXPECT_EQ(sink.Shown()[0].buttons, vbYesNo + vbQuestion);
  EXPECT_EQ(sink.Shown()[0].title, "Pellumar");
  EXPECT_EQ(sink.Shown()[1].buttons, vbOKOnly);
  EXPECT_EQ(sink.Shown()[1].title, "");  // the default title
  EXPECT_THAT(sink.Prompts(), ElementsAre("Save changes?", "UIML ERROR!"));
}

// Scripting Yes for an OK-only box throws logic_error instead of returning an answer the box could
// not give.
TEST(MessageBoxTest, AScriptedReplyTheBoxDoesNotOfferIsAnError) {
  RecordingMessageBoxSink sink;
  sink.Reply(vbYes);
  EXPECT_THROW(MsgBox("Failed to open database", vbOKOnly), std::logic_error);
}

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

}  // namespace
}  // namespace platform::ui
