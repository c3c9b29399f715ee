#include "platform/ui/controls/rich_text_box.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/form/event_loop.h"
#include "platform/ui/form/form.h"
#include "view/display/html_to_rtf.h"

namespace platform::ui {
namespace {

constexpr draw::Color kRed = 0x0000FF;
constexpr draw::Color kDarkGreen = 0x003300;

class RichTextBoxTest : public ::testing::Test {
 protected:
  time::VirtualClock clock_;
  EventLoop loop_{clock_};
  Form form_{"Pellumar", loop_};
  RichTextBox& pane_ = form_.Add<RichTextBox>("rtbStatus", 0);
};

TEST_F(RichTextBoxTest, ReadsTheMarkupConvertersDocumentIntoTextAndRuns) {
  const std::string markup =
      "<HTML><HEAD><TITLE></TITLE></HEAD><font color=#FF0000><b>ERROR:</b></font>"
      "<font color=#003300>Time out<br>next</font></BODY></HTML>";
  pane_.SetTextRTF(pellumar::HtmlToRtf(markup, false));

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
  pane_.SetText(pane_.Text() + " .Trying again with next server...");
  EXPECT_EQ(pane_.Text(), "ERROR:Time out .Trying again with next server...");
  ASSERT_EQ(pane_.Runs().size(), 1u);
  EXPECT_EQ(pane_.Runs()[0].length, pane_.Text().size());
  EXPECT_EQ(pane_.Runs()[0].format.color, kRed);
  EXPECT_TRUE(pane_.Runs()[0].format.bold);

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

// A source builder that counts its builds; the document reads "ERROR:" in bold red, then "x".
struct CountedBuilder {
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
  pane_.SetContentSource(kErrorRtf, counted.Builder());  // shows it already
  EXPECT_EQ(counted.builds, 0);
  EXPECT_TRUE(pane_.ShowsSource(kErrorRtf));

  EXPECT_EQ(pane_.Text(), "ERROR:x");
  ASSERT_EQ(pane_.Runs().size(), 2u);
  EXPECT_EQ(pane_.Runs()[0].format.color, kRed);
  EXPECT_TRUE(pane_.Runs()[0].format.bold);
  EXPECT_EQ(pane_.Runs()[1].start, 6u);
  EXPECT_FALSE(pane_.Runs()[1].format.bold);
  EXPECT_EQ(pane_.Content().text, "ERROR:x");
  EXPECT_EQ(counted.builds, 1);

  pane_.SetText(pane_.Text() + "y");  // in the first character's format
  ASSERT_EQ(pane_.Runs().size(), 1u);
  EXPECT_TRUE(pane_.Runs()[0].format.bold);
}

TEST_F(RichTextBoxTest, APaneChangedOtherwiseNoLongerShowsItsSource) {
  CountedBuilder counted;
  pane_.SetContentSource(kErrorRtf, counted.Builder());
  pane_.SetTextRTF(R"({\rtf1 other})");  // never built: the document set replaces it
  EXPECT_FALSE(pane_.ShowsSource(kErrorRtf));
  EXPECT_EQ(pane_.Text(), "other");
  EXPECT_EQ(counted.builds, 0);
  pane_.SetContentSource(kErrorRtf, counted.Builder());
  EXPECT_EQ(pane_.Text(), "ERROR:x");
  pane_.SetText("");
  EXPECT_FALSE(pane_.ShowsSource(kErrorRtf));
  EXPECT_EQ(pane_.Text(), "");
  EXPECT_EQ(counted.builds, 1);
}

TEST_F(RichTextBoxTest, WithAChangeHandlerTheSourceIsBuiltAndChangeRaisedAtOnce) {
  CountedBuilder counted;
  std::vector<std::string> seen;  // the text each Change finds
  pane_.on_change = [&] { seen.push_back(pane_.Text()); };
  pane_.SetContentSource(kErrorRtf, counted.Builder());
  EXPECT_EQ(counted.builds, 1);
  EXPECT_THAT(seen, ::testing::ElementsAre("ERROR:x"));
  pane_.SetContentSource(kErrorRtf, counted.Builder());
  pane_.SetTextRTF(kErrorRtf);  // the same content
  EXPECT_THAT(seen, ::testing::ElementsAre("ERROR:x"));
  pane_.SetContentSource(R"({\rtf1 x})", counted.Builder());
  EXPECT_THAT(seen, ::testing::ElementsAre("ERROR:x", "x"));
}

}  // namespace
}  // namespace platform::ui
