// The result boxes from a status record's items 10 to 36: time-zone and gender words, the hour
// offset between My Record's time zone and the contact's, and the phone results that disagree
// with their address counterparts marked.

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "common/text_helpers.h"
#include "platform/ui/controls/rich_text_box.h"
#include "platform/ui/controls/text_box.h"
#include "view/display/control_display.h"
#include "view/display/control_helpers.h"
#include "view/display/data_report.h"
#include "view/display/status_record.h"
#include "view/display/verify_form.h"
#include "view/state/contact_box_table.h"
#include "view/state/result_box_table.h"
#include "view/state/status_items.h"
#include "view/state/status_words.h"

namespace pellumar {
namespace {

namespace ui = platform::ui;
using Names = std::pair<std::string_view, std::string_view>;

constexpr Names kTimeZoneNames[] = {
    {"04", "Atlantic"}, {"4", "Atlantic"}, {"05", "Eastern"},         {"5", "Eastern"},
    {"06", "Central"},  {"6", "Central"},  {"07", "Mountain"},        {"7", "Mountain"},
    {"08", "Pacific"},  {"8", "Pacific"},  {"09", "Alaska"},          {"9", "Alaska"},
    {"10", "Hawaii"},   {"11", "Samoa"},   {"13", "Marshall Island"}, {"14", "Guam"},
    {"15", "Palau"},
};

constexpr Names kGenderWords[] = {
    {"F", "Female"},
    {"M", "Male"},
    {"N", "Neutral (Name could be Male or Female)"},
    {"U", "Unknown"},
};

// The word `table` gives `code` (exact comparison), or the code itself.
template <std::size_t N>
std::string_view WordOf(const Names (&table)[N], std::string_view code) {
  for (const auto& [key, word] : table) {
    if (key == code) return word;
  }
  return code;
}

// A time-zone code as a whole number; none for a code that is not one (a record edited by
// hand), which then gives no time offset.
std::optional<int> ZoneNumber(std::string_view code) {
  int number = 0;
  const auto [end, error] = std::from_chars(code.data(), code.data() + code.size(), number);
  if (error != std::errc() || end != code.data() + code.size()) return std::nullopt;
  return number;
}

// The look of a phone result that disagrees with its address counterpart.
constexpr ui::draw::Color kPhoneMarkBackColor = 0xB0EEF7;
constexpr ui::draw::Color kPhoneMarkForeColor = 0x000080;

// When a shown phone result is marked, compared with the text of its counterpart box.
enum class PhoneMark {
  kNever,
  kDistance,    // any distance but "_", "0" and "9999"
  kDiffers,     // a value that differs from the counterpart
  kBothDiffer,  // a value that differs from a counterpart that is a value too
  kCountry,     // address verification on, and a value that differs from a shown country
};

// The box a phone result is compared with: a result or a contact box, or none.
using Counterpart = std::variant<std::monostate, ResultBox, ContactBox>;

// A phone item of the record (shown in its box of kItemBoxes): whether it needs address
// verification on, how it is compared and with which box.
struct PhoneItem {
  StatusItem item;
  bool needs_address;
  PhoneMark mark;
  Counterpart counterpart;
};

constexpr PhoneItem kPhoneItems[] = {
    {kItemPhoneDistance, false, PhoneMark::kDistance, {}},
    {kItemPhoneAreaCodeOfZip, false, PhoneMark::kNever, {}},
    {kItemPhoneNewAreaCode, false, PhoneMark::kDiffers, ResultBox::kAreaCodeOfZip},
    {kItemPhoneTimeZoneCode, false, PhoneMark::kBothDiffer, ResultBox::kTimeZone},
    {kItemPhoneLatitude, true, PhoneMark::kBothDiffer, ResultBox::kAddressLatitude},
    {kItemPhoneLongitude, true, PhoneMark::kBothDiffer, ResultBox::kAddressLongitude},
    {kItemPhoneMsa, true, PhoneMark::kDiffers, ResultBox::kAddressMsa},
    {kItemPhonePmsa, true, PhoneMark::kDiffers, ResultBox::kAddressPmsa},
    {kItemPhoneCity, true, PhoneMark::kDiffers, ContactBox::kCity},
    {kItemPhoneCounty, true, PhoneMark::kBothDiffer, ResultBox::kAddressCountyNameFIPS},
    {kItemPhoneState, true, PhoneMark::kDiffers, ContactBox::kState},
    {kItemPhoneCountry, false, PhoneMark::kCountry, ContactBox::kCountry},
};

// The text element `index` of the counterpart box shows; empty for none.
std::string_view CounterpartText(const Panel& panel, const Counterpart& counterpart, int index) {
  return std::visit(
      [&](auto box) -> std::string_view {
        if constexpr (std::is_same_v<decltype(box), std::monostate>) {
          return {};
        } else {
          return panel.Box(box)[index].Text();
        }
      },
      counterpart);
}

bool Marked(PhoneMark mark, std::string_view value, std::string_view counterpart,
            bool address_verify) {
  switch (mark) {
    case PhoneMark::kNever: return false;
    case PhoneMark::kDistance: return value != kNoValue && value != "0" && value != "9999";
    case PhoneMark::kDiffers: return value != kNoValue && value != counterpart;
    case PhoneMark::kBothDiffer:
      return value != kNoValue && counterpart != kNoValue && value != counterpart;
    case PhoneMark::kCountry:
      return address_verify && value != kNoValue && !counterpart.empty() && value != counterpart;
  }
  return false;
}

}  // namespace

void ControlDisplay::ShowRecordResultBoxes(const PieceList& Items) {
  const long count = Items.UBound();
  const auto box = [this](ResultBox result_box) -> ui::TextBox& {
    return panel.Box(result_box)[state_.mintPanel];
  };
  const VerifyChecks checks = ReadVerifyChecks(panel);

  if (count >= kItemDate) panel.txtStatusDate.SetText(Items.Item(kItemDate));

  // Items 11 to 23, the time-zone code among them, with address verification on.
  if (checks.chkAddressVerify) {
    for (const ItemBox& item : kItemBoxes) {
      if (item.item > kItemCensusBlock || count < item.item) break;
      const std::string& text = Items.Item(item.item);
      ui::TextBox& shown = box(item.box);
      shown.SetText(text);
      if (item.item == kItemTimeZoneCode && text != kNoValue) {
        state_.slots.mstrSlotTimeZoneCode[state_.mintTheme] = text;
        const std::string& my_record_code = state_.slots.mstrSlotTimeZoneCode[kMyRecordSlot];
        if (!my_record_code.empty()) {
          const std::optional<int> base = ZoneNumber(my_record_code);
          const std::optional<int> zone = ZoneNumber(text);
          if (base && zone) {
            state_.texts.mstrTimeOffset = std::to_string(std::int64_t{*base} - *zone);
          }
        }
        shown.SetText(WordOf(kTimeZoneNames, text));
      }
    }
  }

  if (checks.chkNameVerify && count >= kItemGender) {
    box(BoxOfItem(kItemGender)).SetText(WordOf(kGenderWords, Items.Item(kItemGender)));
  }

  if (!checks.chkPhoneVerify || IsNotRequested(state_.words, VerifyKind::kPhone)) return;
  for (const PhoneItem& item : kPhoneItems) {
    if (count < item.item || (item.needs_address && !checks.chkAddressVerify)) continue;
    ui::TextBox& result = box(BoxOfItem(item.item));
    const std::string& value = Items.Item(item.item);
    result.SetText(item.item == kItemPhoneTimeZoneCode ? WordOf(kTimeZoneNames, value) : value);
    const std::string_view counterpart = CounterpartText(panel, item.counterpart, state_.mintPanel);
    if (!Marked(item.mark, result.Text(), counterpart, checks.chkAddressVerify)) continue;
    result.SetBackColor(kPhoneMarkBackColor);
    result.SetForeColor(kPhoneMarkForeColor);
    SetFontBold(result, false);
    auto& phone = panel.rtbCF_Phone[state_.mintPanel];
    if (phone.BackColor() != kPhoneErrorBackColor) phone.SetBackColor(kPhoneMarkBackColor);
  }
}

}  // namespace pellumar
