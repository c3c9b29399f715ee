#pragma once
// The detailed data report: every value the service returned, grouped by verification kind,
// as pane markup, and the phone box's look that goes with it.
//
// A report line is "<br>", the label in dark green, then the value in the builder's colour;
// a section header is "<br>" and the header text in bold dark green.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/draw/color.h"
#include "view/state/result_tables.h"
#include "view/state/status_words.h"
#include "view/state/verify_checks.h"

namespace pellumar {

// The most characters of a value a report line takes: the size of the ACT! fields the control's
// data go into, far above any value the service returns.
inline constexpr std::size_t kMaxReportValue = 254;

// The line builders. Each appends one line for `Label` and `Value` to `report` and answers it;
// when `Value` is "_", empty or only blanks it appends nothing and answers the empty text. The
// value keeps its blanks; "&", "<" and ">" in it are escaped for the markup converter. A value
// longer than kMaxReportValue is cut there, "..." showing the cut.
// Info: value in "#3333CC". Error and Alert: "#FF0000". Note: "#993300". Bold: "#003300" bold.
std::string AppendReportInfo(std::string& report, std::string_view Label, std::string_view Value);
std::string AppendReportError(std::string& report, std::string_view Label, std::string_view Value);
std::string AppendReportNote(std::string& report, std::string_view Label, std::string_view Value);
std::string AppendReportAlert(std::string& report, std::string_view Label, std::string_view Value);
std::string AppendReportBold(std::string& report, std::string_view Label, std::string_view Value);

// Appends the sections "A02-Carrier Route:" to "G0S-GeoCoder Data STATUS:" (address
// verification on), "P01-Phone Data:" and "P0S-Phone Data STATUS:" (phone verification on) and
// "N01-Name Data:" (name verification on) for `slot`. A written section always has its header;
// the status lines of a kind go through the builder of its code (error, warning, correct) and
// are left out for any other code. `gender_text` is the text shown in `txtGender`.
// Run-time error 9 for a slot outside 0-3.
void AppendReportSections(std::string& report, const ResultTables& results,
                          const StatusWords& words, int slot, VerifyChecks checks,
                          std::string_view gender_text);

// The phone box's back colour for a phone error.
inline constexpr platform::ui::draw::Color kPhoneErrorBackColor = 0x4250FD;

// What the phone box `rtbCF_Phone` shows after a verification with phone verification on.
struct PhoneBoxLook {
  std::string markup;  // its rich text is HtmlToRtf of head, this and tail, without footer
  std::optional<platform::ui::draw::Color> back_color;  // set only for a phone error
};

// The phone box's look, from the box's current plain text `shown_text`: for the code "PE" the
// text in white bold on kPhoneErrorBackColor; an empty text stays empty; a number entered with
// an area code stays as entered; otherwise the number rebuilt from the shown phone result as
// the new area code (bold when it differs from the area code) or, without one, the area code,
// then "-", prefix, "-", suffix. A number the result has no area code, prefix or suffix for
// stays as entered.
// Run-time error 9 for a slot outside 0-3.
PhoneBoxLook PhoneBoxMarkup(const ResultTables& results, const StatusWords& words, int slot,
                            std::string_view shown_text);

}  // namespace pellumar
