/*
 * Checks the markup-to-RTF converter and its helpers against exact expected text. Golden cases
 * wrap short markup in the standard head and tail and compare the result with a document built
 * from the fixed starting tables plus any added entries. Whole-pane cases compare complete
 * documents for realistic panes and for markup that uses every construct. Read-back cases parse
 * the produced RTF with the platform reader and compare the visible text and formatting runs.
 * Further tests cover failures giving the empty text, the footer, hex channel reading, list lookup
 * and font size mapping.
 */
#include "view/display/html_to_rtf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/runtime_error.h"
#include "platform/ui/rtf/rtf_reader.h"

namespace pellumar {
namespace {

using platform::ui::draw::Rgb;
using platform::ui::rtf::CharFormat;
using platform::ui::rtf::ReadRtf;
using platform::ui::rtf::Run;

// The head every pane's markup starts with. A lower-case "<br>" right after it produces no
// paragraph break, while "<BR>" there still does.
constexpr std::string_view kHead = "<HTML><HEAD><TITLE></TITLE></HEAD>";
// The tail every pane's markup ends with. Text after the last tag is dropped, so nothing after
// "</HTML>" reaches the body.
constexpr std::string_view kTail = "</BODY></HTML>";

// Wraps bare markup the way the panes frame it, so a golden case can state only its body.
std::string Framed(std::string_view markup) {
  return std::string(kHead) + std::string(markup) + std::string(kTail);
}

// The document with the starting tables, further table entries and the body.
std::string Document(const std::string& more_fonts, const std::string& more_colors,
                     const std::string& body) {
  // Fonts f0 and f1 are always present, so added faces start at f2. The colour table opens with an
  // empty entry and then black, red, green and blue at indices 1 to 4, so added colours start at
  // \cf5 or \highlight5.
  return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial Narrow;}"
         "{\\f1\\fnil\\fcharset0 Arial Narrow;}" +
         more_fonts +
         "}\r\n{\\colortbl ;\\red0\\green0\\blue0;\\red255\\green0\\blue0;"
         "\\red0\\green255\\blue0;\\red0\\green0\\blue255;" +
         more_colors + "}\r\n\\pard\\plain\\tx0" + body + "}";
}

// Red #FF0000 is not matched to the starting red at index 2; it is entered anew as index 5. The
// text takes the default \fs16 because no size was given, and "</font>" writes "\cf1".
TEST(HtmlToRtfTest, WorkedExampleGivesTheWholeDocument) {
  EXPECT_EQ(HtmlToRtf(Framed("<font color=#FF0000>Server Error...</font>"), false),
            "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial Narrow;}"
            "{\\f1\\fnil\\fcharset0 Arial Narrow;}}\r\n"
            "{\\colortbl ;\\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red0\\green255\\blue0;"
            "\\red0\\green0\\blue255;\\red255\\green0\\blue0;}\r\n"
            "\\pard\\plain\\tx0\\cf5\\fs16 Server Error...\\cf1}");
}

// One golden case. When framed is true the markup is wrapped by Framed before conversion.
// more_fonts and more_colors are the table entries expected after the starting ones, and body is
// everything expected after "\tx0".
struct Golden {
  const char* name;
  std::string markup;
  bool framed;
  std::string more_fonts;
  std::string more_colors;
  std::string body;
};

// Makes gtest print the case name rather than the struct's bytes.
void PrintTo(const Golden& g, std::ostream* os) { *os << g.name; }

class HtmlToRtfGoldenTest : public testing::TestWithParam<Golden> {};

TEST_P(HtmlToRtfGoldenTest, Converts) {
  const Golden& g = GetParam();
  // The conversion runs without footer, so the expected document ends right after the body.
  EXPECT_EQ(HtmlToRtf(g.framed ? Framed(g.markup) : g.markup, false),
            Document(g.more_fonts, g.more_colors, g.body));
}

// Requesting red always adds this entry, because the starting red is never reused.
const std::string kRed = "\\red255\\green0\\blue0;";

// These cases pin behaviour a maintainer must keep. A font face stays in force after "</font>"
// while the colour resets to \cf1. A size of 16383 doubles to 32766 and still fits. "<br/>" and
// "<b >" are not recognised and only emit the size before the next text. A link without its
// closing quote emits no link. A "#F8" colour still adds red 248. With a blank after
// "background-color:", the value #FFFF0F comes out with blue 0. Faces are upper-cased in the font
// table.
INSTANTIATE_TEST_SUITE_P(
    Conversions, HtmlToRtfGoldenTest,
    testing::Values(
        Golden{"Empty", "", false, "", "", ""},
        Golden{"Bold", "<b>Bold</b>", true, "", "", "\\b1\\fs16 Bold\\b0"},
        Golden{"FontCloseResetsFont", "<font color=#FF0000>A</font>B", true, "", kRed,
               "\\cf5\\fs16 A\\cf1\\f0\\fs16 B"},
        Golden{"FaceAndSize", "<font face=Verdana size=3>x</font>", true,
               "{\\f2\\fnil\\fcharset0 VERDANA;}", "", "\\f2\\fs24 x\\cf1"},
        Golden{"QuotedFace", "<font face=\"Verdana\" size=3>x</font>", true,
               "{\\f2\\fnil\\fcharset0 VERDANA;}", "", "\\f2\\fs24 x\\cf1"},
        Golden{"FaceKeepsFontAfterClose", "<font face=Verdana>x</font>y", true,
               "{\\f2\\fnil\\fcharset0 VERDANA;}", "", "\\f2\\fs16 x\\cf1\\fs16 y"},
        Golden{"TextSymbolsEscaped", "<b>a{b}\\c</b>", true, "", "",
               "\\b1\\fs16 a\\{b\\}\\\\c\\b0"},
        Golden{"NoBreakSpace", "<b>x&nbsp;y</b>", true, "", "", "\\b1\\fs16 x\\~y\\b0"},
        Golden{"LowerCaseColourMatchesUpper",
               "<font color=#ff0000>a</font><font color=#FF0000>b</font>", true, "", kRed,
               "\\cf5\\fs16 a\\cf1\\cf5\\fs16 b\\cf1"},
        Golden{"BlackIsEntryZero", "<font color=#000000>a</font>", true, "", "",
               "\\cf1\\fs16 a\\cf1"},
        Golden{"BreakAfterHeadDropped", "<br>A<br>B", true, "", "", "\\fs16 A\r\n\\par \\fs16 B"},
        Golden{"UpperBreakAfterHeadKept", "<BR>A", true, "", "", "\r\n\\par \\fs16 A"},
        Golden{"OutsideTextDropped", "before<b>mid</b>after", false, "", "", "\\b1\\fs16 mid\\b0"},
        Golden{"StrongAndEmReplaced", "<STRONG>s</STRONG><EM>e</EM><u>u</u><strong>x", true, "", "",
               "\\b1\\fs16 s\\b0\\i1\\fs16 e\\i0\\ul1\\fs16 u\\ul0\\fs16 x"},
        Golden{"ParagraphRuleRow", "<p>a</p><hr><tr>", true, "", "",
               "\\line\\par \\fs16 a\r\n\\par \\line\r\n------------------------------------"
               "\r\n\\par \\line"},
        Golden{"SlashBreakNotRecognised", "a<br/>b<b >c", true, "", "", "\\fs16 a\\fs16 b\\fs16 c"},
        Golden{"CrLfIgnored", "<b>a\r\nb</b>", true, "", "", "\\b1\\fs16 ab\\b0"},
        Golden{"HtmlSizeOne", "<font size=1>a</font>", true, "", "", "\\fs15 a\\cf1"},
        Golden{"LargestSize", "<font size=16383>a</font>", true, "", "", "\\fs32766 a\\cf1"},
        Golden{"Link", "<a href=\"http://Example.com/A\">Site</a>", true, "", "",
               "\\ul1\\cf4<http://example.com/a>\\ul0\\fs16 Site"},
        Golden{"LinkWithoutClosingQuote", "<a href=\"x>t</a>", true, "", "", "\\fs16 t"},
        Golden{"LinkEscaped", "<a href=\"x\\{y}\">t</a>", true, "", "",
               "\\ul1\\cf4<x\\\\\\{y\\}>\\ul0\\fs16 t"},
        Golden{"FaceEscaped", "<font face=\"A{B}\\C\">x</font>", true,
               "{\\f2\\fnil\\fcharset0 A\\{B\\}\\\\C;}", "", "\\f2\\fs16 x\\cf1"},
        Golden{"EntitiesDecodedOnce", "<b>&lt;t&gt; &amp; &amp;lt;</b>", true, "", "",
               "\\b1\\fs16 <t> & &lt;\\b0"},
        Golden{"StyleBackground", "<span style=\"background-color:#FFFF00\">x</span>", true, "",
               "\\red255\\green255\\blue0;", "\\highlight5\\fs16 x"},
        Golden{"StyleBackgroundAfterBlankLosesDigit",
               "<span style=\"background-color: #FFFF0F\">x</span>", true, "",
               "\\red255\\green255\\blue0;", "\\highlight5\\fs16 x"},
        Golden{"BgColorSetsColourAndHighlight", "<font bgcolor=#00FF00>x</font>", true, "",
               "\\red0\\green255\\blue0;", "\\cf5\\highlight5\\fs16 x\\cf1"},
        Golden{"BackAttribute", "<td back=\"#0000FF\">x", true, "", "\\red0\\green0\\blue255;",
               "\\highlight5\\fs16 x"},
        Golden{"ShortColourStillEntered", "<font color=#F8>x", true, "", "\\red248\\green0\\blue0;",
               "\\cf5\\fs16 x"}),
    [](const testing::TestParamInfo<Golden>& param_info) {
      // gtest builds test names from this field, so each name must be unique and use only letters,
      // digits and underscores.
      return std::string(param_info.param.name);
    });

// Whole panes: the detailed report and the Address Status Report as the control frames them, and
// markup that uses every tag, attribute, replacement and entity the converter knows.
struct WholePane {
  // The test name shown by gtest.
  const char* name;
  // Passed unframed, so it must carry its own head and tail.
  std::string markup;
  // The whole expected document.
  std::string rtf;
};

// Prints only the name, since the documents are long.
void PrintTo(const WholePane& p, std::ostream* os) { *os << p.name; }

class HtmlToRtfWholePaneTest : public testing::TestWithParam<WholePane> {};

TEST_P(HtmlToRtfWholePaneTest, GivesItsWholeDocument) {
  // No footer here either; the footer has its own test.
  EXPECT_EQ(HtmlToRtf(GetParam().markup, false), GetParam().rtf);
}

// In the detailed report each distinct colour is entered once, in first-use order: #003300 becomes
// 5, #FF0000 becomes 6, #3333CC becomes 7 and #993300 becomes 8. Later uses reuse that index.
// "&amp;lt;" decodes only once, to "&lt;", and bytes above 127 such as \xC9 pass through
// unescaped. In the last two cases the text "/ncsc/lookups/abbr_state.txt" vanishes before tags
// are read, so "<STR…ONG>" acts as STRONG. Repeated keys keep the first size, an unquoted face
// runs up to the next quote, and "back=1" reads as red 1.
INSTANTIATE_TEST_SUITE_P(
    Panes, HtmlToRtfWholePaneTest,
    testing::Values(
        WholePane{"DetailedReportPane",
                  "<HTML><HEAD><TITLE></TITLE></HEAD><br><font color=#003300><b>A01-Address:</b></"
                  "font><br><font color=#003300>Address=</font><font color=#003300><b>100 MAIN ST<"
                  "/b></font><br><font color=#003300>Company=</font><font color=#FF0000>Smith &amp"
                  "; Sons {East}</font><br><font color=#003300>City=</font><font color=#3333CC>MON"
                  "TR\xC9"
                  "AL \\ QC</font><br><font color=#003300><b>A02-Carrier Route:</b></font>"
                  "<br><font color=#003300>CarrierRoute=</font><font color=#3333CC>C012</font><br>"
                  "<font color=#003300><b>POSTNet Barcode:</b></font><br><font color=#003300>Deliv"
                  "eryPointCode=</font><font color=#3333CC>00</font><br><font color=#003300>Delive"
                  "ryPointCheckDigit=</font><font color=#3333CC>4</font><br><font color=#003300><b"
                  ">A0S-Address STATUS:</b></font><br><font color=#003300>AddressSTATUS=</font><fo"
                  "nt color=#993300>ADDRESS_WARNING</font><br><font color=#003300>AddressErrorStri"
                  "ng=</font><font color=#993300>&lt;none&gt; &amp;lt;kept&amp;gt;</font><br><font"
                  " color=#003300><b>P01-Phone Data:</b></font><br><font color=#003300>Phone=</fon"
                  "t><font color=#3333CC>(217) 555-0100</font><br><font color=#003300>PhoneCity=</"
                  "font><font color=#3333CC>SPRINGFIELD </font><br><font color=#003300><b>N01-Name"
                  " Data:</b></font><br><font color=#003300>FullName=</font><font color=#3333CC>O'"
                  "Brien, Patrick J.</font><br><font color=#003300>TimeToProcess=</font><font colo"
                  "r=#3333CC>0.012</font></BODY></HTML>",
                  "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial Narrow;}{\\f1\\fnil"
                  "\\fcharset0 Arial Narrow;}}\r\n{\\colortbl ;\\red0\\green0\\blue0;\\red255\\gre"
                  "en0\\blue0;\\red0\\green255\\blue0;\\red0\\green0\\blue255;\\red0\\green51\\blu"
                  "e0;\\red255\\green0\\blue0;\\red51\\green51\\blue204;\\red153\\green51\\blue0;}"
                  "\r\n\\pard\\plain\\tx0\\cf5\\b1\\fs16 A01-Address:\\b0\\cf1\r\n\\par \\cf5\\fs1"
                  "6 Address=\\cf1\\cf5\\b1\\fs16 100 MAIN ST\\b0\\cf1\r\n\\par \\cf5\\fs16 Compan"
                  "y=\\cf1\\cf6\\fs16 Smith & Sons \\{East\\}\\cf1\r\n\\par \\cf5\\fs16 City=\\cf1"
                  "\\cf7\\fs16 MONTR\xC9"
                  "AL \\\\ QC\\cf1\r\n\\par \\cf5\\b1\\fs16 A02-Carrier Rou"
                  "te:\\b0\\cf1\r\n\\par \\cf5\\fs16 CarrierRoute=\\cf1\\cf7\\fs16 C012\\cf1\r\n\\"
                  "par \\cf5\\b1\\fs16 POSTNet Barcode:\\b0\\cf1\r\n\\par \\cf5\\fs16 DeliveryPoin"
                  "tCode=\\cf1\\cf7\\fs16 00\\cf1\r\n\\par \\cf5\\fs16 DeliveryPointCheckDigit=\\c"
                  "f1\\cf7\\fs16 4\\cf1\r\n\\par \\cf5\\b1\\fs16 A0S-Address STATUS:\\b0\\cf1\r\n"
                  "\\par \\cf5\\fs16 AddressSTATUS=\\cf1\\cf8\\fs16 ADDRESS_WARNING\\cf1\r\n\\par "
                  "\\cf5\\fs16 AddressErrorString=\\cf1\\cf8\\fs16 <none> &lt;kept&gt;\\cf1\r\n\\p"
                  "ar \\cf5\\b1\\fs16 P01-Phone Data:\\b0\\cf1\r\n\\par \\cf5\\fs16 Phone=\\cf1\\c"
                  "f7\\fs16 (217) 555-0100\\cf1\r\n\\par \\cf5\\fs16 PhoneCity=\\cf1\\cf7\\fs16 SP"
                  "RINGFIELD \\cf1\r\n\\par \\cf5\\b1\\fs16 N01-Name Data:\\b0\\cf1\r\n\\par \\cf5"
                  "\\fs16 FullName=\\cf1\\cf7\\fs16 O'Brien, Patrick J.\\cf1\r\n\\par \\cf5\\fs16 "
                  "TimeToProcess=\\cf1\\cf7\\fs16 0.012\\cf1}"},
        WholePane{"AddressStatusReportPane",
                  "<HTML><HEAD><TITLE></TITLE></HEAD><font color=#003300><b>Address Status Report:"
                  " </b></font><font color=#003300>Pat Verifier</font><font color=#003300>. Create"
                  "d: 12-14-2026 at 18:30:05 .Processing time: 1.2 sec</font><br><font color=#0033"
                  "00><b>Summary: </b></font><font color=#003300>3 of 12 verified.</font><font col"
                  "or=#003300> | </font><font color=#003300>1 CORRECT</font><font color=#003300> |"
                  " </font><font color=#FF0000>2 INCORRECT</font><font color=#003300> | </font><fo"
                  "nt color=#999999>0 NO US/CA ADDRESS</font><br><font color=#003300><b>Details: <"
                  "/b></font><br><font color=#FF0000>2 Unknown Street(s)</font><br><font color=#00"
                  "3300>::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::"
                  ":::::::::::::::::::::::::::::::::::::::::::::::::::::::::::</font><br></BODY></"
                  "HTML>",
                  "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial Narrow;}{\\f1\\fnil"
                  "\\fcharset0 Arial Narrow;}}\r\n{\\colortbl ;\\red0\\green0\\blue0;\\red255\\gre"
                  "en0\\blue0;\\red0\\green255\\blue0;\\red0\\green0\\blue255;\\red0\\green51\\blu"
                  "e0;\\red255\\green0\\blue0;\\red153\\green153\\blue153;}\r\n\\pard\\plain\\tx0"
                  "\\cf5\\b1\\fs16 Address Status Report: \\b0\\cf1\\cf5\\fs16 Pat Verifier\\cf1\\"
                  "cf5\\fs16 . Created: 12-14-2026 at 18:30:05 .Processing time: 1.2 sec\\cf1\r\n"
                  "\\par \\cf5\\b1\\fs16 Summary: \\b0\\cf1\\cf5\\fs16 3 of 12 verified.\\cf1\\cf5"
                  "\\fs16  | \\cf1\\cf5\\fs16 1 CORRECT\\cf1\\cf5\\fs16  | \\cf1\\cf6\\fs16 2 INCO"
                  "RRECT\\cf1\\cf5\\fs16  | \\cf1\\cf7\\fs16 0 NO US/CA ADDRESS\\cf1\r\n\\par \\cf"
                  "5\\b1\\fs16 Details: \\b0\\cf1\r\n\\par \\cf6\\fs16 2 Unknown Street(s)\\cf1\r"
                  "\n\\par \\cf5\\fs16 :::::::::::::::::::::::::::::::::::::::::::::::::::::::::::"
                  "::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::\\cf1"
                  "\r\n\\par }"},
        WholePane{"EveryTagAndAttribute",
                  "lead text<font face=\"Times New Roman\" size=\"4\" color=#ff00ff>T\xE9"
                  "xt</fon"
                  "t> after close<FONT FACE=verdana>v</FONT><font color=#00FF00>g</font>then </HEA"
                  "D/ncsc/lookups/abbr_state.txt><br>x<STR/ncsc/lookups/abbr_state.txtONG>s</STRON"
                  "G><EM>e\r\n</EM>a\r/ncsc/lookups/abbr_state.txt\nb<strong>lower</strong><p>p</p"
                  "><hr><tr><u>u</u><i>i</i><td bgcolor=\"#FFFF00\" back=#0000ff>cell</td><span st"
                  "yle=\"background-color:#00ffff\">hi</span><a href=\"HTTP://Example.COM/Q?A=1\">"
                  "link</a><font size=12.5>half</font>&nbsp;&amp;nbsp;<b>{}\\</b>tail",
                  "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial Narrow;}{\\f1\\fnil"
                  "\\fcharset0 Arial Narrow;}{\\f2\\fnil\\fcharset0 TIMES NEW ROMAN;}{\\f3\\fnil\\"
                  "fcharset0 VERDANA;}}\r\n{\\colortbl ;\\red0\\green0\\blue0;\\red255\\green0\\bl"
                  "ue0;\\red0\\green255\\blue0;\\red0\\green0\\blue255;\\red255\\green0\\blue255;"
                  "\\red0\\green255\\blue0;\\red0\\green0\\blue255;\\red255\\green255\\blue0;\\red"
                  "0\\green255\\blue255;}\r\n\\pard\\plain\\tx0\\f2\\cf5\\fs27 T\xE9"
                  "xt\\cf1\\fs2"
                  "7  after close\\f3\\fs27 v\\cf1\\cf6\\fs27 g\\cf1\\f2\\fs27 then \\f2\\fs27 x\\"
                  "b1\\f2\\fs27 s\\b0\\i1\\f2\\fs27 e\\i0\\f2\\fs27 ab\\f2\\fs27 lower\\line\\par "
                  "\\f2\\fs27 p\r\n\\par \\line\r\n------------------------------------\r\n\\par "
                  "\\line\\ul1\\f2\\fs27 u\\ul0\\i1\\f2\\fs27 i\\i0\\highlight7\\highlight8\\f2\\f"
                  "s27 cell\\highlight9\\f2\\fs27 hi\\ul1\\cf4<http://example.com/q?a=1>\\ul0\\f2"
                  "\\fs27 link\\fs25 half\\cf1\\f2\\fs25 \\~&nbsp;\\b1\\f2\\fs25 \\{\\}\\\\\\b0}"},
        WholePane{"RepeatedAndNestedAttributeKeys",
                  "<font style=x style=\"background-color:#123456\" color=#ABCDEF bgcolor=#00FF00 "
                  "size=2 size=5 face=a face=b href=\"Q\">t</font><p back=1 back=2 href=x href=\"y"
                  "\">u",
                  "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial Narrow;}{\\f1\\fnil"
                  "\\fcharset0 Arial Narrow;}{\\f2\\fnil\\fcharset0 A FACE=B HREF=;}}\r\n{\\colort"
                  "bl ;\\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red0\\green255\\blue0;\\red"
                  "0\\green0\\blue255;\\red171\\green205\\blue239;\\red18\\green52\\blue86;\\red0"
                  "\\green255\\blue0;\\red1\\green0\\blue0;}\r\n\\pard\\plain\\tx0\\f2\\cf5\\highl"
                  "ight6\\highlight7\\ul1\\cf4<q>\\ul0\\fs20 t\\cf1\\highlight8\\ul1\\cf4< href=>"
                  "\\ul0}"}),
    [](const testing::TestParamInfo<WholePane>& param_info) {
      // Names the instantiations from the struct, as the golden suite does.
      return std::string(param_info.param.name);
    });

TEST(HtmlToRtfTest, FailuresGiveTheEmptyText) {
  // A "<" with no ">" after it fails the whole conversion, even after valid text.
  EXPECT_EQ(HtmlToRtf("<b>x<", false), "");
  EXPECT_EQ(HtmlToRtf("x<b", false), "");
  // 16384 doubles to 32768, one more than a 16-bit signed value holds. Likewise -16385 doubles to
  // -32770, below the 16-bit minimum.
  EXPECT_EQ(HtmlToRtf(Framed("<font size=16384>a</font>"), false), "");
  EXPECT_EQ(HtmlToRtf(Framed("<font size=-16385>a</font>"), false), "");
  // The overflow error from HtmlFontSizeToRtf does not escape; the converter answers the empty
  // text instead.
  EXPECT_EQ(HtmlToRtf(Framed("<font size=1e400>a</font>"), false), "");
}

TEST(HtmlToRtfTest, FooterFollowsTheBody) {
  // With the footer flag set, the credit lines are appended after the body.
  const std::string rtf = HtmlToRtf(Framed("<b>x</b>"), true);
  // The body ends as usual, and the footer then begins with "\line\par".
  const std::string body_end = "\\b1\\fs16 x\\b0\\line\\par Pellumar 2.0\\line\r\n";
  EXPECT_NE(rtf.find(body_end), std::string::npos) << rtf;
  EXPECT_TRUE(rtf.ends_with("Corvenna Data}")) << rtf;
}

// Each pair is read on its own. For "ABCDE", red is AB = 171, green is CD = 205, and blue has only
// "E" = 14. For "1G2345", red reads "1" and stops at G, giving 1. For "FF0000>", the ">" lies past
// character 6 and is never read.
TEST(HexColourTest, ReadsEachPair) {
  struct Case {
    const char* hex;
    int red, green, blue;
  };
  for (const Case& c :
       {Case{"FF8000", 255, 128, 0}, Case{"ff8000", 255, 128, 0}, Case{"ABCDE", 171, 205, 14},
        Case{"F", 15, 0, 0}, Case{"", 0, 0, 0}, Case{"G1A2B3", 0, 162, 179},
        Case{"1G2345", 1, 35, 69}, Case{"FF0000>", 255, 0, 0}}) {
    SCOPED_TRACE(c.hex);
    EXPECT_EQ(HexRed(c.hex), c.red);
    EXPECT_EQ(HexGreen(c.hex), c.green);
    EXPECT_EQ(HexBlue(c.hex), c.blue);
  }
}

TEST(IndexInArrayTest, FindsFirstExactMatchElseZero) {
  // "A" appears twice, so the test shows that the first match wins.
  const std::vector<std::string> list = {"x", "A", "b", "A"};
  EXPECT_EQ(IndexInArray(list, "A"), 1);
  EXPECT_EQ(IndexInArray(list, "b"), 2);
  // No exact match for "a", so the answer is 0. A match at position 0, such as "x", also gives 0.
  EXPECT_EQ(IndexInArray(list, "a"), 0);
  EXPECT_EQ(IndexInArray({}, "x"), 0);
  EXPECT_TRUE(IsArrayEmpty({}));
  // A list holding one empty string still has an element, so it is not empty.
  EXPECT_FALSE(IsArrayEmpty({""}));
}

TEST(HtmlFontSizeToRtfTest, MapsHtmlSizesAndDoublesOthers) {
  // "8" is not an HTML size, so it doubles to 16. "01" is not the text "1", so it gives 2. "12px"
  // has the numeric value 12 and gives 24. "12.34" rounds to 12.3 and doubles to 24.6. "0.25"
  // rounds half to even, to 0.2, and gives 0.4.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"1", "15"},     {"2", "20"},     {"3", "24"},    {"4", "27"},  {"5", "36"},
      {"6", "48"},     {"7", "72"},     {"8", "16"},    {"10", "20"}, {"12.5", "25"},
      {"0", "0"},      {"abc", "0"},    {"", "0"},      {"-3", "-6"}, {"12.34", "24.6"},
      {"0.25", "0.4"}, {"0.35", "0.8"}, {"12px", "24"}, {"01", "2"}};
  for (const auto& [size, rtf] : cases) EXPECT_EQ(HtmlFontSizeToRtf(size), rtf) << size;
  // Unlike HtmlToRtf, this function lets the overflow error out as an exception.
  EXPECT_THROW(HtmlFontSizeToRtf("1e400"), platform::text::RuntimeError);
}

// What the rich-text box reads back from converted markup.
struct ReadBack {
  // The test name shown by gtest.
  const char* name;
  // Wrapped by Framed before conversion.
  std::string markup;
  // The plain text the reader should recover, with "\r\n" for each break.
  std::string text;
  // The expected formatting runs, each given as start, length and format.
  std::vector<Run> runs;
};

// Builds the format a run should read back as: always the Arial Narrow base font, bold only on
// request. A color of nullopt stands for text read while no \cf was in force.
CharFormat Format(int half_points, std::optional<platform::ui::draw::Color> color,
                  bool bold = false) {
  CharFormat f;
  f.font_name = "Arial Narrow";
  f.half_points = half_points;
  f.color = color;
  f.bold = bold;
  return f;
}

void PrintTo(const ReadBack& r, std::ostream* os) { *os << r.name; }

class HtmlToRtfReadBackTest : public testing::TestWithParam<ReadBack> {};

TEST_P(HtmlToRtfReadBackTest, RichTextBoxReadsTextAndRuns) {
  const ReadBack& r = GetParam();
  // Converts without footer, so the read-back text holds only the body.
  const std::string rtf = HtmlToRtf(Framed(r.markup), false);
  // Stops the test here, because an empty result would make the comparisons below meaningless.
  ASSERT_FALSE(rtf.empty());
  const platform::ui::rtf::RichText rich = ReadRtf(rtf);
  EXPECT_EQ(rich.text, r.text);
  EXPECT_EQ(rich.runs, r.runs);
}

// Adds italic, underline and highlight to a base format, for runs the base Format cannot express.
CharFormat Styled(CharFormat f, bool italic, bool underline,
                  std::optional<platform::ui::draw::Color> highlight = std::nullopt) {
  f.italic = italic;
  f.underline = underline;
  f.highlight = highlight;
  return f;
}

// LabelValueBreak counts the "\r\n" from "<br>" as two characters, so the last run starts at 12
// and spans 6; it reads black because the earlier "</font>" wrote \cf1. In the Link case the URL
// text comes before any \fs, so it reads at 24 half-points, and "Site" stays blue because no \cf
// follows the link.
INSTANTIATE_TEST_SUITE_P(
    Panes, HtmlToRtfReadBackTest,
    testing::Values(
        ReadBack{"WorkedExample",
                 "<font color=#FF0000>Server Error...</font>",
                 "Server Error...",
                 {{0, 15, Format(16, Rgb(255, 0, 0))}}},
        ReadBack{"LabelValueBreak",
                 "<font color=#003300>Label: </font><b><font color=#3333CC>Value</font></b>"
                 "<br>Next",
                 "Label: Value\r\nNext",
                 {{0, 7, Format(16, Rgb(0, 0x33, 0))},
                  {7, 5, Format(16, Rgb(0x33, 0x33, 0xCC), true)},
                  {12, 6, Format(16, Rgb(0, 0, 0))}}},
        ReadBack{"UnderlineItalicHighlight",
                 "<u>u</u><i>i</i><font bgcolor=#FFFF00>h</font>",
                 "uih",
                 {{0, 1, Styled(Format(16, std::nullopt), false, true)},
                  {1, 1, Styled(Format(16, std::nullopt), true, false)},
                  {2, 1, Styled(Format(16, Rgb(255, 255, 0)), false, false, Rgb(255, 255, 0))}}},
        ReadBack{"SymbolsAndEntities",
                 "<font size=5>a{b}\\c&nbsp;&lt;d&gt;&amp;</font>",
                 "a{b}\\c\xA0<d>&",
                 {{0, 11, Format(36, std::nullopt)}}},
        ReadBack{"Link",
                 "<a href=\"http://x.y/\">Site</a>",
                 "<http://x.y/>Site",
                 {{0, 13, Styled(Format(24, Rgb(0, 0, 255)), false, true)},
                  {13, 4, Format(16, Rgb(0, 0, 255))}}},
        ReadBack{"FaceNamedFont",
                 "<font face=\"Tahoma\">t</font>",
                 "t",
                 {{0, 1,
                   [] {
                     // The face is stored upper-cased in the font table, so the reader reports
                     // "TAHOMA".
                     CharFormat f = Format(16, std::nullopt);
                     f.font_name = "TAHOMA";
                     return f;
                   }()}}}),
    [](const testing::TestParamInfo<ReadBack>& param_info) {
      // Names the instantiations from the struct.
      return std::string(param_info.param.name);
    });

}  // namespace
}  // namespace pellumar
