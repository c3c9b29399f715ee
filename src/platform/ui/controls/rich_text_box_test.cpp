/*
 * Drives a RichTextBox on a form with a virtual clock and event loop. The tests cover RTF and
 * converted HTML read into text and runs, and SetText keeping the first character's format. They
 * also check that Change is raised only for real changes, that content round-trips, and that
 * broken RTF leaves runs tiling the text. Further tests cover the caret moved by keys and clicks
 * and checked in form snapshots, and the deferred building of content sources.
 */
#include "platform/ui/controls/rich_text_box.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/automation/simulated_input.h"
#include "platform/ui/draw/surface.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/form/form.h"
#include "view/display/html_to_rtf.h"

namespace platform::ui {
namespace {

// draw::Color keeps red in its low byte, so the RTF colour \red255\green0\blue0 compares equal to
// this.
constexpr draw::Color kRed = 0x0000FF;
constexpr draw::Color kDarkGreen = 0x003300;

class RichTextBoxTest : public ::testing::Test {
 protected:
  time::VirtualClock clock_;
  EventLoop loop_{clock_};
  Form form_{"Pellumar", loop_};
  // The box is not shown and has no Change handler unless a test adds one, so content sources wait
  // until read.
  RichTextBox& pane_ = form_.Add<RichTextBox>("rtbStatus", 0);
};

TEST_F(RichTextBoxTest, ReadsTheMarkupConvertersDocumentIntoTextAndRuns) {
  const std::string markup =
      "<HTML><HEAD><TITLE></TITLE></HEAD><font color=#FF0000><b>ERROR:</b></font>"
      "<font color=#003300>Time out<br>next</font></BODY></HTML>";
  pane_.SetTextRTF(pellumar::HtmlToRtf(markup, false));

  // The <br> becomes a CR LF in the text.
  EXPECT_EQ(pane_.Text(), "ERROR:Time out\r\nnext");
  ASSERT_GE(pane_.Runs().size(), 2u);
  const rtf::Run& first = pane_.Runs().front();
  EXPECT_EQ(pane_.Text().substr(first.start, first.length), "ERROR:");
  EXPECT_EQ(first.format.color, kRed);
  EXPECT_TRUE(first.format.bold);
  const rtf::Run& last = pane_.Runs().back();
  EXPECT_EQ(last.start + last.length, pane_.Text().size());
  EXPECT_EQ(last.format.color, kDarkGreen);
  EXPECT_FALSE(last.format.bold);
}

TEST_F(RichTextBoxTest, SettingTextKeepsTheFirstCharactersFormat) {
  pane_.SetTextRTF(R"({\rtf1\ansi{\colortbl;\red255\green0\blue0;}\cf1\b ERROR:\b0 Time out})");
  // The whole new text takes the first run's red bold, even "Time out", which was not bold, as a
  // single run.
  pane_.SetText(pane_.Text() + " .Trying again with next server...");
  EXPECT_EQ(pane_.Text(), "ERROR:Time out .Trying again with next server...");
  ASSERT_EQ(pane_.Runs().size(), 1u);
  EXPECT_EQ(pane_.Runs()[0].length, pane_.Text().size());
  EXPECT_EQ(pane_.Runs()[0].format.color, kRed);
  EXPECT_TRUE(pane_.Runs()[0].format.bold);

  // Empty text leaves no runs, so the next SetText has no first character to copy.
  pane_.SetText("");
  EXPECT_TRUE(pane_.Runs().empty());
  pane_.SetText("plain");  // an empty box gives its own font
  ASSERT_EQ(pane_.Runs().size(), 1u);
  EXPECT_EQ(pane_.Runs()[0].format.font_name, pane_.Font().name);
  EXPECT_FALSE(pane_.Runs()[0].format.color.has_value());
}

TEST_F(RichTextBoxTest, ChangeFollowsTheContent) {
  int changes = 0;
  pane_.on_change = [&] { ++changes; };
  // The first RTF changes the box from empty. The repeat and SetText("abc") match what is shown,
  // and "abcd" changes it again: two changes in all.
  pane_.SetTextRTF(R"({\rtf1 abc})");
  pane_.SetTextRTF(R"({\rtf1 abc})");
  pane_.SetText("abc");  // same text in the same format
  pane_.SetText("abcd");
  EXPECT_EQ(changes, 2);
}

TEST_F(RichTextBoxTest, TheContentTakenOutComesBackWhole) {
  pane_.SetTextRTF(R"({\rtf1\ansi{\colortbl;\red255\green0\blue0;}\cf1\b ERROR:\b0 x\line y})");
  const rtf::RichText kept = pane_.Content();
  pane_.SetText("_");
  pane_.SetContent(kept);
  EXPECT_EQ(pane_.Text(), "ERROR:x\r\ny");
  EXPECT_EQ(pane_.Runs(), kept.runs);
}

TEST_F(RichTextBoxTest, TextThatIsNotRtfOrIsBrokenShowsWhatCanBeRead) {
  pane_.SetTextRTF("no rtf at all");
  EXPECT_EQ(pane_.Text(), "no rtf at all");
  // Each broken input must still give runs that follow on from 0, without gaps or overlaps, up to
  // the end of the text.
  for (const char* broken : {"{\\rtf1 {\\b unclosed", "{\\rtf1 \\", "{\\rtf1 }}}}", "{"}) {
    SCOPED_TRACE(broken);
    pane_.SetTextRTF(broken);
    std::size_t covered = 0;
    for (const rtf::Run& run : pane_.Runs()) {
      EXPECT_EQ(run.start, covered);
      covered += run.length;
    }
    EXPECT_EQ(covered, pane_.Text().size());
  }
}

TEST_F(RichTextBoxTest, WhileItHasTheKeyboardThePaneShowsItsCaretWhereAClickOrTheKeysPutIt) {
  // All in pixels: the text starts at 12, the box's 10 plus its 2-pixel margin, and each row is
  // one line of the font tall.
  form_.SetScaleMode(vbPixels);
  form_.Move(0, 0, 300 * kTwipsPerPixel, 200 * kTwipsPerPixel);
  pane_.Move(10, 10, 200, 60);
  pane_.SetText("one two\r\nthree four");
  form_.Show();
  const draw::Font& font = pane_.Font();
  const int line = draw::TextExtent(font, "X").cy;
  // Whether the picture shows the caret, a line of the text's colour as high as the line,
  // before `before` on line `row` (a pixel either side: the box lays its words out one by one).
  const auto caret_before = [&](int row, std::string_view before) {
    const draw::Surface shot = form_.Snapshot();
    const int at = 12 + draw::TextExtent(font, before).cx;
    const int top = 12 + row * line;
    for (int x = at - 1; x <= at + 1; ++x) {
      bool caret = true;
      // A column of colour 0 as tall as the line counts as the caret.
      for (int y = top; y < top + line; ++y) caret = caret && shot.GetPixel(x, y) == 0;
      if (caret) return true;
    }
    return false;
  };
  const auto key = [&](std::int16_t key_code, std::int16_t shift = 0) {
    PostKey(form_, key_code, shift);
    loop_.DoEvents();
  };
  // With no control holding the keyboard, no caret is drawn.
  form_.FocusOn(nullptr);
  EXPECT_FALSE(caret_before(0, ""));
  pane_.SetFocus();
  EXPECT_EQ(pane_.SelStart(), 0);
  EXPECT_TRUE(caret_before(0, "")) << "at the text's start";

  struct Step {
    std::int16_t key_code;
    std::int16_t shift;
    int sel_start;
    int row;
    const char* before;
  };
  // clang-format off
  const Step steps[] = {
      {vbKeyRight, 0, 1, 0, "o"},
      {vbKeyEnd, 0, 7, 0, "one two"},
      {vbKeyRight, 0, 9, 1, ""},  // over the line break
      {vbKeyLeft, 0, 7, 0, "one two"},
      {vbKeyHome, 0, 0, 0, ""},
      {vbKeyDown, 0, 9, 1, ""},
      {vbKeyEnd, 0, 19, 1, "three four"},
      {vbKeyUp, 0, 7, 0, "one two"},  // the shorter line's end
      {vbKeyEnd, vbCtrlMask, 19, 1, "three four"},
      {vbKeyHome, vbCtrlMask, 0, 0, ""},
      {vbKeyLeft, 0, 0, 0, ""},
  };
  // clang-format on
  for (const Step& step : steps) {
    SCOPED_TRACE(std::to_string(step.key_code) + " to " + std::to_string(step.sel_start));
    key(step.key_code, step.shift);
    EXPECT_EQ(pane_.SelStart(), step.sel_start);
    EXPECT_TRUE(caret_before(step.row, step.before));
  }

  // x is a pixel right of the "f" and short of the middle of "o", so the click lands at 16: "three
  // " spans 9 to 14, "f" is 15 and "o" is 16.
  const int x = 12 + draw::TextExtent(font, "three f").cx + 1;
  const int y = 12 + line + line / 2;
  PostMouse(form_, InputMessage::Kind::kMouseDown, x, y, vbLeftButton);
  PostMouse(form_, InputMessage::Kind::kMouseUp, x, y, vbLeftButton);
  loop_.DoEvents();
  EXPECT_EQ(pane_.SelStart(), 16) << "the click's nearest place";
  EXPECT_TRUE(caret_before(1, "three f"));
  pane_.SetText("new");
  EXPECT_EQ(pane_.SelStart(), 0) << "new content puts the caret at its start";

  Form other("frmOther", loop_);
  // Another form takes the keyboard, and the caret disappears.
  other.Show();  // another form takes the keyboard
  EXPECT_FALSE(caret_before(0, ""));
}

// A source builder that counts its builds; the document reads "ERROR:" in bold red, then "x".
struct CountedBuilder {
  // Counts calls so that the tests can see when the box builds.
  int builds = 0;
  RichTextBox::Builder Builder() {
    return [this](std::string_view source) {
      ++builds;
      return rtf::ReadRtf(source);
    };
  }
};
constexpr const char* kErrorRtf =
    R"({\rtf1\ansi{\colortbl;\red255\green0\blue0;}\cf1\b ERROR:\b0 x})";

TEST_F(RichTextBoxTest, AHiddenPaneBuildsItsSourceOnlyWhenRead) {
  CountedBuilder counted;
  pane_.SetContentSource(kErrorRtf, counted.Builder());
  // A second call with the source already shown is ignored.
  pane_.SetContentSource(kErrorRtf, counted.Builder());  // shows it already
  EXPECT_EQ(counted.builds, 0);
  EXPECT_TRUE(pane_.ShowsSource(kErrorRtf));

  // Reading Text builds once; Runs and Content then reuse the built content.
  EXPECT_EQ(pane_.Text(), "ERROR:x");
  ASSERT_EQ(pane_.Runs().size(), 2u);
  EXPECT_EQ(pane_.Runs()[0].format.color, kRed);
  EXPECT_TRUE(pane_.Runs()[0].format.bold);
  EXPECT_EQ(pane_.Runs()[1].start, 6u);
  EXPECT_FALSE(pane_.Runs()[1].format.bold);
  EXPECT_EQ(pane_.Content().text, "ERROR:x");
  EXPECT_EQ(counted.builds, 1);

  // SetText copies the built content's first run, so the new text is bold.
  pane_.SetText(pane_.Text() + "y");  // in the first character's format
  ASSERT_EQ(pane_.Runs().size(), 1u);
  EXPECT_TRUE(pane_.Runs()[0].format.bold);
}

TEST_F(RichTextBoxTest, APaneChangedOtherwiseNoLongerShowsItsSource) {
  CountedBuilder counted;
  pane_.SetContentSource(kErrorRtf, counted.Builder());
  // Replacing content that was never built does not build it.
  pane_.SetTextRTF(R"({\rtf1 other})");  // never built: the document set replaces it
  EXPECT_FALSE(pane_.ShowsSource(kErrorRtf));
  EXPECT_EQ(pane_.Text(), "other");
  EXPECT_EQ(counted.builds, 0);
  // source_ was cleared, so this is a new source, built when Text reads it.
  pane_.SetContentSource(kErrorRtf, counted.Builder());
  EXPECT_EQ(pane_.Text(), "ERROR:x");
  // SetText builds nothing new, and any other change drops the source.
  pane_.SetText("");
  EXPECT_FALSE(pane_.ShowsSource(kErrorRtf));
  EXPECT_EQ(pane_.Text(), "");
  EXPECT_EQ(counted.builds, 1);
}

TEST_F(RichTextBoxTest, WithAChangeHandlerTheSourceIsBuiltAndChangeRaisedAtOnce) {
  CountedBuilder counted;
  std::vector<std::string> seen;  // the text each Change finds
  pane_.on_change = [&] { seen.push_back(pane_.Text()); };
  // With a handler, the build happens inside SetContentSource, and Change sees the built text.
  pane_.SetContentSource(kErrorRtf, counted.Builder());
  EXPECT_EQ(counted.builds, 1);
  EXPECT_THAT(seen, ::testing::ElementsAre("ERROR:x"));
  pane_.SetContentSource(kErrorRtf, counted.Builder());
  // Equal content raises no Change, whether it comes from the same source or the same RTF set
  // directly.
  pane_.SetTextRTF(kErrorRtf);  // the same content
  EXPECT_THAT(seen, ::testing::ElementsAre("ERROR:x"));
  pane_.SetContentSource(R"({\rtf1 x})", counted.Builder());
  EXPECT_THAT(seen, ::testing::ElementsAre("ERROR:x", "x"));
}

}  // namespace
}  // namespace platform::ui
