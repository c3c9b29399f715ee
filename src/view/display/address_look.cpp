// The look of each address type: colours of the boxes, labels and frames, the frame captions,
// and the label captions and box tool-tips taken from the form structure.

#include <string>
#include <string_view>

#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/rich_text_box.h"
#include "platform/ui/text_box.h"
#include "view/display/control_display.h"
#include "view/display/control_helpers.h"
#include "view/display/result_reset.h"
#include "view/state/contact_box_table.h"
#include "view/state/result_box_table.h"
#include "view/state/structure_parts.h"

namespace pellumar {
namespace {

namespace ui = platform::ui;

// The one result label whose text colour follows the address type.
constexpr ResultBox kColoredLabel = ResultBox::kAddressLatitude;

// The label of the miles after the phone's distance, in the phone's colours.
constexpr std::string_view kMilesLabel = "lblPhDistance1";

// Calls `visit(part, label, box)` for every control with a structure part: the contact boxes,
// then the result boxes.
template <typename Visit>
void ForEachPart(Visit&& visit) {
  for (const ContactBoxRow& row : kContactBoxes) visit(row.part, row.label, row.name);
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
  for (const ContactBoxRow& row : kContactTextBoxes) {
    if (row.look != LookGroup::kNone) {
      ShowPlainContactBox(Form().Get<ui::TextBox>(row.name, mintPanel), look, Theme);
    }
  }
  ShowPlainPhone(Form().Get<ui::RichTextBox>(NameOf(ContactBox::kPhone), mintPanel), texts);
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
  for (const ContactBoxRow& row : kContactTextBoxes) {
    if (row.look == LookGroup::kNone) continue;
    Form().Get<ui::Label>(row.label, mintPanel).SetBackColor(address_back);
    ShowPlainContactBox(Form().Get<ui::TextBox>(row.name, mintPanel), look, Theme);
  }
  ShowPlainPhone(Form().Get<ui::RichTextBox>(NameOf(ContactBox::kPhone), mintPanel), texts);
  Form().Get<ui::Label>(LabelOf(ContactBox::kPhone), mintPanel).SetBackColor(phone_back);
  Form().Get<ui::Label>(kMilesLabel, mintPanel).SetBackColor(phone_back);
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
