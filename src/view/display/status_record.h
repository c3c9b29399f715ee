#pragma once
// The status record: the one-line summary of one verification of an address slot, 36 items
// joined by "|" (none before the first or after the last), no item empty ("_" marks a missing
// value) and none holding "|". Built after every accepted answer; split again for display.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "common/text_helpers.h"
#include "platform/time/calendar.h"
#include "platform/time/clock.h"
#include "view/state/result_box_table.h"
#include "view/state/result_tables.h"
#include "view/state/slot_tables.h"
#include "view/state/status_items.h"
#include "view/state/status_words.h"
#include "view/state/verify_checks.h"

namespace pellumar {

// The texts of the result boxes (element `mintPanel`), by box. The record reads the boxes that
// show its items (kItemBoxes); BuildStatusRecord fills the joined ones: carrier route, county,
// time zone and phone county.
class ResultBoxTexts {
 public:
  std::string& operator[](ResultBox box) { return texts_[static_cast<std::size_t>(box)]; }
  const std::string& operator[](ResultBox box) const {
    return texts_[static_cast<std::size_t>(box)];
  }

 private:
  std::array<std::string, kResultBoxes.size()> texts_;
};

// The record's date form of `date`: "mm-dd-yyyy".
std::string StatusRecordDate(const platform::time::CalendarTime& date);

// Builds the status record of `slot` from the classified answer, in this order:
// - the four codes of `words`: an empty one becomes "_"; with no verification check on they
//   become "A#", "N#", "P#" and "G#";
// - the detail codes (address error, name status, phone error, geocode status code of the
//   slot) trimmed, "_" when empty, "!" when their kind's code is the not-requested one;
// - the joined boxes of `boxes`: with address verification on, the carrier route box (route,
//   then "-" and the delivery point code, then the check digit, each when present, with
//   `customer_id` masked in what the joining makes), the county
//   box (the county name) and the time-zone box (name, then " (code)" when there is a code),
//   each only when its first value is present; with phone verification on, a phone verdict
//   other than "NO_PHONE_REQUESTED", and the shown phone's county name and FIPS code both other
//   than "_" and the name present, the phone county box (the phone county name);
// - the slot's time-zone code, gender and shown phone time-zone code become "_" when empty;
// - the 36 items: codes, detail codes, My Record's name, today's date in `clock`'s zone, then
//   the text of each item's box (kItemBoxes) but for the time-zone code, the gender and the
//   phone time-zone code, which are the tables' above. An empty item is written "_" and a "|"
//   inside an item becomes "/", so the record always splits back into 36 items.
// Run-time error 9 for a slot outside 0-3.
std::string BuildStatusRecord(const SlotTables& slots, ResultTables& results, StatusWords& words,
                              ResultBoxTexts& boxes, int slot, VerifyChecks checks,
                              std::string_view customer_id, const platform::time::Clock& clock);

// What the status-record box of a slot holds after an answer that cannot be parsed: the
// one-item form with the address code "AE".
inline constexpr std::string_view kUnparsableAnswerStatus = "AE|";

// Whether the text of a status-record box is the record of a verification, to be stored: not one
// of the passing texts the box holds while a request is prepared, pending or failed (empty, a
// progress or failure message without "|", or kUnparsableAnswerStatus).
bool IsVerificationRecord(std::string_view box_text);

// The longest status record: it is split whole, with a separator appended.
inline constexpr std::size_t kLongestStatusRecord = kLongestSplitText - 1;

// The items of a status-record text, numbered from 1 (items beyond UBound() are absent); none
// when the text holds no "|" (it is empty, or a passing message rather than a record). Empty
// pieces are dropped, as Splitter drops them. Run-time error 6 for a text of 32767 characters
// or more.
std::optional<PieceList> SplitStatusRecord(std::string_view text);

}  // namespace pellumar
