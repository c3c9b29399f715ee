#pragma once
// The Address Status Report: the summary of a verification run (who verified, when, how long,
// how many addresses came back correct, incorrect or outside the US and Canada, and how many of
// each address error) as pane markup built from the run counters.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/time/clock.h"
#include "view/state/run_state.h"
#include "view/state/slot_tables.h"

namespace pellumar {

// What the progress bar `PrBarRunnning` and its label `lblPrBarRunnning` show during a batch.
struct RunProgress {
  std::int16_t value = 0;  // the bar's value
  std::string caption;     // the label's caption, " ##.0%"
};

struct AddressStatusReport {
  std::string markup;
  std::optional<RunProgress> progress;  // only during a batch
};

// The progress label's text for `done` of `total`: a blank, the percentage with one decimal
// (halves rounded away from zero, no leading zero) and "%": 3 of 8 give " 37.5%", 0 of 8
// " .0%". Run-time error 11 (division by zero) for a total of 0, error 6 for 0 of 0.
std::string ProgressCaption(std::int32_t done, std::int32_t total);

// The report at the time of `clock` in its zone. The verified count is the processed count during a
// batch (at least 1), else 1; `records_number_text` (the text of `txtRecordsNumber`) is read
// only during a batch, trimmed, as a 16-bit integer. The name held in My Record is escaped for
// the markup converter. Run-time errors, for the caller to handle: 13 for a records number
// that is not a number, 6 for a processed count or records number beyond 16 bits or a sum of
// counters beyond 32 bits, 11 (or 6) for a records number of 0 during a batch.
AddressStatusReport BuildAddressStatusReport(const SlotTables& slots, const RunState& run,
                                             std::string_view records_number_text,
                                             const platform::time::Clock& clock);

}  // namespace pellumar
