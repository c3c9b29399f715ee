// Showing a status record: the address verdict and its detail code with the run counters and
// the default address error texts, and the verdict, Last Verified and message panes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/text_helpers.h"
#include "platform/ui/controls/rich_text_box.h"
#include "platform/ui/controls/text_box.h"
#include "view/display/control_display.h"
#include "view/display/pane_markup.h"
#include "view/display/status_record.h"

namespace pellumar {
namespace {

namespace ui = platform::ui;

using Counter = std::int32_t RunCounters::*;

// What an address code (item 1) shows and counts.
struct AddressVerdict {
  std::string_view code;
  std::string_view word;
  std::string_view color;
  Counter counter;  // none for a record that failed as a whole
};

constexpr std::string_view kMajorErrorCode = "##";

constexpr AddressVerdict kAddressVerdicts[] = {
    {kMajorErrorCode, "MAJOR ERROR", kErrorColor, nullptr},
    {"A#", "NO_ADDRESS_REQUESTED", kNotRequestedColor, &RunCounters::mlngCountNoAddress},
    {"AE", "ADDRESS_ERROR", kErrorColor, &RunCounters::mlngCountAddressError},
    {"AW", "ADDRESS_WARNING", kWarningColor, &RunCounters::mlngCountAddressWarning},
    {"AC", "ADDRESS_CORRECT", kPlainColor, &RunCounters::mlngCountAddressCorrect},
};

// What an address detail code (item 2) counts, and the address error text that stands in for
// an empty one (none: the text stays as it is).
struct AddressDetail {
  std::string_view code;
  Counter counter;
  std::string_view default_text;
};

// Empty address fields: its text replaces any other and is also the address message.
constexpr std::string_view kEmptyAddressCode = "#";

constexpr AddressDetail kAddressDetails[] = {
    {"_", &RunCounters::mlngCountNoError, "No Error."},
    {"!", &RunCounters::mlngCountNotRequested, {}},
    {"M", &RunCounters::mlngCountMultipleMatches, "Multiple Matches"},
    {"N", &RunCounters::mlngCountNoCityData, "No Data Available For City"},
    {"R", &RunCounters::mlngCountOutOfRange, "Address out of range"},
    {"T", &RunCounters::mlngCountComponentMismatch, "Component Mismatch"},
    {"U", &RunCounters::mlngCountUnknownStreet, "Unknown Street"},
    {"X", &RunCounters::mlngCountUndeliverable, "Undeliverable Address"},
    {"Z", &RunCounters::mlngCountInvalidZip, "Invalid ZIP Code."},
    {"C", &RunCounters::mlngCountCanadian, "Canadian ZIP Code. "},
    {kEmptyAddressCode, &RunCounters::mlngCountEmptyAddress, "Empty address fields."},
};

// Adds one to `counter` of a Verify run under way while `count` holds.
void Count(RunState& run, bool count, Counter counter) {
  if (counter != nullptr && count && run.Cursor().verify_run) ++(run.counters.*counter);
}

// Item 1: appends the verdict word to `words_markup` and counts it. Answers whether the record
// failed as a whole.
bool ShowAddressVerdict(RunState& run, bool count, std::string_view code,
                        std::string& words_markup) {
  for (const AddressVerdict& verdict : kAddressVerdicts) {
    if (verdict.code != code) continue;
    words_markup += " | ";
    AppendFont(words_markup, verdict.color, verdict.word);
    Count(run, count, verdict.counter);
    return verdict.code == kMajorErrorCode;
  }
  return false;
}

// Item 2: counts the detail code and gives the slot's address error text its default.
void CountAddressDetail(ControlState& state, bool count, std::string_view code) {
  for (const AddressDetail& detail : kAddressDetails) {
    if (detail.code != code) continue;
    Count(state.run, count, detail.counter);
    std::string& error_text = state.results.mstrAddressErrorString[state.mintSlot];
    if (code == kEmptyAddressCode) {
      error_text = detail.default_text;
      state.results.mstrAddressMessage[state.mintSlot] = detail.default_text;
    } else if (error_text.empty()) {
      error_text = detail.default_text;
    }
    break;
  }
}

}  // namespace

void ControlDisplay::ShowPaneMarkup(ui::RichTextBox& Pane, std::string_view Markup) {
  std::string html = state_.texts.mstrHtmlHead;
  html.append(Markup).append(state_.texts.mstrHtmlTail);
  documents_.Show(Pane, html);
  Pane.Refresh();
}

void ControlDisplay::SetStatusPane(std::int16_t Index, std::string_view Markup) {
  ShowPaneMarkup(panel.rtbStatus[Index], Markup);
}

void ControlDisplay::ClearSummaryPane() {
  std::string empty_pane;
  AppendFont(empty_pane, kPlainColor, "");
  SetStatusPane(kSummaryPane, empty_pane);
}

void ControlDisplay::ShowVerificationStatus(std::int16_t Slot, bool CountStatistics) {
  std::string address_section;
  ShowVerificationStatus(Slot, CountStatistics, address_section);
}

void ControlDisplay::ShowVerificationStatus(std::int16_t Slot, bool CountStatistics,
                                            std::string& report) {
  const std::string& record = panel.StatusRecord(Slot);
  if (record.empty()) return;
  bool major_error = false;
  if (const std::optional<PieceList> items = SplitStatusRecord(record)) {
    const long count = items->UBound();
    std::string words_markup;
    major_error = ShowAddressVerdict(state_.run, CountStatistics, items->Item(kItemAddressCode),
                                     words_markup);
    if (count >= kItemAddressDetailCode) {
      const std::string& detail = items->Item(kItemAddressDetailCode);
      if (detail != kMajorErrorCode) {
        CountAddressDetail(state_, CountStatistics, detail);
        MarkAddressBoxes(detail);
      }
    }
    ShowRecordResultBoxes(*items);

    SetStatusPane(kMessagePane, "");
    ShowPaneMarkup(panel.rtbStatusType[1], words_markup);
    const std::string_view verifier =
        count >= kItemVerifier ? std::string_view(items->Item(kItemVerifier)) : "_";
    std::string last_verified_markup;
    AppendFont(last_verified_markup, kLabelColor,
               " Last Verified on " + EscapeMarkup(panel.txtStatusDate.Text()) + ".  " +
                   EscapeMarkup(verifier) + ".");
    ShowPaneMarkup(panel.rtbStatusType[0], last_verified_markup);
  }
  ShowAddressCorrections(major_error, report);
  RefreshResultBoxes();
}

}  // namespace pellumar
