/*
 * Checks the line builders, the section writer and the phone box look against exact markup
 * strings. One test also makes a round trip through HtmlToRtf and the RTF reader to see the markup
 * as the pane shows it. Section tests use a fixture whose default tables and status words are
 * filled in per test and read at the single slot kSlot. Each phone box case builds fresh tables
 * with area code 718, prefix 555 and suffix 1234, then varies the code, the entered text and the
 * new area code.
 */
#include "view/display/data_report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/rtf/rtf_reader.h"
#include "support/runtime_errors.h"
#include "view/display/html_to_rtf.h"

namespace pellumar {
namespace {

using testing::HasSubstr;
using testing::Not;
using testing_support::RaisesError;

// Every table write and every call in this file uses this one slot, so the values a test sets are
// the ones the code under test reads.
constexpr int kSlot = kBusinessSlot;

using Builder = std::string (*)(std::string&, std::string_view, std::string_view);

// The value " Main St " has outer blanks to show they are kept. The report starts with other text
// to show that each builder appends rather than replaces, and answers only what it added.
TEST(ReportLineBuilders, WriteLabelAndValueInTheirColours) {
  struct Case {
    const char* name;
    Builder builder;
    const char* value_markup;
  };
  // Error and alert expect the same red. Bold expects the label colour, with the value wrapped in
  // a bold tag.
  const Case cases[] = {
      {"info", AppendReportInfo, "<font color=#3333CC> Main St </font>"},
      {"error", AppendReportError, "<font color=#FF0000> Main St </font>"},
      {"note", AppendReportNote, "<font color=#993300> Main St </font>"},
      {"alert", AppendReportAlert, "<font color=#FF0000> Main St </font>"},
      {"bold", AppendReportBold, "<font color=#003300><b> Main St </b></font>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string report = "<br>before";
    const std::string line = c.builder(report, "Address=", " Main St ");
    EXPECT_EQ(line, std::string("<br><font color=#003300>Address=</font>") + c.value_markup);
    EXPECT_EQ(report, "<br>before" + line);
  }
}

TEST(ReportLineBuilders, SkipMissingValues) {
  for (const Builder builder : {AppendReportInfo, AppendReportError, AppendReportNote,
                                AppendReportAlert, AppendReportBold}) {
    // Every builder must skip the no-value mark, the empty text and a blank-only text, leaving the
    // report as it was.
    for (const char* value : {"_", "", "   "}) {
      std::string report = "kept";
      EXPECT_EQ(builder(report, "Zip=", value), "");
      EXPECT_EQ(report, "kept");
    }
  }
}

// A value up to kMaxReportValue characters goes in whole; a longer one, however long, only up
// to there.
TEST(ReportLineBuilders, CutValuesLongerThanTheLimit) {
  // At exactly the limit, no "..." is added. One character over and ten million characters both
  // keep the first 254 and end in "...", so the cut does not depend on how far over the value is.
  const std::string at_limit(kMaxReportValue, 'a');
  std::string report;
  EXPECT_EQ(AppendReportInfo(report, "City=", at_limit),
            "<br><font color=#003300>City=</font><font color=#3333CC>" + at_limit + "</font>");
  for (const std::size_t length : {kMaxReportValue + 1, std::size_t{10'000'000}}) {
    SCOPED_TRACE(length);
    const std::string value(length, 'b');
    report.clear();
    EXPECT_EQ(AppendReportBold(report, "City=", value),
              "<br><font color=#003300>City=</font><font color=#003300><b>" +
                  value.substr(0, kMaxReportValue) + "...</b></font>");
  }
}

TEST(ReportLineBuilders, EscapeMarkupInValues) {
  std::string report;
  // The tags and the ampersand both come out as entities, so the converter cannot read them as
  // markup.
  AppendReportInfo(report, "CountyName=", "<b>A & B</b>");
  EXPECT_EQ(report,
            "<br><font color=#003300>CountyName=</font>"
            "<font color=#3333CC>&lt;b&gt;A &amp; B&lt;/b&gt;</font>");
}

// The pane text and the bold state of each of its characters.
struct PaneText {
  std::string text;
  std::vector<bool> bold;
};

PaneText Shown(const std::string& report) {
  // The report is wrapped like a pane document, converted with HtmlToRtf and read back. Each
  // formatting run then marks the bold state of its characters; characters no run covers stay not
  // bold.
  const std::string rtf =
      HtmlToRtf("<HTML><HEAD><TITLE></TITLE></HEAD>" + report + "</BODY></HTML>", false);
  const platform::ui::rtf::RichText rich = platform::ui::rtf::ReadRtf(rtf);
  PaneText shown{rich.text, std::vector<bool>(rich.text.size())};
  for (const auto& run : rich.runs) {
    for (std::size_t i = 0; i < run.length; ++i) shown.bold[run.start + i] = run.format.bold;
  }
  return shown;
}

// Writes a bold line, then a line with escaped markup, and checks the pane: the label is plain,
// the value is bold, and the escaped tags show as literal text.
TEST(ReportLineBuilders, ReachThePaneAsWritten) {
  std::string report;
  AppendReportBold(report, "City=", "New York");
  AppendReportInfo(report, "Note=", "<b>A & B</b>");
  const PaneText shown = Shown(report);
  const auto city = shown.text.find("New York");
  const auto note = shown.text.find("Note=<b>A & B</b>");
  ASSERT_NE(city, std::string::npos) << shown.text;
  ASSERT_NE(note, std::string::npos) << shown.text;
  EXPECT_FALSE(shown.bold[shown.text.find("City=")]);
  EXPECT_TRUE(shown.bold[city]);
  // The bold value leaves no bold behind it, and escaped markup stays text.
  for (std::size_t i = note; i < shown.text.size(); ++i) EXPECT_FALSE(shown.bold[i]) << i;
}

class ReportSectionsTest : public testing::Test {
 protected:
  // Writes only the sections for kSlot into a fresh report, so each call stands alone. The gender
  // text defaults to "Female".
  std::string Sections(VerifyChecks checks, std::string_view gender = "Female") {
    std::string report;
    AppendReportSections(report, results, words, kSlot, checks, gender);
    return report;
  }

  ResultTables results;
  StatusWords words;
};

// The header texts of a report, in order.
std::vector<std::string> Headers(const std::string& report) {
  std::vector<std::string> headers;
  const std::string open = "<font color=#003300><b>";
  // Each bold opening in the label colour starts a header, and the text up to the next bold end
  // tag is taken. This works because the sections call no bold builder, whose values open the same
  // way.
  for (auto at = report.find(open); at != std::string::npos; at = report.find(open, at)) {
    at += open.size();
    headers.push_back(report.substr(at, report.find("</b>", at) - at));
  }
  return headers;
}

TEST_F(ReportSectionsTest, WrittenSectionsAlwaysHaveTheirHeaders) {
  const std::vector<std::string> address = {"A02-Carrier Route:", "POSTNet Barcode:",
                                            "A03-County:",        "A04-Time Zone:",
                                            "A05-Metro Area:",    "A06-Misc:",
                                            "A07-Parsed:",        "A0S-Address STATUS:",
                                            "G01-GeoCoder Data:", "G0S-GeoCoder Data STATUS:"};
  const std::vector<std::string> phone = {
      "P01-Phone Data:", "AreaCodeOfZip:", "P0S-Phone Data STATUS:"};
  const std::vector<std::string> name = {"N01-Name Data:"};
  // With no check on, nothing is written. These expectations put address first and phone third in
  // VerifyChecks' field order.
  EXPECT_EQ(Sections({}), "");
  EXPECT_EQ(Headers(Sections({true, false, false})), address);
  EXPECT_EQ(Headers(Sections({false, false, true})), phone);
  std::vector<std::string> all = address;
  all.insert(all.end(), phone.begin(), phone.end());
  all.insert(all.end(), name.begin(), name.end());
  // No values: headers only (and the gender line, which comes from the box).
  const std::string report = Sections({true, true, true}, "_");
  EXPECT_EQ(Headers(report), all);
  // Every written line puts an equals sign just before its label's closing font tag, so the
  // absence of that text means not a single line was written.
  EXPECT_THAT(report, Not(HasSubstr("=</font>")));  // no line
}

TEST_F(ReportSectionsTest, StatusLinesTakeTheColourOfTheirCode) {
  results.mstrAddressErrorCode[kSlot] = "M";
  results.mstrAddressDatabaseDate[kSlot] = "2026-11";
  results.mstrGeocodeErrorCode[kSlot] = "G1";
  results.mstrGeocodeStatusCode[kSlot] = "5";
  results.mstrGeocodeErrorString[kSlot] = "Zip centroid";
  results.shown_phone.mstrPhoneStatusCode[kSlot] = "0";
  results.mstrPhoneStatusCodeString[kSlot] = "Valid";
  // The phone error code is the no-value mark, so its line is skipped even though the "PC" group
  // is written.
  results.shown_phone.mstrPhoneErrorCode[kSlot] = "_";
  results.mstrPhoneErrorString[kSlot] = "None";
  words.mstrAddressVerdict = "ADDRESS_ERROR";
  words.mstrGeocodeVerdict = "GEOCODE_WARNING";
  words.mstrPhoneVerdict = "PHONE_CORRECT";
  words.mstrNameVerdict = "NO_NAME_REQUESTED";
  // The name verdict is set, but "N#" picks no builder, so no NameSTATUS line may appear.
  words.mstrNameCode = "N#";

  struct Case {
    const char* address_code;
    const char* geocode_code;
    const char* status_line;  // the address status line, or none
    const char* geocode_line;
  };
  // E, W and C map to red, brown and the info blue. "A#" has the right kind but an unknown letter,
  // "_" is too short and "##" names another kind, so each of these drops the whole group.
  const Case cases[] = {
      {"AE", "GW", "<font color=#FF0000>ADDRESS_ERROR</font>",
       "<font color=#993300>GEOCODE_WARNING</font>"},
      {"AC", "GC", "<font color=#3333CC>ADDRESS_ERROR</font>",
       "<font color=#3333CC>GEOCODE_WARNING</font>"},
      {"A#", "G#", nullptr, nullptr},
      {"_", "##", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address_code);
    words.mstrAddressCode = c.address_code;
    words.mstrGeocodeCode = c.geocode_code;
    words.mstrPhoneCode = "PC";
    const std::string report = Sections({true, true, true});
    if (c.status_line) {
      EXPECT_THAT(report, HasSubstr(c.status_line));
      EXPECT_THAT(report, HasSubstr(c.geocode_line));
    } else {
      EXPECT_THAT(report, Not(HasSubstr("AddressSTATUS=")));
      EXPECT_THAT(report, Not(HasSubstr("AddressErrorCode=")));
      EXPECT_THAT(report, Not(HasSubstr("GeoCodeSTATUS=")));
      EXPECT_THAT(report, Not(HasSubstr("GeocodeErrorString=")));
    }
    // The closing line of the address status section is written whatever the code.
    EXPECT_THAT(report, HasSubstr("AddressDatabaseDate=</font><font color=#3333CC>2026-11"));
    // Phone "PC": every phone status line present, in the value colour; "_" is skipped.
    for (const char* line : {"PhoneSTATUS=</font><font color=#3333CC>PHONE_CORRECT",
                             "PhoneSTATUSCode=</font><font color=#3333CC>0",
                             "PhoneSTATUSCodeString=</font><font color=#3333CC>Valid",
                             "PhoneErrorString=</font><font color=#3333CC>None"}) {
      EXPECT_THAT(report, HasSubstr(line));
    }
    EXPECT_THAT(report, Not(HasSubstr("PhoneErrorCode=")));
    EXPECT_THAT(report, Not(HasSubstr("NameSTATUS=")));
  }
}

// The expected text is exact: only the full name, the gender passed in, the red verdict for "NE"
// and the time to process appear, because every other name field is left unset.
TEST_F(ReportSectionsTest, NameSectionCarriesGenderAndTimeToProcessOnlyWhenOn) {
  results.mstrFullName[kSlot] = "Ann Lee";
  results.mstrTimeToProcess[kSlot] = "0.1";
  words.mstrNameCode = "NE";
  words.mstrNameVerdict = "NAME_ERROR";
  const std::string on = Sections({false, true, false}, "Female");
  EXPECT_EQ(on,
            "<br><font color=#003300><b>N01-Name Data:</b></font>"
            "<br><font color=#003300>FullName=</font><font color=#3333CC>Ann Lee</font>"
            "<br><font color=#003300>Gender=</font><font color=#3333CC>Female</font>"
            "<br><font color=#003300>NameSTATUS=</font><font color=#FF0000>NAME_ERROR</font>"
            "<br><font color=#003300>TimeToProcess=</font><font color=#3333CC>0.1</font>");
  // With name verification off, the whole name section is absent, time to process included, even
  // though its values are set.
  const std::string off = Sections({true, false, true});
  EXPECT_THAT(off, Not(HasSubstr("TimeToProcess=")));
  EXPECT_THAT(off, Not(HasSubstr("FullName=")));
}

TEST_F(ReportSectionsTest, RejectsSlotsOutsideTheTables) {
  std::string report;
  EXPECT_THAT(
      [&] {
        // Slot 4 is the first slot outside 0-3, and error 9 is expected for it.
        AppendReportSections(report, results, words, 4, {true, true, true}, "");
      },
      RaisesError(9));
}

TEST(PhoneBoxMarkup, ShowsTheNumberByPhoneResult) {
  struct Case {
    const char* name;
    const char* code;
    bool has_area_code;
    const char* shown;
    const char* new_area_code;
    const char* markup;
    bool error_colour;
  };
  // The entered "555-1234" matches the rebuilt number only because the result parts are 555 and
  // 1234. "PW" behaves like "PC", since only "PE" is handled apart.
  const Case cases[] = {
      {"error", "PE", true, "555-1234", "212", "<font color=#FFFFFF><b>555-1234</b></font>", true},
      {"error on an empty box", "PE", false, "", "212", "<font color=#FFFFFF><b></b></font>", true},
      {"empty box", "PC", false, "", "212", "", false},
      {"entered with area code", "PC", true, "(718) 555-1234", "212", "(718) 555-1234", false},
      {"new area code differs", "PC", false, "555-1234", "347",
       "<font color=#000000><b>347</b></font>-555-1234", false},
      {"same area code", "PW", false, "555-1234", "718", "<font color=#000000>718</font>-555-1234",
       false},
      {"markup in the entered text", "PC", true, "<555>", "718", "&lt;555&gt;", false},
      {"no new area code", "PC", false, "555-1234", "_", "<font color=#000000>718</font>-555-1234",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResultTables results;
    StatusWords words;
    words.mstrPhoneCode = c.code;
    results.mblnPhoneHasAreaCode[kSlot] = c.has_area_code;
    results.shown_phone.mstrPhoneAreaCode[kSlot] = "718";
    results.shown_phone.mstrPhoneNewAreaCode[kSlot] = c.new_area_code;
    results.shown_phone.mstrPhonePrefix[kSlot] = "555";
    results.shown_phone.mstrPhoneSuffix[kSlot] = "1234";
    const PhoneBoxLook look = PhoneBoxMarkup(results, words, kSlot, c.shown);
    EXPECT_EQ(look.markup, c.markup);
    EXPECT_EQ(look.back_color.has_value(), c.error_colour);
    if (c.error_colour) {
      EXPECT_EQ(*look.back_color, 0x4250FDu);
    }
  }
}

TEST(PhoneBoxMarkup, ANumberIsRebuiltOnlyFromAnsweredParts) {
  // Each pass leaves out one part: the area code as "_" with no new area code to fall back on, the
  // prefix as "_", or the suffix as a blank. Each time, the entered text comes back unchanged.
  for (const char* missing : {"area code", "prefix", "suffix"}) {
    SCOPED_TRACE(missing);
    ResultTables results;
    StatusWords words;
    words.mstrPhoneCode = "PC";
    PhoneResult& phone = results.shown_phone;
    phone.mstrPhoneAreaCode[kSlot] = std::string_view(missing) == "area code" ? "_" : "718";
    phone.mstrPhoneNewAreaCode[kSlot] = "_";
    phone.mstrPhonePrefix[kSlot] = std::string_view(missing) == "prefix" ? "_" : "555";
    phone.mstrPhoneSuffix[kSlot] = std::string_view(missing) == "suffix" ? " " : "1234";
    EXPECT_EQ(PhoneBoxMarkup(results, words, kSlot, "555-1234").markup, "555-1234");
  }
}

}  // namespace
}  // namespace pellumar
