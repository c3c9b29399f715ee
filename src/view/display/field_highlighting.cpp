// The address boxes after a verification: marks by the address detail code, and the returned
// address written into the boxes that differ, with the report's address section.

#include <optional>
#include <string>
#include <string_view>

#include "platform/text/strings.h"
#include "platform/ui/controls/text_box.h"
#include "view/display/control_display.h"
#include "view/display/control_helpers.h"
#include "view/display/data_report.h"
#include "view/display/pane_markup.h"
#include "view/display/result_reset.h"
#include "view/display/verify_form.h"
#include "view/state/contact_box_table.h"

namespace pellumar {
namespace {

namespace ui = platform::ui;
using platform::text::Trim;

constexpr ui::draw::Color kErrorMarkBackColor = 0x4250FD;
constexpr ui::draw::Color kErrorMarkForeColor = ui::draw::kWhite;

// Address detail codes and the box each marks; none: the whole address.
struct AddressMark {
  std::string_view codes;  // one-character codes
  std::optional<ContactBox> box;
};

constexpr AddressMark kAddressMarks[] = {
    {"MX#", std::nullopt},
    {"N", ContactBox::kCity},
    {"RTU", ContactBox::kAddress1},
    {"Z", ContactBox::kZip},
};

constexpr std::string_view kNotRequestedCode = "!";

using ReportBuilder = std::string (*)(std::string&, std::string_view, std::string_view);

// The contact boxes whose returned values replace the box's text, in the order the report's
// address section lists them before the ZIP, and how a corrected value is reported.
struct CorrectedBox {
  ContactBox box;
  ReportBuilder changed;
};

constexpr CorrectedBox kCorrectedBoxes[] = {
    {ContactBox::kAddress1, AppendReportBold},
    {ContactBox::kCity, AppendReportBold},
    {ContactBox::kCompany, AppendReportAlert},
    {ContactBox::kState, AppendReportBold},
};

// The report's label of a contact box's returned value: its answer element's tag and "=".
std::string ReportLabel(ContactBox box) { return std::string(RowOf(box).request.tag) + "="; }

// A returned value as compared with a box: trimmed, and empty when the service sent nothing or
// only a blank (stored as the no-value mark "_"), so that the mark never replaces a contact's
// value.
std::string_view ReturnedValue(std::string_view value) {
  const std::string_view trimmed = Trim(value);
  return trimmed == "_" ? std::string_view{} : trimmed;
}

// Compares the returned `value` with `box`: a differing one replaces the box's text in bold and
// is reported through `changed`, an equal one is reported as information. No value, no line.
void CorrectBox(std::string& report, ui::TextBox& box, std::string_view label,
                std::string_view value, ReportBuilder changed) {
  if (value.empty()) return;
  if (value != box.Text()) {
    box.SetText(value);
    SetFontBold(box, true);
    changed(report, label, value);
  } else {
    AppendReportInfo(report, label, value);
  }
}

// The text without a dash the request preparation appended: a first dash that is its last
// character.
std::string WithoutAppendedDash(std::string text) {
  if (const std::size_t dash = text.find('-');
      dash != std::string::npos && dash + 1 == text.size()) {
    text.pop_back();
  }
  return text;
}

// The ZIP Code and Plus4 (trimmed, empty when none was returned) against the ZIP box, which may
// hold "ZIP", "ZIP-" or "ZIP-Plus4". A dash the request preparation appended goes again, also
// when the answer only echoes the ZIP as sent.
void CorrectZip(std::string& report, ui::TextBox& box, std::string_view zip,
                std::string_view plus4) {
  const std::string label = ReportLabel(ContactBox::kZip);
  const std::string sent = box.Text();
  std::string shown = WithoutAppendedDash(sent);
  if (shown != sent) box.SetText(shown);
  if (zip == sent) {
    SetFontBold(box, false);
    AppendReportInfo(report, label, zip);
    return;
  }
  if (zip.empty()) return;
  const std::size_t dash = shown.find('-');
  std::string zip_part = shown.substr(0, dash);
  std::string plus4_part = dash == std::string::npos ? std::string() : shown.substr(dash + 1);
  // A missing part always counts as corrected: the blank keeps it from equalling a value.
  if (zip_part.empty()) zip_part = std::string(zip) + " ";
  if (plus4_part.empty()) plus4_part = std::string(plus4) + " ";

  const std::string_view trimmed_zip = Trim(zip);
  if (trimmed_zip != zip_part) {
    box.SetText(trimmed_zip);
    SetFontBold(box, true);
    AppendReportBold(report, label, trimmed_zip);
  } else {
    AppendReportInfo(report, label, trimmed_zip);
  }
  if (plus4.empty()) return;
  if (plus4 != plus4_part) {
    box.SetText(std::string(zip) + "-" + std::string(plus4));
    SetFontBold(box, true);
    AppendReportBold(report, "Plus4=", plus4);
  } else {
    AppendReportInfo(report, "Plus4=", plus4);
  }
}

}  // namespace

void ControlDisplay::MarkAddressBoxes(std::string_view Code) {
  if (Code == kNotRequestedCode) {
    SetAddressBackColor(kResetBackColor);
    SetAddressForeColor(ui::draw::kBlack);
    SetAddressFontBold(false);
    return;
  }
  if (Code.size() != 1) return;
  for (const AddressMark& mark : kAddressMarks) {
    if (mark.codes.find(Code.front()) == std::string_view::npos) continue;
    if (!mark.box) {
      SetAddressBackColor(kErrorMarkBackColor);
      SetAddressForeColor(kErrorMarkForeColor);
      SetAddressFontBold(false);
    } else {
      auto& box = panel.Box(*mark.box)[state_.mintPanel];
      box.SetBackColor(kErrorMarkBackColor);
      box.SetForeColor(kErrorMarkForeColor);
      SetFontBold(box, true);
    }
    return;
  }
}

void ControlDisplay::ShowAddressCorrections(bool MajorError, std::string& report) {
  if (!ReadVerifyChecks(panel).chkAddressVerify) return;
  const int slot = state_.mintSlot;
  if (MajorError) {
    AppendReportAlert(report, "MAJOR_ERROR=", state_.results.mstrAddressErrorString[slot]);
  }
  report += "<br>";
  AppendFont(report, kLabelColor, "A01-Address:", /*bold=*/true);

  if (const std::string_view street = WithoutNoValueMark(state_.results.mstrAddress[slot]);
      !street.empty()) {
    std::string& sent = state_.results.mstrRequestAddress[slot];
    sent = street;
    sent += ' ';
    sent += WithoutNoValueMark(state_.results.mstrSuite[slot]);
  }
  const auto box = [this](ContactBox contact_box) -> ui::TextBox& {
    return panel.Box(contact_box)[state_.mintPanel];
  };
  // The returned values stand in the request tables, the street with its suite put there above.
  const auto returned = [&](ContactBox contact_box) -> const std::string& {
    return (state_.results.*RowOf(contact_box).request.table)[slot];
  };
  for (const CorrectedBox& corrected : kCorrectedBoxes) {
    CorrectBox(report, box(corrected.box), ReportLabel(corrected.box),
               ReturnedValue(returned(corrected.box)), corrected.changed);
  }
  CorrectZip(report, box(ContactBox::kZip), WithoutNoValueMark(returned(ContactBox::kZip)),
             ReturnedValue(state_.results.mstrPlus4[slot]));
}

}  // namespace pellumar
