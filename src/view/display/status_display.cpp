// Showing a status record: the address verdict and its detail code with the run counters and
// the default address error texts, and the verdict, Last Verified and message panes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/text_helpers.h"
#include "platform/ui/rich_text_box.h"
#include "platform/ui/text_box.h"
#include "view/display/control_display.h"
#include "view/display/html_to_rtf.h"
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

void Count(ControlDisplay& control, Counter counter) {
  if (counter != nullptr && control.run.mblnCountStatistics) ++(control.run.counters.*counter);
}

// Item 1: appends the verdict word to the verdict markup and counts it. Answers whether the
// record failed as a whole.
bool ShowAddressVerdict(ControlDisplay& control, std::string_view code) {
  for (const AddressVerdict& verdict : kAddressVerdicts) {
    if (verdict.code != code) continue;
    control.texts.mstrStatusWordsHtml += " | ";
    AppendFont(control.texts.mstrStatusWordsHtml, verdict.color, verdict.word);
    Count(control, verdict.counter);
    return verdict.code == kMajorErrorCode;
  }
  return false;
}

// Item 2: counts the detail code, gives the slot's address error text its default and marks the
// address boxes.
void ShowAddressDetail(ControlDisplay& control, std::string_view code) {
  for (const AddressDetail& detail : kAddressDetails) {
    if (detail.code != code) continue;
    Count(control, detail.counter);
    std::string& error_text = control.results.mstrAddressErrorString[control.mintSlot];
    if (code == kEmptyAddressCode) {
      error_text = detail.default_text;
      control.results.mstrAddressMessage[control.mintSlot] = detail.default_text;
    } else if (error_text.empty()) {
      error_text = detail.default_text;
    }
    break;
  }
  control.MarkAddressBoxes(code);
}

}  // namespace

void ControlDisplay::ShowPaneMarkup(ui::RichTextBox& Pane, std::string_view Markup) {
  std::string html = texts.mstrHtmlHead;
  html.append(Markup).append(texts.mstrHtmlTail);
  Pane.SetTextRTF(HtmlToRtf(html, false));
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

void ControlDisplay::ShowVerificationStatus(std::int16_t Slot) {
  const std::string& record = panel.StatusRecord(Slot);
  if (record.empty()) return;
  bool major_error = false;
  if (const std::optional<PieceList> items = SplitStatusRecord(record)) {
    const long count = items->UBound();
    major_error = ShowAddressVerdict(*this, items->Item(kItemAddressCode));
    if (count >= kItemAddressDetailCode) {
      const std::string& detail = items->Item(kItemAddressDetailCode);
      if (detail != kMajorErrorCode) ShowAddressDetail(*this, detail);
    }
    ShowRecordResultBoxes(*items);

    SetStatusPane(0, texts.mstrStatusHtml);
    ShowPaneMarkup(panel.rtbStatusType[1], texts.mstrStatusWordsHtml);
    const std::string_view verifier =
        count >= kItemVerifier ? std::string_view(items->Item(kItemVerifier)) : "_";
    AppendFont(texts.mstrLastVerifiedHtml, kLabelColor,
               " Last Verified on " + EscapeMarkup(panel.txtStatusDate.Text()) + ".  " +
                   EscapeMarkup(verifier) + ".");
    ShowPaneMarkup(panel.rtbStatusType[0], texts.mstrLastVerifiedHtml);
  }
  ShowAddressCorrections(major_error);
  RefreshResultBoxes();
}

}  // namespace pellumar
