/*
 * Builds the Address Status Report as pane markup, in four parts: a heading line with My Record's
 * name, the local creation date and time, and the run's processing time; a summary of verified,
 * correct, incorrect and no-address counts; one detail line for each nonzero counter in
 * kDetailLines order; and a closing rule. During a batch it also computes the progress bar value
 * and caption with ProgressCaption. Bad input is raised as a RuntimeError for the caller to
 * handle.
 */
#include "view/display/status_report.h"

#include <cmath>
#include <limits>

#include "platform/text/numbers.h"
#include "platform/text/runtime_error.h"
#include "platform/text/strings.h"
#include "platform/time/calendar.h"
#include "view/display/pane_markup.h"
#include "view/display/status_record.h"

namespace pellumar {
namespace {

using platform::text::FormatDigits;
using platform::text::RuntimeError;

// One detail line: the RunCounters member it counts, the text printed after the count, and its
// colour. The kDetailLines order is the printing order.
struct DetailLine {
  std::int32_t RunCounters::*counter;
  std::string_view text;
  std::string_view color;
};

constexpr DetailLine kDetailLines[] = {
    {&RunCounters::mlngCountNoError, " No Error(s)", kLabelColor},
    {&RunCounters::mlngCountCanadian, " Canadian ZIP Code(s)", kLabelColor},
    {&RunCounters::mlngCountNoCityData, " No Data Available For City(es)", kErrorColor},
    {&RunCounters::mlngCountOutOfRange, " Address(es) out of range", kErrorColor},
    {&RunCounters::mlngCountUnknownStreet, " Unknown Street(s)", kErrorColor},
    {&RunCounters::mlngCountUndeliverable, " Undeliverable Address(es)", kErrorColor},
    {&RunCounters::mlngCountInvalidZip, " Invalid ZIP Code(s)", kErrorColor},
    {&RunCounters::mlngCountMultipleMatches, " Multiple Matches", kErrorColor},
    {&RunCounters::mlngCountComponentMismatch, " Component Mismatch(es)", kErrorColor},
    {&RunCounters::mlngCountNotRequested, " No address verification(s) has been requested",
     kNotRequestedColor},
};

// The closing rule is this many ':' characters.
constexpr int kRuleLength = 133;

// The sum of two 32-bit counters; run-time error 6 when it leaves 32 bits.
std::int32_t CheckedSum(std::int32_t a, std::int32_t b) {
  // The sum is formed in 64 bits so it cannot wrap: 2147483647 + 1 is caught and raises error 6.
  const std::int64_t sum = std::int64_t{a} + b;
  if (sum > std::numeric_limits<std::int32_t>::max() ||
      sum < std::numeric_limits<std::int32_t>::min()) {
    throw RuntimeError(platform::text::kOverflow);
  }
  return static_cast<std::int32_t>(sum);
}

// Each field is printed as two digits, for example 09:05:03; only hour, minute and second are
// used.
std::string TimeOfDay(const platform::time::CalendarTime& time) {
  return FormatDigits(time.hour, 2) + ":" + FormatDigits(time.minute, 2) + ":" +
         FormatDigits(time.second, 2);
}

}  // namespace

std::string ProgressCaption(std::int32_t done, std::int32_t total) {
  // A zero total fails before the division: 0 of 0 raises error 6 and any other count raises error
  // 11.
  if (total == 0) {
    throw RuntimeError(done == 0 ? platform::text::kOverflow : platform::text::kDivisionByZero);
  }
  // Tenths of a percent, computed in double so large totals do not overflow, with halves rounded
  // away from zero. For example, 3 of 8 gives 375, printed as "37" then ".5", and 1 of 16 gives
  // 62.5, rounded to 63, printed as " 6.3%".
  const double tenths = std::round(done * 1000.0 / total);
  const long magnitude = std::lround(std::fabs(tenths));
  std::string caption = tenths < 0 ? "-" : "";
  caption += ' ';
  // Below 10 tenths no whole part is printed, so 0 of 8 reads " .0%".
  if (magnitude >= 10) caption += std::to_string(magnitude / 10);
  caption += '.';
  caption += std::to_string(magnitude % 10);
  caption += '%';
  return caption;
}

AddressStatusReport BuildAddressStatusReport(const SlotTables& slots, const RunState& run,
                                             std::string_view records_number_text,
                                             const platform::time::Clock& clock) {
  const platform::time::CalendarTime now = platform::time::LocalCalendarTime(clock);
  AddressStatusReport report;
  std::string& markup = report.markup;
  AppendFont(markup, kLabelColor, "Address Status Report: ", /*bold=*/true);
  // The name is escaped before it enters the markup; an empty name still writes an empty font
  // element.
  AppendFont(markup, kLabelColor, EscapeMarkup(slots.contact[ContactBox::kName][kMyRecordSlot]));
  AppendFont(
      markup, kLabelColor,
      ". Created: " + StatusRecordDate(now) + " at " + TimeOfDay(now) + run.mstrProcessingTime);
  markup += "<br>";
  AppendFont(markup, kLabelColor, "Summary: ", /*bold=*/true);

  // Outside a batch the summary always says 1 verified, whatever the processed count is.
  std::int16_t verified = 1;
  if (run.Cursor().mblnBatchRunning) {
    // The processed count is converted to 16 bits, so 40000 raises error 6.
    verified = platform::text::CInt(static_cast<double>(run.Cursor().mlngProcessed));
    // The records number is read only here, during a batch. A non-number raises error 13, a value
    // beyond 16 bits raises 6, and 0 raises 11 in ProgressCaption.
    const std::int16_t records = platform::text::CInt(platform::text::Trim(records_number_text));
    // The bar takes the processed count before the at-least-1 rule below, so 0 processed shows a
    // bar at 0 and a summary of "1 of 8".
    report.progress = RunProgress{verified, ProgressCaption(verified, records)};
    if (verified == 0) verified = 1;
  }
  const RunCounters& counts = run.counters;
  AppendFont(
      markup, kLabelColor,
      std::to_string(verified) + " of " + std::to_string(run.mlngLookupTotal) + " verified.");
  AppendFont(markup, kLabelColor, " | ");
  AppendFont(markup, kLabelColor, std::to_string(counts.mlngCountAddressCorrect) + " CORRECT");
  AppendFont(markup, kLabelColor, " | ");
  AppendFont(
      markup, kErrorColor,
      std::to_string(CheckedSum(counts.mlngCountAddressError, counts.mlngCountAddressWarning)) +
          " INCORRECT");
  AppendFont(markup, kLabelColor, " | ");
  AppendFont(markup, kNotRequestedColor,
             std::to_string(counts.mlngCountNoAddress) + " NO US/CA ADDRESS");
  markup += "<br>";
  AppendFont(markup, kLabelColor, "Details: ", /*bold=*/true);
  markup += "<br>";
  // Counters of zero or less are skipped; counters missing from kDetailLines are never printed.
  for (const DetailLine& line : kDetailLines) {
    const std::int32_t count = counts.*line.counter;
    if (count <= 0) continue;
    AppendFont(markup, line.color, std::to_string(count) + std::string(line.text));
    markup += "<br>";
  }
  AppendFont(markup, kLabelColor, std::string(kRuleLength, ':'));
  markup += "<br>";
  return report;
}

}  // namespace pellumar
