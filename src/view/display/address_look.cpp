// The look of each address type: colours of the boxes, labels and frames, the frame captions,
// and the label captions and box tool-tips taken from the form structure.

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/rich_text_box.h"
#include "platform/ui/text_box.h"
#include "view/display/control_display.h"
#include "view/display/control_helpers.h"
#include "view/display/result_reset.h"

namespace pellumar {
namespace {

namespace ui = platform::ui;
using Names = std::initializer_list<std::string_view>;
using ColorTable = SlotTable<ui::draw::Color> Look::*;

constexpr std::string_view kPhoneBox = "rtbCF_Phone";

// The contact boxes and their labels, pairwise; the company box belongs to no group.
constexpr std::array<std::string_view, 6> kContactBoxes{
    "txtCF_Name", "txtCF_Address1", "txtCF_City", "txtCF_State", "txtCF_Zip", "txtCF_Country"};
constexpr std::array<std::string_view, 6> kContactLabels{
    "lblCF_Name", "lblCF_Address1", "lblCF_City", "lblCF_State", "lblCF_Zip", "lblCF_Country"};

// The address-related result boxes, in the order the plain colours are set.
constexpr std::array<std::string_view, 15> kAddressResultBoxes{
    "txtGender", "txtAddressTypeString", "txtCityAbbreviation", "txtCarrierRouteDPC",
    "txtTimeZone", "txtAddressCountyNameFIPS", "txtAddressPmsa", "txtAddressPmsaDesc",
    "txtAddressMsa", "txtAddressMsaDesc", "txtAddressLatitude", "txtAddressLongitude",
    "txtAddressCensusBlock", "txtAddressCensusTract", "txtAddressCongressionalDistrict"};

// The phone-related result boxes, in the order the plain colours are set.
constexpr std::array<std::string_view, 12> kPhoneResultBoxes{
    "txtAreaCodeOfZip", "txtPhNewAreaCode", "txtPhDistance", "txtPhCity", "txtPhState",
    "txtPhCountry", "txtPhTimeZone", "txtPhCountyNameFIPS", "txtPhPmsa", "txtPhMsa",
    "txtPhLatitude", "txtPhLongitude"};

// A label and the result boxes it names.
struct LabelledBoxes {
  std::string_view label;
  Names boxes;
};

// The address-related pairs before and after the related-codes frame is themed.
const std::array<LabelledBoxes, 5> kAddressPairs{{
    {"lblGender", {"txtGender"}},
    {"lblAddressTypeString", {"txtAddressTypeString"}},
    {"lblCityAbbreviation", {"txtCityAbbreviation"}},
    {"lblCarrierRouteDPC", {"txtCarrierRouteDPC"}},
    {"lblTimeZone", {"txtTimeZone"}},
}};
const std::array<LabelledBoxes, 8> kAddressRelatedPairs{{
    {"lblCountyNameFIPS", {"txtAddressCountyNameFIPS"}},
    {"lblPmsa", {"txtAddressPmsa", "txtAddressPmsaDesc"}},
    {"lblMsa", {"txtAddressMsa", "txtAddressMsaDesc"}},
    {"lblAddressLatitude", {"txtAddressLatitude"}},
    {"lblAddressLongitude", {"txtAddressLongitude"}},
    {"lblCensusBlock", {"txtAddressCensusBlock"}},
    {"lblCensusTract", {"txtAddressCensusTract"}},
    {"lblCongressionalDistrict", {"txtAddressCongressionalDistrict"}},
}};
// The one result label whose text colour follows the address type.
constexpr std::string_view kColoredLabel = "lblAddressLatitude";

// The phone frame's labels and boxes, then the phone-related frame's.
constexpr std::array<std::string_view, 9> kPhoneLabels{
    "lblCF_Phone", "lblPhCity", "lblPhState", "lblPhCountry", "lblPhTimeZone",
    "lblAreaCodeOfZip", "lblAreaCodeNew", "lblPhDistance", "lblPhDistance1"};
constexpr std::array<std::string_view, 7> kPhoneBoxes{
    "txtAreaCodeOfZip", "txtPhNewAreaCode", "txtPhDistance", "txtPhCity", "txtPhState",
    "txtPhCountry", "txtPhTimeZone"};
constexpr std::array<std::string_view, 5> kPhoneRelatedLabels{
    "lblPhCountyNameFIPS", "lblPhPmsa", "lblPhMsa", "lblPhLatitude", "lblPhLongitude"};
constexpr std::array<std::string_view, 5> kPhoneRelatedBoxes{
    "txtPhCountyNameFIPS", "txtPhPmsa", "txtPhMsa", "txtPhLatitude", "txtPhLongitude"};

// The positions of the structure parts in `Look::mstrPartCaption` and `mstrPartToolTip`, in
// start-up's order of the part names (position 26 has no name).
enum StructurePart : int {
  kName, kGender, kOrganization, kStreet, kCity, kState, kZip, kCountry, kPhone, kAddressType,
  kCityAbbreviation, kCountyNameFIPS, kCarrierRouteDPC, kPhAreaCodeOfZip, kTimeZone, kLatitude,
  kLongitude, kPmsa, kMsa, kPmsaDesc, kMsaDesc, kCongressionalDistrict, kCensusTract,
  kCensusBlock, kPhAreaCodeNew, kPhDistanceFromZip, kPhTimeZone = 27, kPhLatitude, kPhLongitude,
  kPhMsa, kPhPmsa, kPhCity, kPhState, kPhCountyNameFIPS, kPhCountry,
};
static_assert(kPhCountry + 1 == kStructurePartCount);

// A structure part, the label that takes its caption (none for the description boxes) and the
// box that takes its tool-tip.
struct PartControls {
  StructurePart part;
  std::string_view label;
  std::string_view box;
};

constexpr std::array<PartControls, 35> kPartControls{{
    {kName, "lblCF_Name", "txtCF_Name"},
    {kOrganization, "lblCF_Company", "txtCF_Company"},
    {kStreet, "lblCF_Address1", "txtCF_Address1"},
    {kCity, "lblCF_City", "txtCF_City"},
    {kState, "lblCF_State", "txtCF_State"},
    {kZip, "lblCF_Zip", "txtCF_Zip"},
    {kCountry, "lblCF_Country", "txtCF_Country"},
    {kPhone, "lblCF_Phone", kPhoneBox},
    {kGender, "lblGender", "txtGender"},
    {kAddressType, "lblAddressTypeString", "txtAddressTypeString"},
    {kCityAbbreviation, "lblCityAbbreviation", "txtCityAbbreviation"},
    {kCarrierRouteDPC, "lblCarrierRouteDPC", "txtCarrierRouteDPC"},
    {kTimeZone, "lblTimeZone", "txtTimeZone"},
    {kCountyNameFIPS, "lblCountyNameFIPS", "txtAddressCountyNameFIPS"},
    {kPmsa, "lblPmsa", "txtAddressPmsa"},
    {kPmsaDesc, "", "txtAddressPmsaDesc"},
    {kMsa, "lblMsa", "txtAddressMsa"},
    {kMsaDesc, "", "txtAddressMsaDesc"},
    {kLatitude, "lblAddressLatitude", "txtAddressLatitude"},
    {kLongitude, "lblAddressLongitude", "txtAddressLongitude"},
    {kCensusBlock, "lblCensusBlock", "txtAddressCensusBlock"},
    {kCensusTract, "lblCensusTract", "txtAddressCensusTract"},
    {kCongressionalDistrict, "lblCongressionalDistrict", "txtAddressCongressionalDistrict"},
    {kPhAreaCodeOfZip, "lblAreaCodeOfZip", "txtAreaCodeOfZip"},
    {kPhAreaCodeNew, "lblAreaCodeNew", "txtPhNewAreaCode"},
    {kPhDistanceFromZip, "lblPhDistance", "txtPhDistance"},
    {kPhCity, "lblPhCity", "txtPhCity"},
    {kPhState, "lblPhState", "txtPhState"},
    {kPhCountry, "lblPhCountry", "txtPhCountry"},
    {kPhTimeZone, "lblPhTimeZone", "txtPhTimeZone"},
    {kPhCountyNameFIPS, "lblPhCountyNameFIPS", "txtPhCountyNameFIPS"},
    {kPhPmsa, "lblPhPmsa", "txtPhPmsa"},
    {kPhMsa, "lblPhMsa", "txtPhMsa"},
    {kPhLatitude, "lblPhLatitude", "txtPhLatitude"},
    {kPhLongitude, "lblPhLongitude", "txtPhLongitude"},
}};

// The back colour of every named control of kind T.
template <typename T, typename Range>
void PaintBack(const ui::Form& form, int index, const Range& names, ui::draw::Color back) {
  for (std::string_view name : names) form.Get<T>(name, index).SetBackColor(back);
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
  for (std::string_view name : kAddressResultBoxes) {
    auto& box = Form().Get<ui::TextBox>(name, mintPanel);
    box.SetBackColor(address_back);
    box.SetForeColor(address_fore);
  }
  PaintBack<ui::TextBox>(Form(), mintPanel, kPhoneResultBoxes, phone_back);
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
  const auto theme_pairs = [&](const auto& pairs) {
    for (const LabelledBoxes& pair : pairs) {
      auto& label = Form().Get<ui::Label>(pair.label, mintPanel);
      label.SetBackColor(address_back);
      if (pair.label == kColoredLabel) label.SetForeColor(address_fore);
      for (std::string_view name : pair.boxes) {
        auto& box = Form().Get<ui::TextBox>(name, mintPanel);
        box.SetBackColor(address_back);
        box.SetForeColor(address_fore);
      }
    }
  };

  theme_frame("FrAddress", &look.mstrAddressFrameCaption[Theme], address_back, address_fore);
  for (std::size_t i = 0; i < kContactBoxes.size(); ++i) {
    Form().Get<ui::Label>(kContactLabels[i], mintPanel).SetBackColor(address_back);
    ShowPlainContactBox(Form().Get<ui::TextBox>(kContactBoxes[i], mintPanel), look, Theme);
  }
  ShowPlainPhone(Form().Get<ui::RichTextBox>(kPhoneBox, mintPanel), texts);
  theme_pairs(kAddressPairs);
  theme_frame("FrAddressRelated", &look.mstrAddressRelatedFrameCaption[Theme], address_back,
              address_fore);
  theme_pairs(kAddressRelatedPairs);

  theme_frame("FrPhone", &look.mstrPhoneFrameCaption[Theme], phone_back, phone_fore);
  PaintBack<ui::Label>(Form(), mintPanel, kPhoneLabels, phone_back);
  PaintBack<ui::TextBox>(Form(), mintPanel, kPhoneBoxes, phone_back);
  theme_frame("FrAreaCode", nullptr, phone_back, phone_fore);
  theme_frame("FrPhoneRelated", &look.mstrPhoneRelatedFrameCaption[Theme], phone_back,
              phone_fore);
  PaintBack<ui::Label>(Form(), mintPanel, kPhoneRelatedLabels, phone_back);
  PaintBack<ui::TextBox>(Form(), mintPanel, kPhoneRelatedBoxes, phone_back);
}

void ControlDisplay::ApplyLabelCaptions(std::int16_t Theme) {
  CheckedSlot(Theme);
  for (const PartControls& part : kPartControls) {
    if (part.label.empty()) continue;
    Form().Get<ui::Label>(part.label, mintPanel)
        .SetCaption(look.mstrPartCaption[part.part][Theme]);
  }
}

void ControlDisplay::ApplyFieldToolTips(std::int16_t Theme) {
  CheckedSlot(Theme);
  for (const PartControls& part : kPartControls) {
    Form().Get<ui::Control>(part.box, mintPanel)
        .SetToolTipText(look.mstrPartToolTip[part.part][Theme]);
  }
}

}  // namespace pellumar
