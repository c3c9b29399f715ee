// The status display driven on the real control: verdicts, counters and panes, the address
// boxes' marks and corrections, and the result boxes filled from a status record.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/time/clock.h"
#include "platform/ui/controls/check_box.h"
#include "platform/ui/controls/rich_text_box.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/shell/message_box.h"
#include "view/display/display_test_fixture.h"

namespace pellumar {
namespace {

namespace ui = platform::ui;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// This is the background the address boxes are expected to carry when no detail code rejects them.
// The phone tests also reset their boxes and pane to it before each case.
constexpr ui::draw::Color kPlainBack = 0xD5E6E0;
// This is the background of an address box that a detail code rejects. A phone pane already in
// this colour must keep it when a phone box is marked.
constexpr ui::draw::Color kErrorBack = 0x4250FD;
// A phone result box that disagrees with the address items is expected to take this background,
// kPhoneMarkText as its text colour, and no bold.
constexpr ui::draw::Color kPhoneMarkBack = 0xB0EEF7;
constexpr ui::draw::Color kPhoneMarkText = 0x000080;
// The report's address section header, as its pane shows it (PaneLines).
constexpr std::string_view kAddressHeader = "[#003300 b]A01-Address:";
// ReportedAddress cuts the report at this header. When the header is absent, find yields the end
// and nothing is erased, so the whole report is kept.
constexpr std::string_view kNextHeader = "[#003300 b]A02-Carrier Route:";

using Items = std::vector<std::pair<int, std::string>>;

// A status record of `count` items, each "_" unless `items` gives it (by item number; a later
// entry wins).
std::string Record(const Items& items, int count = 36) {
  // Item numbers count from 1 and must lie in 1..count. Count must be at least 1, so that pop_back
  // has a separator to drop. Example: Record({{2, "D"}}, 3) gives "_|D|_".
  std::vector<std::string> all(count, "_");
  for (const auto& [number, value] : items) all[number - 1] = value;
  std::string record;
  for (const std::string& item : all) record += item + "|";
  // Each item was followed by "|", so dropping the last character leaves separators only between
  // items.
  record.pop_back();
  return record;
}

// Each test gets a fresh display whose event loop runs on a virtual clock. Members are built in
// declaration order: clock_ exists before loop_ takes it, and loop_ before control_. The two
// references bind into control_'s state only after control_ is built.
class StatusDisplayTest : public ::testing::Test {
 protected:
  // The time offset starts as "_", which the time-zone tests expect to stay unchanged when no
  // offset can be derived.
  StatusDisplayTest() {
    control_.state.texts.mstrHtmlHead = "<HTML><HEAD><TITLE></TITLE></HEAD>";
    control_.state.texts.mstrHtmlTail = "</BODY></HTML>";
    control_.state.texts.mstrTimeOffset = "_";
  }

  // The index picks one member of the control array named `name`; most boxes are reached at index
  // 0.
  ui::TextBox& Box(std::string_view name, int index = 0) {
    return control_.display.Form().Get<ui::TextBox>(name, index);
  }
  ui::RichTextBox& Pane(std::string_view name, int index) {
    return control_.display.Form().Get<ui::RichTextBox>(name, index);
  }
  // Tests switch a verification kind off with this before showing a record, to see which boxes the
  // display then leaves alone.
  void Check(std::string_view name, bool on) {
    control_.display.Form().Get<ui::CheckBox>(name).SetValue(on ? ui::vbChecked : ui::vbUnchecked);
  }
  // Shows `record` from `txtStatus` of the current slot, counting it when `count`.
  void Show(std::string_view record, bool count = false) {
    // The record goes into the slot's status box before the display is asked to show that slot, so
    // this record is read and not an earlier one.
    Box("txtStatus", control_.state.mintSlot).SetText(record);
    control_.display.ShowVerificationStatus(control_.state.mintSlot, count);
  }
  // Shows the answer the result tables hold with the address code `address_code`, as after an
  // accepted answer, and answers the detailed report's lines up to its address section's end.
  std::vector<std::string> ReportedAddress(std::string_view address_code = "AC") {
    control_.state.words.mstrAddressCode = address_code;
    // The answer must be accepted. A false return fails the test here instead of leaving a stale
    // report to compare.
    EXPECT_TRUE(control_.display.ProcessVerificationResult());
    std::vector<std::string> lines = PaneLines(Pane("rtbStatus", 1));
    // Lines from the next section's header on are dropped, so tests compare only the address
    // section and whatever precedes it.
    lines.erase(std::find(lines.begin(), lines.end(), kNextHeader), lines.end());
    return lines;
  }
  // The address section's lines after its header.
  std::vector<std::string> CorrectionLines() {
    std::vector<std::string> lines = ReportedAddress();
    const auto header = std::find(lines.begin(), lines.end(), kAddressHeader);
    // A missing header yields a line that matches no expectation, so it cannot pass where a case
    // expects no correction lines at all.
    if (header == lines.end()) return {"<no header>"};
    return {header + 1, lines.end()};
  }

  ui::RecordingMessageBoxSink boxes_;
  platform::time::VirtualClock clock_;
  ui::EventLoop loop_{clock_};
  TestDisplay control_{loop_};
  // These are shortcuts into control_'s state, declared after control_ so they refer to a
  // constructed object.
  ResultTables& results_ = control_.state.results;
  RunCounters& counters_ = control_.state.run.counters;
};

// --- Verdicts, counters and panes ---

TEST_F(StatusDisplayTest, AddressCodeShowsItsWord) {
  // Each case gives its address code as item 1 with the detail code "D", which the counting test
  // shows raises no detail counter.
  const struct {
    const char* code;
    std::vector<std::string> shown;  // the second verdict pane's lines (PaneLines)
  } cases[] = {
      {"A#", {"[] | [#999999]NO_ADDRESS_REQUESTED"}}, {"AE", {"[] | [#FF0000]ADDRESS_ERROR"}},
      {"AW", {"[] | [#993300]ADDRESS_WARNING"}},      {"AC", {"[] | [#000000]ADDRESS_CORRECT"}},
      {"##", {"[] | [#FF0000]MAJOR ERROR"}},          {"NC", {}},
  };
  // All cases run on one fixture. "NC" comes last and expects no lines, which shows the pane is
  // emptied rather than left with the "##" case's lines.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    Show(Record({{1, c.code}, {2, "D"}}));
    EXPECT_EQ(PaneLines(Pane("rtbStatusType", 1)), c.shown);
  }
}

// Each code is shown a different number of times, so that each counter's figure tells which
// code it counted.
TEST_F(StatusDisplayTest, AddressCodesAreCountedInAVerifyRunOnly) {
  // "##" and "NC" are shown 5 and 6 times. Because the four checked counters read only 1 to 4,
  // neither of those codes was counted in any of them.
  const struct {
    const char* code;
    int times;
  } shown[] = {{"A#", 1}, {"AE", 2}, {"AW", 3}, {"AC", 4}, {"##", 5}, {"NC", 6}};
  control_.state.run.Advance(RunEvent::kContactRunChosen);  // Verify's run counts
  for (const auto& s : shown) {
    for (int n = 0; n < s.times; ++n) Show(Record({{1, s.code}, {2, "D"}}), /*count=*/true);
  }
  // No address, error, warning, correct.
  EXPECT_EQ(std::vector<std::int32_t>(
                {counters_.mlngCountNoAddress, counters_.mlngCountAddressError,
                 counters_.mlngCountAddressWarning, counters_.mlngCountAddressCorrect}),
            std::vector<std::int32_t>({1, 2, 3, 4}));

  // Outside a Verify run a record shown counts nothing.
  control_.state.run.Advance(RunEvent::kEnded);
  // Counters are zeroed after the run ends, so the zeros below show that the new record counted
  // nothing, not leftovers from the run.
  counters_ = {};
  // Inside a run, this record would raise both the correct counter and the no-error counter, so
  // both are checked.
  Show(Record({{1, "AC"}, {2, "_"}}), /*count=*/true);
  EXPECT_EQ(counters_.mlngCountAddressCorrect, 0);
  EXPECT_EQ(counters_.mlngCountNoError, 0);
}

// Each code is shown twice, first with an empty error text and then with the service's text. A
// default text only fills an empty error text. "#" overwrites both the error text and the message.
// "!", "D" and "##" leave an empty text empty.
TEST_F(StatusDisplayTest, DetailCodeGivesTheDefaultErrorText) {
  constexpr const char* kService = "From the service";
  constexpr const char* kMessage = "message";
  constexpr const char* kEmptyFields = "Empty address fields.";
  struct Case {
    std::string code;
    std::string from_empty;    // the error text afterwards when it was empty
    std::string from_service;  // the error text afterwards when it held the service's text
    std::string message;       // the address message afterwards (it held kMessage)
  };
  const std::vector<Case> cases = {
      {"_", "No Error.", kService, kMessage},
      {"!", "", kService, kMessage},
      {"M", "Multiple Matches", kService, kMessage},
      {"N", "No Data Available For City", kService, kMessage},
      {"R", "Address out of range", kService, kMessage},
      {"T", "Component Mismatch", kService, kMessage},
      {"U", "Unknown Street", kService, kMessage},
      {"X", "Undeliverable Address", kService, kMessage},
      {"Z", "Invalid ZIP Code.", kService, kMessage},
      {"C", "Canadian ZIP Code. ", kService, kMessage},
      {"#", kEmptyFields, kEmptyFields, kEmptyFields},
      {"D", "", kService, kMessage},
      {"##", "", kService, kMessage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    for (const auto& [before, after] : {std::pair{std::string(), c.from_empty},
                                        std::pair{std::string(kService), c.from_service}}) {
      // Both texts are reset before each show, since the previous show may have replaced them.
      results_.mstrAddressErrorString[0] = before;
      results_.mstrAddressMessage[0] = kMessage;
      Show(Record({{1, "AE"}, {2, c.code}}));
      EXPECT_EQ(results_.mstrAddressErrorString[0], after) << before;
      EXPECT_EQ(results_.mstrAddressMessage[0], c.message) << before;
    }
  }
}

// Each detail code is shown a different number of times, so that each counter's figure tells
// which code it counted; "D" and "##" count nothing.
TEST_F(StatusDisplayTest, DetailCodesAreCounted) {
  const struct {
    const char* code;
    int times;
  } shown[] = {{"_", 1}, {"!", 2}, {"M", 3},  {"N", 4},  {"R", 5},  {"T", 6},  {"U", 7},
               {"X", 8}, {"Z", 9}, {"C", 10}, {"#", 11}, {"D", 12}, {"##", 13}};
  control_.state.run.Advance(RunEvent::kContactRunChosen);  // Verify's run counts
  for (const auto& s : shown) {
    for (int n = 0; n < s.times; ++n) Show(Record({{1, "AE"}, {2, s.code}}), /*count=*/true);
  }
  // The eleven counters read 1 to 11 in the table's order, so each one counted exactly its own
  // code. "D" and "##", shown 12 and 13 times, landed in none of them.
  EXPECT_EQ(std::vector<std::int32_t>(
                {counters_.mlngCountNoError, counters_.mlngCountNotRequested,
                 counters_.mlngCountMultipleMatches, counters_.mlngCountNoCityData,
                 counters_.mlngCountOutOfRange, counters_.mlngCountComponentMismatch,
                 counters_.mlngCountUnknownStreet, counters_.mlngCountUndeliverable,
                 counters_.mlngCountInvalidZip, counters_.mlngCountCanadian,
                 counters_.mlngCountEmptyAddress}),
            std::vector<std::int32_t>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  // The address error counter grows by one for every AE record whatever its detail code, "D" and
  // "##" included: 13 × 14 / 2 = 91.
  EXPECT_EQ(counters_.mlngCountAddressError, 91);  // 1 + 2 + ... + 13
}

TEST_F(StatusDisplayTest, NothingIsCountedWhileCountingIsOff) {
  control_.state.run.Advance(RunEvent::kContactRunChosen);
  // A Verify run is on, so only the false flag keeps the counters at zero; the verdict pane is
  // still written.
  Show(Record({{1, "AC"}, {2, "_"}}), /*count=*/false);
  EXPECT_EQ(counters_.mlngCountAddressCorrect, 0);
  EXPECT_EQ(counters_.mlngCountNoError, 0);
  EXPECT_EQ(Pane("rtbStatusType", 1).Text(), " | ADDRESS_CORRECT");
}

TEST_F(StatusDisplayTest, PanesShowTheVerdictAndTheLastVerifiedLine) {
  // Showing the record must clear this earlier message from the first status pane.
  Pane("rtbStatus", 0).SetText("an old message");
  // Item 9 carries the verifier's name, with characters that HTML gives meaning to, and item 10
  // carries the date.
  Show(Record({{1, "AC"}, {2, "_"}, {9, "Ann <Admin> & Co"}, {10, "03-04-2026"}}));
  EXPECT_EQ(Pane("rtbStatus", 0).Text(), "");
  EXPECT_EQ(Pane("rtbStatusType", 1).Text(), " | ADDRESS_CORRECT");
  // The date item is copied into the status date box.
  EXPECT_EQ(Box("txtStatusDate", -1).Text(), "03-04-2026");
  // The name reaches the pane unchanged, so it is shown as text rather than taken as markup.
  EXPECT_THAT(PaneLines(Pane("rtbStatusType", 0)),
              ElementsAre("[#003300] Last Verified on 03-04-2026.  Ann <Admin> & Co."));
}

TEST_F(StatusDisplayTest, APaneClearedThenGivenItsDocumentAgainShowsIt) {
  // The same document is set twice with a clear in between. The second call must still show it,
  // with the <b> markup turned into one bold run.
  control_.display.SetStatusPane(1, "<b>the report</b>");
  control_.display.ClearStatusPanes();
  EXPECT_EQ(Pane("rtbStatus", 1).Text(), "");
  control_.display.SetStatusPane(1, "<b>the report</b>");
  EXPECT_EQ(Pane("rtbStatus", 1).Text(), "the report");
  ASSERT_EQ(Pane("rtbStatus", 1).Runs().size(), 1u);
  EXPECT_TRUE(Pane("rtbStatus", 1).Runs()[0].format.bold);
}

TEST_F(StatusDisplayTest, AShortRecordKeepsTheDateAndHasNoVerifier) {
  Box("txtStatusDate", -1).SetText("01-02-2026");
  // "AC|_" has only two items, so there is no date or verifier item: the date box keeps its text,
  // and "_" stands for the verifier.
  Show("AC|_");
  EXPECT_EQ(Pane("rtbStatusType", 0).Text(), " Last Verified on 01-02-2026.  _.");
}

TEST_F(StatusDisplayTest, AnEmptyRecordChangesNothing) {
  Box("txtGender").SetText("kept");
  const int refreshes = Box("txtGender").RefreshCount();
  Pane("rtbStatusType", 1).SetText("kept");
  Box("txtCF_City").SetText("Boston");
  results_.mstrCity[0] = "BOSTON";
  // An empty record is neither shown nor used to correct anything. Nothing repaints, the verdict
  // pane keeps its text, and the city box keeps "Boston" although the tables hold "BOSTON".
  Show("");
  EXPECT_EQ(Box("txtGender").RefreshCount(), refreshes);
  EXPECT_EQ(Pane("rtbStatusType", 1).Text(), "kept");
  EXPECT_EQ(Box("txtCF_City").Text(), "Boston");
}

TEST_F(StatusDisplayTest, TextWithoutSeparatorOnlyCorrectsAndRepaints) {
  Pane("rtbStatusType", 1).SetText("kept");
  Pane("rtbStatus", 0).SetText("kept");
  Box("txtCF_City").SetText("Boston");
  results_.mstrCity[0] = "BOSTON";
  const int refreshes = Box("txtGender").RefreshCount();
  // Text with no "|" is not a record, so the panes keep their text. The address boxes are still
  // corrected from the tables, turning "Boston" into bold "BOSTON", and txtGender's refresh count
  // shows one repaint.
  Show("typed by a user");
  EXPECT_EQ(Pane("rtbStatusType", 1).Text(), "kept");
  EXPECT_EQ(Pane("rtbStatus", 0).Text(), "kept");
  EXPECT_EQ(Box("txtCF_City").Text(), "BOSTON");
  EXPECT_TRUE(Box("txtCF_City").Font().bold);
  EXPECT_EQ(Box("txtGender").RefreshCount(), refreshes + 1);
}

TEST_F(StatusDisplayTest, MajorErrorIsReportedBeforeTheAddressSection) {
  // The error string is set for both calls below, but only the "##" code reports it, as a line
  // before the section header.
  results_.mstrAddressErrorString[0] = "Server failed";
  EXPECT_THAT(ReportedAddress("##"),
              ElementsAre("[#003300]MAJOR_ERROR=[#FF0000]Server failed", kAddressHeader));
  // Without the major error the section stands alone.
  EXPECT_THAT(ReportedAddress("AE"), ElementsAre(kAddressHeader));
}

// --- Marks and corrections of the address boxes ---

struct BoxLook {
  // These are the three things a test reads from an address box: back colour, text colour and
  // bold.
  ui::draw::Color back;
  ui::draw::Color fore;
  bool bold;
};

class AddressCorrectionTest : public StatusDisplayTest {
 protected:
  // The order matches each case's expected looks: address, city, state, ZIP, country.
  static constexpr std::string_view kBoxes[] = {"txtCF_Address1", "txtCF_City", "txtCF_State",
                                                "txtCF_Zip", "txtCF_Country"};
  BoxLook Look(std::string_view name) {
    ui::TextBox& box = Box(name);
    return {box.BackColor(), box.ForeColor(), box.Font().bold};
  }
  void SetLook(const BoxLook& look) {
    // One look is applied to the address boxes through the display's setters, so each case starts
    // from a known look.
    control_.display.SetAddressBackColor(look.back);
    control_.display.SetAddressForeColor(look.fore);
    control_.display.SetAddressFontBold(look.bold);
  }
};

// The codes fall into groups. "!" resets every box to the plain look. "M", "X" and "#" mark all
// five boxes in the error colour without bold. "N", "R", "T", "U" and "Z" each mark one box in
// bold. "_", "C" and "D" leave whatever look the boxes had.
TEST_F(AddressCorrectionTest, DetailCodeMarksTheRejectedBoxes) {
  static constexpr BoxLook plain{kPlainBack, ui::draw::kBlack, false};
  // "earlier" is a look that no code produces, so a box that was left alone is easy to tell apart.
  static constexpr BoxLook earlier{0x123456, 0x654321, true};
  static constexpr BoxLook one{kErrorBack, ui::draw::kWhite, true};
  static constexpr BoxLook whole{kErrorBack, ui::draw::kWhite, false};
  struct Case {
    std::string code;
    std::vector<BoxLook> looks;  // address, city, state, ZIP, country
    BoxLook start = plain;       // the look before
  };
  const std::vector<Case> cases = {
      {"!", {plain, plain, plain, plain, plain}, earlier},
      {"M", {whole, whole, whole, whole, whole}},
      {"X", {whole, whole, whole, whole, whole}},
      {"#", {whole, whole, whole, whole, whole}},
      {"N", {plain, one, plain, plain, plain}},
      {"R", {one, plain, plain, plain, plain}},
      {"T", {one, plain, plain, plain, plain}},
      {"U", {one, plain, plain, plain, plain}},
      {"Z", {plain, plain, plain, one, plain}},
      {"_", {earlier, earlier, earlier, earlier, earlier}, earlier},
      {"C", {earlier, earlier, earlier, earlier, earlier}, earlier},
      {"D", {earlier, earlier, earlier, earlier, earlier}, earlier},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // The cases share one fixture, so each case sets its own starting look.
    SetLook(c.start);
    Check("chkAddressVerify", false);  // marking does not depend on address verification
    Show(Record({{1, "AE"}, {2, c.code}}));
    for (std::size_t i = 0; i < 5; ++i) {
      const BoxLook look = Look(kBoxes[i]);
      EXPECT_EQ(look.back, c.looks[i].back) << kBoxes[i];
      EXPECT_EQ(look.fore, c.looks[i].fore) << kBoxes[i];
      EXPECT_EQ(look.bold, c.looks[i].bold) << kBoxes[i];
    }
  }
}

TEST_F(AddressCorrectionTest, DifferingReturnedValuesReplaceTheBoxesInBold) {
  Box("txtCF_Address1").SetText("1 main st");
  Box("txtCF_City").SetText("Boston");
  Box("txtCF_Company").SetText("Alpha");
  Box("txtCF_State").SetText("MA");
  Box("txtCF_Zip").SetText("02110-1234");
  // Bold is turned off first, so any bold afterwards comes from a correction.
  control_.display.SetAddressFontBold(false);
  // The request address equals the box, so the returned street and suite, joined with a space, may
  // replace it.
  results_.mstrRequestAddress[0] = "1 main st";
  results_.mstrAddress[0] = "1 MAIN ST";
  results_.mstrSuite[0] = "STE 2";
  // The trailing space is trimmed before comparing, so the box gets "BOSTON".
  results_.mstrCity[0] = "BOSTON ";
  results_.mstrCompany[0] = "Alpha Inc";
  results_.mstrState[0] = "MA";
  // ZIP and Plus4 join to "02110-1234", which equals the box, so the ZIP box is unchanged and its
  // lines are blue.
  results_.mstrZip[0] = "02110";
  results_.mstrPlus4[0] = "1234";
  const std::vector<std::string> reported = CorrectionLines();

  // The joined value rewrites the request address as well as the box.
  EXPECT_EQ(results_.mstrRequestAddress[0], "1 MAIN ST STE 2");
  EXPECT_EQ(Box("txtCF_Address1").Text(), "1 MAIN ST STE 2");
  EXPECT_EQ(Box("txtCF_City").Text(), "BOSTON");
  EXPECT_EQ(Box("txtCF_Company").Text(), "Alpha Inc");
  EXPECT_EQ(Box("txtCF_State").Text(), "MA");
  for (std::string_view name : {"txtCF_Address1", "txtCF_City", "txtCF_Company"}) {
    EXPECT_TRUE(Box(name).Font().bold) << name;
  }
  EXPECT_FALSE(Box("txtCF_State").Font().bold);
  // A corrected value in bold dark green (the company in red), an unchanged one in blue.
  EXPECT_THAT(
      reported,
      ElementsAre("[#003300]Address=[#003300 b]1 MAIN ST STE 2", "[#003300]City=[#003300 b]BOSTON",
                  "[#003300]Company=[#FF0000]Alpha Inc", "[#003300]State=[#3333CC]MA",
                  "[#003300]Zip=[#3333CC]02110", "[#003300]Plus4=[#3333CC]1234"));
}

TEST_F(AddressCorrectionTest, NoValueMarkNeverReplacesAContactValue) {
  Box("txtCF_Address1").SetText("1 Main St");
  Box("txtCF_City").SetText("Boston");
  results_.mstrRequestAddress[0] = "1 Main St";
  results_.mstrAddress[0] = "1 Main St";
  results_.mstrSuite[0] = "_";  // the service sent a blank suite
  results_.mstrCity[0] = "_";   // and a blank city
  // Here the record is shown directly rather than through ProcessVerificationResult.
  Show(Record({{1, "AC"}, {2, "_"}}));
  // The no-value mark "_" is neither appended as a suite nor put into the city box, and the city
  // box is not made bold.
  EXPECT_EQ(Box("txtCF_Address1").Text(), "1 Main St");
  EXPECT_EQ(Box("txtCF_City").Text(), "Boston");
  EXPECT_FALSE(Box("txtCF_City").Font().bold);
}

TEST_F(AddressCorrectionTest, WithoutStreetTheAddressSentIsCompared) {
  Box("txtCF_Address1").SetText("1 Main St");
  // With no street returned, the request address itself is compared with the box. The two are
  // equal, so the address is reported in blue and nothing is rewritten.
  results_.mstrRequestAddress[0] = "1 Main St";
  EXPECT_THAT(CorrectionLines(), ElementsAre("[#003300]Address=[#3333CC]1 Main St"));
  EXPECT_EQ(results_.mstrRequestAddress[0], "1 Main St");
}

TEST_F(AddressCorrectionTest, AddressVerificationOffLeavesTheBoxesAndReport) {
  Check("chkAddressVerify", false);
  Box("txtCF_City").SetText("Boston");
  results_.mstrCity[0] = "BOSTON";
  results_.mstrAddressErrorString[0] = "failed";
  results_.mstrAddressErrorCode[0] = "N";
  // With address verification off, the boxes are not corrected, and the report carries neither the
  // section header nor the major-error line, even under "##".
  const std::vector<std::string> reported = ReportedAddress("##");
  EXPECT_EQ(Box("txtCF_City").Text(), "Boston");
  EXPECT_THAT(reported, Not(Contains(kAddressHeader)));
  EXPECT_THAT(reported, Not(Contains("[#003300]MAJOR_ERROR=[#FF0000]failed")));
  // The detail code "N" still marks the city box in the error colour, since marking does not
  // depend on the check.
  EXPECT_EQ(Box("txtCF_City").BackColor(), kErrorBack);
}

TEST_F(AddressCorrectionTest, ZipAndPlus4AreCorrectedPartByPart) {
  struct Case {
    std::string box;
    std::string zip;
    std::string plus4;
    std::string shown;  // the box afterwards
    bool bold;
    std::vector<std::string> lines;  // of the report after the header
  };
  // The report's lines: a dark-green label, then the value in blue when unchanged, in dark-green
  // bold when corrected.
  const std::string kZipLine = "[#003300]Zip=[#3333CC]02134";
  const std::string kZipBoldLine = "[#003300]Zip=[#003300 b]02134";
  const std::string kEchoedZipLine = "[#003300]Zip=[#3333CC]02134-";
  const std::string kCanadianZipLine = "[#003300]Zip=[#3333CC]K1A 0B1";
  const std::string kPlus4Line = "[#003300]Plus4=[#3333CC]1234";
  const std::string kPlus4BoldLine = "[#003300]Plus4=[#003300 b]1234";
  // Example: box "02134-12", ZIP "02134", Plus4 "1234". The ZIP part already matches, so its line
  // stays blue; the Plus4 part "12" differs, so the box becomes "02134-1234" in bold with a bold
  // Plus4 line. A Canadian code takes no Plus4, so "9999" is neither appended nor reported. With
  // nothing returned, the box only loses its trailing dash.
  const std::vector<Case> cases = {
      {"02134-", "02134", "1234", "02134-1234", true, {kZipLine, kPlus4BoldLine}},
      {"02134-12", "02134", "1234", "02134-1234", true, {kZipLine, kPlus4BoldLine}},
      {"", "02134", "1234", "02134-1234", true, {kZipBoldLine, kPlus4BoldLine}},
      {"02135", "02134", "", "02134", true, {kZipBoldLine}},
      {"02134-1234", "02134", "1234", "02134-1234", false, {kZipLine, kPlus4Line}},
      {"K1A 0B1", "K1A 0B1", "", "K1A 0B1", false, {kCanadianZipLine}},
      {"K1A 0B1", "K1A 0B1", "9999", "K1A 0B1", false, {kCanadianZipLine}},
      {"02134-", "", "", "02134", false, {}},
      {"", "", "", "", false, {}},
      // The dash the request appended is never shown: not after an echo of the ZIP as sent,
      // nor when no Plus4 comes back (the request's blank), nor before a corrected ZIP.
      {"02134-", "02134-", "", "02134", false, {kEchoedZipLine}},
      {"02134-", "02134", " ", "02134", false, {kZipLine}},
      {"1234-", "02134", "1234", "02134-1234", true, {kZipBoldLine, kPlus4BoldLine}},
  };
  for (const Case& c : cases) {
    // The trace names all three inputs because several cases share a box text.
    SCOPED_TRACE("box '" + c.box + "' zip '" + c.zip + "' plus4 '" + c.plus4 + "'");
    Box("txtCF_Zip").SetText(c.box);
    // Bold is reset for each case, so one case's bold does not carry into the next.
    control_.display.SetAddressFontBold(false);
    results_.mstrZip[0] = c.zip;
    results_.mstrPlus4[0] = c.plus4;
    const std::vector<std::string> reported = CorrectionLines();
    EXPECT_EQ(Box("txtCF_Zip").Text(), c.shown);
    EXPECT_EQ(Box("txtCF_Zip").Font().bold, c.bold);
    EXPECT_EQ(reported, c.lines);
  }
}

TEST_F(AddressCorrectionTest, AnEqualZipTakesTheBoldAway) {
  Box("txtCF_Zip").SetText("02134");
  // All address boxes start bold. The equal ZIP loses its bold, while the city, with no returned
  // value, keeps it.
  control_.display.SetAddressFontBold(true);
  results_.mstrZip[0] = "02134";
  Show(Record({{1, "AC"}, {2, "_"}}));
  EXPECT_FALSE(Box("txtCF_Zip").Font().bold);
  EXPECT_TRUE(Box("txtCF_City").Font().bold);
}

// --- Result boxes from the record ---

class ResultBoxesTest : public StatusDisplayTest {};

TEST_F(ResultBoxesTest, AddressItemsFillTheirBoxes) {
  // The record's items from 11 on fill the result boxes in item order, and item 24's letter is
  // turned into a word.
  Show(Record({{1, "AC"},
               {2, "_"},
               {11, "S"},
               {12, "617"},
               {13, "C012-345"},
               {14, "BOS"},
               {15, "Suffolk"},
               {17, "42.36"},
               {18, "-71.06"},
               {19, "1120"},
               {20, "1123"},
               {21, "08"},
               {22, "0701"},
               {23, "1004"},
               {24, "F"},
               {26, "617"}}));
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"txtAddressTypeString", "S"},
      {"txtAreaCodeOfZip", "617"},
      {"txtCarrierRouteDPC", "C012-345"},
      {"txtCityAbbreviation", "BOS"},
      {"txtAddressCountyNameFIPS", "Suffolk"},
      {"txtAddressLatitude", "42.36"},
      {"txtAddressLongitude", "-71.06"},
      {"txtAddressMsa", "1120"},
      {"txtAddressPmsa", "1123"},
      {"txtAddressCongressionalDistrict", "08"},
      {"txtAddressCensusTract", "0701"},
      {"txtAddressCensusBlock", "1004"},
      {"txtGender", "Female"},
  };
  for (const auto& [name, text] : expected) EXPECT_EQ(Box(name).Text(), text) << name;
}

TEST_F(ResultBoxesTest, VerifyChecksOffKeepTheirBoxes) {
  // Address items such as the latitude (item 17) and name items such as the gender (item 24) are
  // left alone when their verification is off.
  Check("chkAddressVerify", false);
  Check("chkNameVerify", false);
  Box("txtAddressLatitude").SetText("kept");
  Box("txtGender").SetText("kept");
  Show(Record({{1, "AC"}, {17, "42.36"}, {24, "F"}}));
  EXPECT_EQ(Box("txtAddressLatitude").Text(), "kept");
  EXPECT_EQ(Box("txtGender").Text(), "kept");
}

TEST_F(ResultBoxesTest, GenderLettersBecomeWords) {
  // F, M, N and U become words, while "_" and a lower-case "f" are shown as they come.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"F", "Female"},  {"M", "Male"}, {"N", "Neutral (Name could be Male or Female)"},
      {"U", "Unknown"}, {"_", "_"},    {"f", "f"},
  };
  for (const auto& [letter, shown] : cases) {
    Show(Record({{24, letter}}));
    EXPECT_EQ(Box("txtGender").Text(), shown) << letter;
  }
}

// The offset is my record's code less the shown code: "08" and "05" give 8 − 5 = 3, and "5" and
// "8" give −3. A code with no known name, such as "12", is shown as it is. An empty my-record
// code, or a "_" or non-numeric code, leaves the offset "_". A "_" code also keeps the stored
// code.
TEST_F(ResultBoxesTest, TimeZoneCodeGivesItsNameAndTheOffsetToMyRecord) {
  struct Case {
    std::string my_record_code;
    std::string code;
    std::string shown;
    std::string stored;  // the address type's code afterwards
    std::string offset;
  };
  const std::vector<Case> cases = {
      {"08", "05", "Eastern", "05", "3"}, {"5", "8", "Pacific", "8", "-3"},
      {"08", "12", "12", "12", "-4"},     {"08", "10", "Hawaii", "10", "-2"},
      {"", "05", "Eastern", "05", "_"},   {"08", "_", "_", "before", "_"},
      {"08", "E5", "E5", "E5", "_"},  // a code edited by hand gives no offset
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.my_record_code + " / " + c.code);
    // The offset and the business slot's stored code are reset for each case, so "_" and "before"
    // show what a case left unchanged.
    control_.state.texts.mstrTimeOffset = "_";
    control_.state.slots.mstrSlotTimeZoneCode[kBusinessSlot] = "before";
    control_.state.slots.mstrSlotTimeZoneCode[kMyRecordSlot] = c.my_record_code;
    Show(Record({{16, c.code}}));
    EXPECT_EQ(Box("txtTimeZone").Text(), c.shown);
    EXPECT_EQ(control_.state.slots.mstrSlotTimeZoneCode[kBusinessSlot], c.stored);
    EXPECT_EQ(control_.state.texts.mstrTimeOffset, c.offset);
  }
}

TEST_F(ResultBoxesTest, MyRecordsOwnCodeGivesNoOffset) {
  // When the current slot is my record, the code is stored in my record's own slot and the offset
  // is 0.
  control_.state.mintSlot = kMyRecordSlot;
  control_.state.mintTheme = kMyRecordSlot;
  Show(Record({{16, "06"}}));
  EXPECT_EQ(control_.state.slots.mstrSlotTimeZoneCode[kMyRecordSlot], "06");
  EXPECT_EQ(control_.state.texts.mstrTimeOffset, "0");
  EXPECT_EQ(Box("txtTimeZone").Text(), "Central");
}

class PhoneResultsTest : public StatusDisplayTest {
 protected:
  PhoneResultsTest() {
    control_.state.words.mstrPhoneVerdict = "PHONE_CORRECT";
    // The contact boxes hold the city, state and country that the phone's items 33, 35 and 36 are
    // compared with.
    Box("txtCF_City").SetText("Boston");
    Box("txtCF_State").SetText("MA");
    Box("txtCF_Country").SetText("US");
  }
  // A record of agreeing address items, then `phone` items.
  static std::string PhoneRecord(const Items& phone) {
    // Items 12 and 26 both give area code 617, and the other items give the values the phone items
    // are compared with. The phone items use other numbers, so they add items rather than replace
    // these.
    Items items = {{12, "617"},    {15, "Suffolk"}, {16, "05"},   {17, "42.36"},
                   {18, "-71.06"}, {19, "1120"},    {20, "1123"}, {26, "617"}};
    items.insert(items.end(), phone.begin(), phone.end());
    return Record(items);
  }
  // Only the back colour decides whether a box counts as marked.
  bool Marked(std::string_view name) { return Box(name).BackColor() == kPhoneMarkBack; }
};

TEST_F(PhoneResultsTest, AgreeingResultsAreShownUnmarked) {
  // A phone time-zone code "5" agrees with the address's "05" and is shown as "Eastern". A
  // distance of 0 and values equal to their address counterparts leave every box and the phone
  // pane unmarked.
  Show(PhoneRecord({{25, "0"},
                    {27, "617"},
                    {28, "5"},
                    {29, "42.36"},
                    {30, "-71.06"},
                    {31, "1120"},
                    {32, "1123"},
                    {33, "Boston"},
                    {34, "Suffolk"},
                    {35, "MA"},
                    {36, "US"}}));
  EXPECT_EQ(Box("txtPhTimeZone").Text(), "Eastern");
  EXPECT_EQ(Box("txtPhCity").Text(), "Boston");
  for (std::string_view name : {"txtPhDistance", "txtPhNewAreaCode", "txtPhTimeZone",
                                "txtPhLatitude", "txtPhLongitude", "txtPhMsa", "txtPhPmsa",
                                "txtPhCity", "txtPhCountyNameFIPS", "txtPhState", "txtPhCountry"}) {
    EXPECT_FALSE(Marked(name)) << name;
  }
  EXPECT_NE(Pane("rtbCF_Phone", 0).BackColor(), kPhoneMarkBack);
}

TEST_F(PhoneResultsTest, DisagreeingResultsAreMarked) {
  struct Case {
    int item;
    std::string value;
    std::string box;
    bool marked;
  };
  // A distance of 12 is marked but 9999 is not, and "_" marks nothing. "BOSTON" against "Boston"
  // is marked, so the city comparison minds case.
  const std::vector<Case> cases = {
      {25, "12", "txtPhDistance", true},
      {25, "9999", "txtPhDistance", false},
      {25, "_", "txtPhDistance", false},
      {27, "857", "txtPhNewAreaCode", true},
      {27, "_", "txtPhNewAreaCode", false},
      {28, "6", "txtPhTimeZone", true},
      {28, "05", "txtPhTimeZone", false},
      {29, "42.40", "txtPhLatitude", true},
      {30, "-71.00", "txtPhLongitude", true},
      {31, "1121", "txtPhMsa", true},
      {32, "_", "txtPhPmsa", false},
      {33, "BOSTON", "txtPhCity", true},
      {34, "Norfolk", "txtPhCountyNameFIPS", true},
      {35, "RI", "txtPhState", true},
      {36, "CA", "txtPhCountry", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box + " " + c.value);
    // Colours are reset before each case, so a mark from the previous case cannot be mistaken for
    // this one's.
    Box(c.box).SetBackColor(kPlainBack);
    Box(c.box).SetForeColor(ui::draw::kBlack);
    Pane("rtbCF_Phone", 0).SetBackColor(kPlainBack);
    Show(PhoneRecord({{c.item, c.value}}));
    EXPECT_EQ(Marked(c.box), c.marked);
    if (c.marked) {
      EXPECT_EQ(Box(c.box).ForeColor(), kPhoneMarkText);
      EXPECT_FALSE(Box(c.box).Font().bold);
      EXPECT_EQ(Pane("rtbCF_Phone", 0).BackColor(), kPhoneMarkBack);
    }
  }
}

TEST_F(PhoneResultsTest, AnErrorColouredPhoneBoxKeepsItsColour) {
  // Marking a box recolours the phone pane, but a pane already in the error colour keeps that
  // colour.
  Pane("rtbCF_Phone", 0).SetBackColor(kErrorBack);
  Show(PhoneRecord({{33, "BOSTON"}}));
  EXPECT_TRUE(Marked("txtPhCity"));
  EXPECT_EQ(Pane("rtbCF_Phone", 0).BackColor(), kErrorBack);
}

TEST_F(PhoneResultsTest, WithoutAddressVerificationOnlyThePhoneOwnItemsShow) {
  Check("chkAddressVerify", false);
  Box("txtPhCity").SetText("kept");
  Box("txtPhLatitude").SetText("kept");
  // With address verification off, only the phone's own items are filled: distance, new area code
  // and country. The country is not marked although it differs from "US", and the address-linked
  // boxes keep "kept".
  Show(PhoneRecord({{25, "3"}, {27, "857"}, {33, "Salem"}, {29, "1.0"}, {36, "CA"}}));
  EXPECT_EQ(Box("txtPhDistance").Text(), "3");
  EXPECT_EQ(Box("txtPhNewAreaCode").Text(), "857");
  EXPECT_EQ(Box("txtPhCountry").Text(), "CA");
  EXPECT_FALSE(Marked("txtPhCountry"));
  EXPECT_EQ(Box("txtPhCity").Text(), "kept");
  EXPECT_EQ(Box("txtPhLatitude").Text(), "kept");
}

TEST_F(PhoneResultsTest, PhoneItemsAreLeftWhenNotRequestedOrMissing) {
  // A not-requested phone verdict leaves the phone items unshown even when they are present. A
  // 24-item record holds no phone items at all, so nothing is filled there either.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"NO_PHONE_REQUESTED", Record({{33, "Salem"}})},
      {"PHONE_CORRECT", Record({{24, "F"}}, 24)},
  };
  for (const auto& [verdict, record] : cases) {
    SCOPED_TRACE(verdict);
    control_.state.words.mstrPhoneVerdict = verdict;
    Box("txtPhCity").SetText("kept");
    Box("txtPhDistance").SetText("kept");
    Show(record);
    EXPECT_EQ(Box("txtPhCity").Text(), "kept");
    EXPECT_EQ(Box("txtPhDistance").Text(), "kept");
  }
}

}  // namespace
}  // namespace pellumar
