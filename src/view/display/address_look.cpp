// The look of each address type: colours of the boxes, labels and frames, the frame captions,
// and the label captions and box tool-tips taken from the form structure.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/rich_text_box.h"
#include "platform/ui/text_box.h"
#include "view/display/control_display.h"
#include "view/display/control_helpers.h"
#include "view/display/result_reset.h"
#include "view/state/result_box_table.h"
#include "view/state/structure_parts.h"

namespace pellumar {
namespace {

namespace ui = platform::ui;

constexpr std::string_view kPhoneBox = "rtbCF_Phone";

// The contact boxes and their labels, pairwise; the company box belongs to no group.
constexpr std::array<std::string_view, 6> kContactBoxes{
    "txtCF_Name", "txtCF_Address1", "txtCF_City", "txtCF_State", "txtCF_Zip", "txtCF_Country"};
constexpr std::array<std::string_view, 6> kContactLabels{
    "lblCF_Name", "lblCF_Address1", "lblCF_City", "lblCF_State", "lblCF_Zip", "lblCF_Country"};

// The one result label whose text colour follows the address type.
constexpr ResultBox kColoredLabel = ResultBox::kAddressLatitude;

// The phone frames' labels that name no result box: the phone's and the miles after the distance.
constexpr std::array<std::string_view, 2> kPhoneLabels{"lblCF_Phone", "lblPhDistance1"};

// A contact box's structure part, the label that takes its caption and the box that takes its
// tool-tip; the result boxes' come from the result-box table.
struct PartControls {
  StructurePart part;
  std::string_view label;
  std::string_view box;
};

constexpr std::array<PartControls, 8> kContactParts{{
    {kPartName, "lblCF_Name", "txtCF_Name"},
    {kPartOrganization, "lblCF_Company", "txtCF_Company"},
    {kPartStreet, "lblCF_Address1", "txtCF_Address1"},
    {kPartCity, "lblCF_City", "txtCF_City"},
    {kPartState, "lblCF_State", "txtCF_State"},
    {kPartZip, "lblCF_Zip", "txtCF_Zip"},
    {kPartCountry, "lblCF_Country", "txtCF_Country"},
    {kPartPhone, "lblCF_Phone", kPhoneBox},
}};

// Calls `visit(part, label, box)` for every control with a structure part: the contact boxes,
// then the result boxes.
template <typename Visit>
void ForEachPart(Visit&& visit) {
  for (const PartControls& contact : kContactParts) visit(contact.part, contact.label, contact.box);
  for (const ResultBoxRow& row : kResultBoxes) {
    if (row.part != kNoStructurePart) visit(row.part, row.label, row.name);
  }
}

// A contact box in the plain colours of address type `theme`, not bold.
void ShowPlainContactBox(ui::TextBox& box, const Look& look, int theme) {
  box.SetBackColor(look.mlngBoxBackColor[theme]);
  box.SetForeColor(look.mlngBoxForeColor[theme]);
  SetFontBold(box, false);
}

// The phone box on the plain back colour, its number black and not bold.
void ShowPlainPhone(ui::RichTextBox& phone, const ControlTexts& texts) {
  phone.SetBackColor(kResetBackColor);
  SetFontBold(phone, false);
  phone.SetTextRTF(PlainPaneRtf(texts, phone.Text()));
}

}  // namespace

void ControlDisplay::ApplyFieldColors(std::int16_t Theme) {
  const ui::draw::Color address_back = look.mlngAddressBackColor[Theme];
  const ui::draw::Color address_fore = look.mlngAddressForeColor[Theme];
  const ui::draw::Color phone_back = look.mlngPhoneBackColor[Theme];
  for (std::string_view name : kContactBoxes) {
    ShowPlainContactBox(Form().Get<ui::TextBox>(name, mintPanel), look, Theme);
  }
  ShowPlainPhone(Form().Get<ui::RichTextBox>(kPhoneBox, mintPanel), texts);
  for (const ResultBoxRow& row : kResultBoxes) {
    if (row.look == LookGroup::kNone) continue;
    auto& box = Form().Get<ui::TextBox>(row.name, mintPanel);
    if (row.look == LookGroup::kPhone) {
      box.SetBackColor(phone_back);
    } else {
      box.SetBackColor(address_back);
      box.SetForeColor(address_fore);
    }
  }
}

void ControlDisplay::ApplyAddressTypeTheme(std::int16_t Theme) {
  const ui::draw::Color address_back = look.mlngAddressBackColor[Theme];
  const ui::draw::Color address_fore = look.mlngAddressForeColor[Theme];
  const ui::draw::Color phone_back = look.mlngPhoneBackColor[Theme];
  const ui::draw::Color phone_fore = look.mlngPhoneForeColor[Theme];
  // The frame element `mintPanel`, or the single frame without a caption table.
  const auto theme_frame = [&](std::string_view name, const std::string* caption,
                               ui::draw::Color back, ui::draw::Color fore) {
    auto& frame = Form().Get<ui::Frame>(name, caption ? mintPanel : -1);
    if (caption) frame.SetCaption(*caption);
    frame.SetBackColor(back);
    frame.SetForeColor(fore);
  };

  theme_frame("FrAddress", &look.mstrAddressFrameCaption[Theme], address_back, address_fore);
  theme_frame("FrAddressRelated", &look.mstrAddressRelatedFrameCaption[Theme], address_back,
              address_fore);
  theme_frame("FrPhone", &look.mstrPhoneFrameCaption[Theme], phone_back, phone_fore);
  theme_frame("FrAreaCode", nullptr, phone_back, phone_fore);
  theme_frame("FrPhoneRelated", &look.mstrPhoneRelatedFrameCaption[Theme], phone_back, phone_fore);
  for (std::size_t i = 0; i < kContactBoxes.size(); ++i) {
    Form().Get<ui::Label>(kContactLabels[i], mintPanel).SetBackColor(address_back);
    ShowPlainContactBox(Form().Get<ui::TextBox>(kContactBoxes[i], mintPanel), look, Theme);
  }
  ShowPlainPhone(Form().Get<ui::RichTextBox>(kPhoneBox, mintPanel), texts);
  for (std::string_view name : kPhoneLabels) {
    Form().Get<ui::Label>(name, mintPanel).SetBackColor(phone_back);
  }
  for (const ResultBoxRow& row : kResultBoxes) {
    if (row.look == LookGroup::kNone) continue;
    const bool address = row.look == LookGroup::kAddress;
    if (!row.label.empty()) {
      auto& label = Form().Get<ui::Label>(row.label, mintPanel);
      label.SetBackColor(address ? address_back : phone_back);
      if (row.box == kColoredLabel) label.SetForeColor(address_fore);
    }
    auto& box = Form().Get<ui::TextBox>(row.name, mintPanel);
    box.SetBackColor(address ? address_back : phone_back);
    if (address) box.SetForeColor(address_fore);
  }
}

void ControlDisplay::ApplyLabelCaptions(std::int16_t Theme) {
  CheckedSlot(Theme);
  ForEachPart([&](StructurePart part, std::string_view label, std::string_view) {
    if (!label.empty()) {
      Form().Get<ui::Label>(label, mintPanel).SetCaption(look.mstrPartCaption[part][Theme]);
    }
  });
}

void ControlDisplay::ApplyFieldToolTips(std::int16_t Theme) {
  CheckedSlot(Theme);
  ForEachPart([&](StructurePart part, std::string_view, std::string_view box) {
    Form().Get<ui::Control>(box, mintPanel).SetToolTipText(look.mstrPartToolTip[part][Theme]);
  });
}

}  // namespace pellumar
