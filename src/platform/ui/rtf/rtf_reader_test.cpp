/*
 * Checks ReadRtf on whole documents. A parameterised suite feeds each case's RTF in and compares
 * the plain text that comes back, then walks the runs. Three fixed tests compare whole run lists.
 * Their expected formats are built from default CharFormat values with only the fields the RTF
 * sets changed, so a field the reader should leave alone also shows up as a mismatch.
 */
#include "platform/ui/rtf/rtf_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace platform::ui::rtf {
namespace {

using draw::Rgb;

// One parameterised case: the RTF to read and the plain text it must give. The name labels the
// test instance.
struct TextCase {
  const char* name;
  std::string rtf;
  std::string text;
};

// Lets gtest print a case by its name alone, not by its RTF bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class RtfTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(RtfTextTest, ReadsPlainText) {
  const RichText rich = ReadRtf(GetParam().rtf);
  EXPECT_EQ(rich.text, GetParam().text);
  // Runs cover the text without gaps.
  std::size_t next = 0;
  // Every run must begin where the one before it ended and hold at least one byte.
  for (const rtf::Run& run : rich.runs) {
    EXPECT_EQ(run.start, next);
    EXPECT_GT(run.length, 0u);
    next += run.length;
  }
  // The runs must end at the end of the text. For empty text there are no runs, so next stays 0
  // and matches the size 0.
  EXPECT_EQ(next, rich.text.size());
}

INSTANTIATE_TEST_SUITE_P(
    Documents, RtfTextTest,
    testing::Values(
        TextCase{"NotRtfIsPlain", "just {text} \\here", "just {text} \\here"},
        TextCase{"Empty", "", ""},
        TextCase{"Paragraphs", "{\\rtf1 one\\par two\\line three}", "one\r\ntwo\r\nthree"},
        TextCase{"RawLineEndsIgnored", "{\\rtf1 a\r\nb\n}", "ab"},
        TextCase{"DelimitingBlankEaten", "{\\rtf1\\b  x\\b0 y}", " xy"},
        TextCase{"Symbols", "{\\rtf1 \\\\ \\{ \\} \\~\\_\\-}", "\\ { } \xA0-"},
        TextCase{"HexEscapes", "{\\rtf1 caf\\'e9 \\'E9\\'g1}", "caf\xE9 \xE9g1"},
        TextCase{"UnicodeWithFallback", "{\\rtf1 \\u233?x\\uc0\\u8364 y\\u-3913?}", "\xE9x\x80y??"},
        TextCase{"FallbackAcrossTextAndSymbols", "{\\rtf1\\uc2\\u233 ab\\u233 a\\'e9c}",
                 "\xE9\xE9"
                 "c"},
        TextCase{"NamedCharacters", "{\\rtf1 a\\tab b\\emdash\\bullet}", "a\tb\x97\x95"},
        TextCase{"TablesAndSkippedGroupsGiveNoText",
                 "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1\\green2\\blue3;}"
                 "{\\*\\generator Riched20;}{\\info{\\title T}}{\\stylesheet{s}}"
                 "{\\*\\unknown{nested}text}shown}",
                 "shown"},
        TextCase{"UnknownWordsSkipped", "{\\rtf1\\viewkind4\\uc1 a\\nosuchword12 b}", "ab"},
        TextCase{"TextAfterLastBraceIgnored", "{\\rtf1 a}b}c", "a"},
        TextCase{"MissingCloseBraces", "{\\rtf1{\\b a{\\i b", "ab"},
        TextCase{"BackslashAtEnd", "{\\rtf1 a\\", "a"},
        TextCase{"HugeParameters", "{\\rtf1\\fs99999999999999999999 a\\u99999999999 b}", "a?"},
        TextCase{"EscapedLineEndIsParagraph", "{\\rtf1 a\\\r\nb}", "a\r\nb"}),
    [](const testing::TestParamInfo<TextCase>& test) { return std::string(test.param.name); });

// \deff1 makes font 1 the default, so text without \fN gets "Arial Narrow". Formats set inside a
// group end with that group.
TEST(RtfRunsTest, FormatsComeFromTablesAndGroups) {
  const RichText rich = ReadRtf(
      "{\\rtf1\\ansi\\deff1{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\fnil\\fcharset0 Arial Narrow;}}"
      "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
      "\\pard\\plain\\fs20 a{\\b\\cf1 b}{\\f0\\i\\ul c\\ulnone d}\\highlight2 e\\cf9\\f7 f"
      "\\plain g}");
  ASSERT_EQ(rich.text, "abcdefg");
  CharFormat base;
  base.font_name = "Arial Narrow";
  base.half_points = 20;
  CharFormat bold_red = base;
  bold_red.bold = true;
  bold_red.color = Rgb(255, 0, 0);
  CharFormat italic_ul = base;
  italic_ul.font_name = "Arial";
  italic_ul.italic = true;
  italic_ul.underline = true;
  CharFormat italic = italic_ul;
  italic.underline = false;
  CharFormat highlighted = base;
  highlighted.highlight = Rgb(0, 0, 255);
  CharFormat plain;
  plain.font_name = "Arial Narrow";
  // "e" and "f" share one run because \cf9 and \f7 name no table entry and change nothing visible.
  // \plain drops the size, colour and highlight but keeps the default font.
  const std::vector<rtf::Run> expected = {{0, 1, base},   {1, 1, bold_red},    {2, 1, italic_ul},
                                          {3, 1, italic}, {4, 2, highlighted},  // f: unknown
                                          {6, 1, plain}};  // colour and font fall back
  EXPECT_EQ(rich.runs, expected);
}

// A run ends only where the format changes, however the tables number it, and a colour table
// read between texts gives the numbers after it their new colours.
TEST(RtfRunsTest, RunsFollowTheFormatNotItsNumbers) {
  // \cf1 and \cf2 name equal colours, so "a" and "b" form one run. After the second colour table,
  // \cf1 still gives (1,1,1), so "e" joins the "d" run. \cf2 now gives (2,2,2) for "f" and the CR
  // LF.
  const RichText rich = ReadRtf(
      "{\\rtf1{\\colortbl;\\red1\\green1\\blue1;\\red1\\green1\\blue1;}"
      "\\cf1 a\\cf2 b\\cf0 c\\cf1 d"
      "{\\colortbl;\\red1\\green1\\blue1;\\red2\\green2\\blue2;}e\\cf2 f\\par}");
  ASSERT_EQ(rich.text, "abcdef\r\n");
  CharFormat grey1;
  grey1.color = Rgb(1, 1, 1);
  CharFormat grey2;
  grey2.color = Rgb(2, 2, 2);
  const std::vector<rtf::Run> expected = {
      {0, 2, grey1}, {2, 1, CharFormat{}}, {3, 2, grey1}, {5, 3, grey2}};
  EXPECT_EQ(rich.runs, expected);
}

TEST(RtfRunsTest, AutomaticColourAndDefaults) {
  // \cf0 is the automatic colour even though the table has an entry 0 (the empty one before the
  // first semicolon).
  const RichText rich = ReadRtf("{\\rtf1{\\colortbl;\\red9\\green9\\blue9;}\\cf0 a\\cf1 b}");
  ASSERT_EQ(rich.runs.size(), 2u);
  EXPECT_EQ(rich.runs[0].format.color, std::nullopt);
  EXPECT_EQ(rich.runs[0].format.half_points, 24);
  EXPECT_EQ(rich.runs[0].format.font_name, "");
  EXPECT_EQ(rich.runs[1].format.color, Rgb(9, 9, 9));
  // Text that is not RTF gives one run of the default format over all five bytes.
  EXPECT_EQ(ReadRtf("plain").runs, (std::vector<rtf::Run>{{0, 5, CharFormat{}}}));
}

}  // namespace
}  // namespace platform::ui::rtf
