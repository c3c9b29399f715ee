#pragma once
// A verification run or batch: where it stands, its numbers and the counters of its shown
// records.

#include <cstdint>
#include <string>

#include "view/state/run_cursor.h"

namespace pellumar {

// Counters of the shown records of a run, by address code or address error code; zeroed when a
// run starts, kept after it ends.
struct RunCounters {
  std::int32_t mlngCountNoAddress = 0;          // "A#"
  std::int32_t mlngCountAddressError = 0;       // "AE"
  std::int32_t mlngCountAddressWarning = 0;     // "AW"
  std::int32_t mlngCountAddressCorrect = 0;     // "AC"
  std::int32_t mlngCountNoError = 0;            // error code "_"
  std::int32_t mlngCountNotRequested = 0;       // "!"
  std::int32_t mlngCountMultipleMatches = 0;    // "M"
  std::int32_t mlngCountNoCityData = 0;         // "N"
  std::int32_t mlngCountOutOfRange = 0;         // "R"
  std::int32_t mlngCountComponentMismatch = 0;  // "T"
  std::int32_t mlngCountUnknownStreet = 0;      // "U"
  std::int32_t mlngCountUndeliverable = 0;      // "X"
  std::int32_t mlngCountInvalidZip = 0;         // "Z"
  std::int32_t mlngCountCanadian = 0;           // "C"
  std::int32_t mlngCountEmptyAddress = 0;       // "#" (not printed)
};

struct RunState {
  RunState() = default;
  // A run standing at `cursor`, as a pure reader of the run sees it.
  explicit RunState(const RunCursor& cursor) : cursor_(cursor) {}

  // Where the run stands; moved only by Advance.
  const RunCursor& Cursor() const { return cursor_; }
  // Moves the cursor on `event`.
  void Advance(RunEvent event) { cursor_ = NextRunCursor(cursor_, event); }

  bool mblnProgressShown = false;      // the progress frame is shown
  std::int32_t mlngRecordsNumber = 0;  // contacts the run covers
  std::int32_t mlngLookupTotal = 0;    // contacts in the lookup when the run started
  std::int32_t mlngPosition = 0;       // position of the current contact after a response
  std::string mstrRequestContactID;    // ACT!'s record identifier of the contact last sent
  std::string mstrProcessingTime;      // " .Processing time: " and the run's elapsed time
  RunCounters counters;

 private:
  RunCursor cursor_;
};

}  // namespace pellumar
