/*
 * Tests BuildAddressStatusReport and ProgressCaption. The fixture keeps run numbers and a cursor
 * apart, and Build puts them together in a fresh RunState, so a test changes the batch state
 * through `cursor` alone. The tests cover the exact markup, the order of the detail lines and
 * which are skipped, name escaping, batch progress, the errors left to the caller, and the
 * caption's rounding.
 */
#include "view/display/status_report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "support/runtime_errors.h"

namespace pellumar {
namespace {

using namespace std::chrono_literals;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing_support::RaisesError;

// The closing rule as written in the label colour's font element, followed by a line break.
const std::string kRule = "<font color=#003300>" + std::string(133, ':') + "</font><br>";

class StatusReportTest : public testing::Test {
 protected:
  StatusReportTest() {
    slots.contact[ContactBox::kName][kMyRecordSlot] = "Ann Lee";
    run.mlngLookupTotal = 8;
  }

  AddressStatusReport Build(std::string_view records_number = "8") {
    // Only these three fields are copied from `run`; everything else comes from the cursor.
    RunState at(cursor);  // the fixture's numbers at the fixture's cursor
    at.mlngLookupTotal = run.mlngLookupTotal;
    at.mstrProcessingTime = run.mstrProcessingTime;
    at.counters = run.counters;
    return BuildAddressStatusReport(slots, at, records_number, clock);
  }

  platform::time::VirtualClock clock{platform::time::Clock::WallTime{
      std::chrono::sys_days{2026y / 3 / 7} + 9h + 5min + 3s + 700ms}};
  SlotTables slots;
  RunState run;
  // The processed count is 5, but there is no batch, so the summary still says "1 of 8".
  RunCursor cursor{.mlngProcessed = 5};
};

// INCORRECT is 2 errors plus 1 warning, giving 3. Only the three nonzero detail counters print, in
// table order.
TEST_F(StatusReportTest, SummarisesTheRun) {
  run.mstrProcessingTime = " .Processing time: 2 sec";
  RunCounters& c = run.counters;
  c.mlngCountAddressCorrect = 3;
  c.mlngCountAddressError = 2;
  c.mlngCountAddressWarning = 1;  // counted as incorrect
  c.mlngCountNoAddress = 4;
  c.mlngCountNoError = 3;
  c.mlngCountInvalidZip = 2;
  c.mlngCountNotRequested = 4;
  c.mlngCountEmptyAddress = 7;  // never printed
  const AddressStatusReport report = Build();
  EXPECT_EQ(report.markup,
            "<font color=#003300><b>Address Status Report: </b></font>"
            "<font color=#003300>Ann Lee</font>"
            "<font color=#003300>. Created: 03-07-2026 at 09:05:03 .Processing time: 2 sec"
            "</font><br>"
            "<font color=#003300><b>Summary: </b></font>"
            "<font color=#003300>1 of 8 verified.</font>"
            "<font color=#003300> | </font><font color=#003300>3 CORRECT</font>"
            "<font color=#003300> | </font><font color=#FF0000>3 INCORRECT</font>"
            "<font color=#003300> | </font><font color=#999999>4 NO US/CA ADDRESS</font>"
            "<br><font color=#003300><b>Details: </b></font><br>"
            "<font color=#003300>3 No Error(s)</font><br>"
            "<font color=#FF0000>2 Invalid ZIP Code(s)</font><br>"
            "<font color=#999999>4 No address verification(s) has been requested</font><br>" +
                kRule);
  EXPECT_FALSE(report.progress.has_value());  // no batch: the bar is not touched
}

TEST_F(StatusReportTest, DetailLinesFollowTheirOrderAndSkipZeroCounts) {
  struct Case {
    std::int32_t RunCounters::*counter;
    const char* line;
  };
  const Case cases[] = {
      {&RunCounters::mlngCountNoError, "<font color=#003300>1 No Error(s)</font>"},
      {&RunCounters::mlngCountCanadian, "<font color=#003300>1 Canadian ZIP Code(s)</font>"},
      {&RunCounters::mlngCountNoCityData,
       "<font color=#FF0000>1 No Data Available For City(es)</font>"},
      {&RunCounters::mlngCountOutOfRange, "<font color=#FF0000>1 Address(es) out of range</font>"},
      {&RunCounters::mlngCountUnknownStreet, "<font color=#FF0000>1 Unknown Street(s)</font>"},
      {&RunCounters::mlngCountUndeliverable,
       "<font color=#FF0000>1 Undeliverable Address(es)</font>"},
      {&RunCounters::mlngCountInvalidZip, "<font color=#FF0000>1 Invalid ZIP Code(s)</font>"},
      {&RunCounters::mlngCountMultipleMatches, "<font color=#FF0000>1 Multiple Matches</font>"},
      {&RunCounters::mlngCountComponentMismatch,
       "<font color=#FF0000>1 Component Mismatch(es)</font>"},
      {&RunCounters::mlngCountNotRequested,
       "<font color=#999999>1 No address verification(s) has been requested</font>"},
  };
  const std::string details = "<font color=#003300><b>Details: </b></font><br>";
  EXPECT_THAT(Build().markup, EndsWith(details + kRule));  // all zero: straight to the rule
  std::string lines;
  for (const Case& c : cases) {
    // The counters are set one by one without resetting, so the final build has all ten lines,
    // each in its table position.
    run.counters.*c.counter = 1;
    lines += std::string(c.line) + "<br>";
  }
  EXPECT_THAT(Build().markup, EndsWith(details + lines + kRule));
}

TEST_F(StatusReportTest, NameFromMyRecordIsEscapedOrEmpty) {
  slots.contact[ContactBox::kName][kMyRecordSlot] = "Lee & <Sons>";
  // "&", "<" and ">" are escaped, and an empty name still leaves its empty font element between
  // the heading and the creation time.
  EXPECT_THAT(Build().markup, HasSubstr("<font color=#003300>Lee &amp; &lt;Sons&gt;</font>"));
  slots.contact[ContactBox::kName][kMyRecordSlot] = "";
  EXPECT_THAT(Build().markup, HasSubstr("</b></font><font color=#003300></font>"
                                        "<font color=#003300>. Created: "));
}

TEST_F(StatusReportTest, BatchMovesTheProgressBar) {
  struct Case {
    std::int32_t processed;
    const char* records;
    std::int16_t bar;
    const char* caption;
    const char* summary;
  };
  // With 0 processed, the bar shows 0 while the summary says 1. The records text " 8 " is trimmed
  // before it is read. 8 of 8 gives 1000 tenths, shown as " 100.0%".
  const Case cases[] = {
      {3, "8", 3, " 37.5%", "3 of 8 verified."},
      {0, " 8 ", 0, " .0%", "1 of 8 verified."},  // the summary never says 0
      {8, "8", 8, " 100.0%", "8 of 8 verified."},
  };
  cursor.mblnBatchRunning = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    cursor.mlngProcessed = c.processed;
    const AddressStatusReport report = Build(c.records);
    ASSERT_TRUE(report.progress.has_value());
    EXPECT_EQ(report.progress->value, c.bar);
    EXPECT_EQ(report.progress->caption, c.caption);
    EXPECT_THAT(report.markup, HasSubstr(c.summary));
  }
}

TEST_F(StatusReportTest, FailuresAreLeftToTheCaller) {
  cursor.mblnBatchRunning = true;
  // Non-numeric input gives 13, 40000 is beyond 16 bits and gives 6, and a records number of 0
  // with 5 processed gives 11.
  EXPECT_THAT([&] { Build("eight"); }, RaisesError(13));
  EXPECT_THAT([&] { Build("40000"); }, RaisesError(6));
  EXPECT_THAT([&] { Build("0"); }, RaisesError(11));
  cursor.mlngProcessed = 40000;
  EXPECT_THAT([&] { Build("8"); }, RaisesError(6));
  cursor.mblnBatchRunning = false;  // outside a batch neither is read
  // Outside a batch the records text is never read, so "eight" raises nothing.
  EXPECT_NO_THROW(Build("eight"));
  // 2147483647 plus 1 overflows the 32-bit sum of incorrect addresses.
  run.counters.mlngCountAddressError = 2147483647;
  run.counters.mlngCountAddressWarning = 1;
  EXPECT_THAT([&] { Build(); }, RaisesError(6));
}

TEST(ProgressCaption, FormatsAPercentageWithOneDecimal) {
  struct Case {
    std::int32_t done;
    std::int32_t total;
    const char* caption;
  };
  // Totals beyond 16 bits too: the Verify button shows the start of a batch of any size.
  const Case cases[] = {
      {3, 8, " 37.5%"},  {0, 8, " .0%"},     {8, 8, " 100.0%"},        {1, 3, " 33.3%"},
      {2, 3, " 66.7%"},  {1, 16, " 6.3%"},   {1, 1000, " .1%"},        {1, 2000, " .1%"},
      {9, 10, " 90.0%"}, {1, 40000, " .0%"}, {30000, 40000, " 75.0%"}, {1, 2147483647, " .0%"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProgressCaption(c.done, c.total), c.caption) << c.done << "/" << c.total;
  }
  // A total of 0 raises 11, except for 0 of 0, which raises 6.
  EXPECT_THAT([] { ProgressCaption(1, 0); }, RaisesError(11));
  EXPECT_THAT([] { ProgressCaption(0, 0); }, RaisesError(6));
}

}  // namespace
}  // namespace pellumar
