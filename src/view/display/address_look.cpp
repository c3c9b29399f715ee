// The look of each address type: colours of the boxes, labels and frames, the frame captions,
// and the label captions and box tool-tips taken from the form structure.

#include <string>
#include <string_view>

#include "platform/ui/controls/frame.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/rich_text_box.h"
#include "platform/ui/controls/text_box.h"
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

// Calls `visit(part, label, box)` with element `index` of the label (nullptr for a box without
// one) and of the box of every control with a structure part: the contact boxes, then the result
// boxes.
template <typename Visit>
void ForEachPart(const Panel& panel, int index, Visit&& visit) {
  for (const ContactBoxRow& row : kContactTextBoxes) {
    visit(row.part, &panel.Label(row.box)[index], panel.Box(row.box)[index]);
  }
  visit(RowOf(ContactBox::kPhone).part, &panel.Label(ContactBox::kPhone)[index],
        panel.rtbCF_Phone[index]);
  for (const ResultBoxRow& row : kResultBoxes) {
    if (row.part == kNoStructurePart) continue;
    visit(row.part, row.label.empty() ? nullptr : &panel.Label(row.box)[index],
          panel.Box(row.box)[index]);
  }
}

// A contact box in the plain colours of address type `theme`, not bold.
void ShowPlainContactBox(ui::TextBox& box, const Look& look, int theme) {
  box.SetBackColor(look.mlngBoxBackColor[theme]);
  box.SetForeColor(look.mlngBoxForeColor[theme]);
  SetFontBold(box, false);
}

// The phone box on the plain back colour, its number black and not bold.
void ShowPlainPhone(PaneDocuments& documents, ui::RichTextBox& phone, const ControlTexts& texts) {
  phone.SetBackColor(kResetBackColor);
  SetFontBold(phone, false);
  documents.Show(phone, ResetPaneMarkup(texts, phone.Text()));
}

}  // namespace

void ControlDisplay::ApplyFieldColors(std::int16_t Theme) {
  const ui::draw::Color address_back = look.mlngAddressBackColor[Theme];
  const ui::draw::Color address_fore = look.mlngAddressForeColor[Theme];
  const ui::draw::Color phone_back = look.mlngPhoneBackColor[Theme];
  for (const ContactBoxRow& row : kContactTextBoxes) {
    if (row.look != LookGroup::kNone)
      ShowPlainContactBox(panel.Box(row.box)[state_.mintPanel], look, Theme);
  }
  ShowPlainPhone(documents_, panel.rtbCF_Phone[state_.mintPanel], state_.texts);
  for (const ResultBoxRow& row : kResultBoxes) {
    if (row.look == LookGroup::kNone) continue;
    auto& box = panel.Box(row.box)[state_.mintPanel];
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
  // The frame takes its colours and, when it has a caption table, its caption.
  const auto theme_frame = [&](ui::Frame& frame, const std::string* caption, ui::draw::Color back,
                               ui::draw::Color fore) {
    if (caption) frame.SetCaption(*caption);
    frame.SetBackColor(back);
    frame.SetForeColor(fore);
  };

  theme_frame(panel.FrAddress[state_.mintPanel], &look.mstrAddressFrameCaption[Theme], address_back,
              address_fore);
  theme_frame(panel.FrAddressRelated[state_.mintPanel], &look.mstrAddressRelatedFrameCaption[Theme],
              address_back, address_fore);
  theme_frame(panel.FrPhone[state_.mintPanel], &look.mstrPhoneFrameCaption[Theme], phone_back,
              phone_fore);
  theme_frame(panel.FrAreaCode, nullptr, phone_back, phone_fore);
  theme_frame(panel.FrPhoneRelated[state_.mintPanel], &look.mstrPhoneRelatedFrameCaption[Theme],
              phone_back, phone_fore);
  for (const ContactBoxRow& row : kContactTextBoxes) {
    if (row.look == LookGroup::kNone) continue;
    panel.Label(row.box)[state_.mintPanel].SetBackColor(address_back);
    ShowPlainContactBox(panel.Box(row.box)[state_.mintPanel], look, Theme);
  }
  ShowPlainPhone(documents_, panel.rtbCF_Phone[state_.mintPanel], state_.texts);
  panel.Label(ContactBox::kPhone)[state_.mintPanel].SetBackColor(phone_back);
  panel.lblPhDistance1[state_.mintPanel].SetBackColor(phone_back);
  for (const ResultBoxRow& row : kResultBoxes) {
    if (row.look == LookGroup::kNone) continue;
    const bool address = row.look == LookGroup::kAddress;
    if (!row.label.empty()) {
      auto& label = panel.Label(row.box)[state_.mintPanel];
      label.SetBackColor(address ? address_back : phone_back);
      if (row.box == kColoredLabel) label.SetForeColor(address_fore);
    }
    auto& box = panel.Box(row.box)[state_.mintPanel];
    box.SetBackColor(address ? address_back : phone_back);
    if (address) box.SetForeColor(address_fore);
  }
}

void ControlDisplay::ApplyLabelCaptions(std::int16_t Theme) {
  CheckedSlot(Theme);
  ForEachPart(panel, state_.mintPanel, [&](StructurePart part, ui::Label* label, ui::Control&) {
    if (label) label->SetCaption(look.mstrPartCaption[part][Theme]);
  });
}

void ControlDisplay::ApplyFieldToolTips(std::int16_t Theme) {
  CheckedSlot(Theme);
  ForEachPart(panel, state_.mintPanel, [&](StructurePart part, ui::Label*, ui::Control& box) {
    box.SetToolTipText(look.mstrPartToolTip[part][Theme]);
  });
}

}  // namespace pellumar
