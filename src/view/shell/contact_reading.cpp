// Reading the contact ACT!'s contact view shows into slots 0 and 1, the reload of the panel
// around it, and stepping a batch to the next contact.

#include <string>
#include <string_view>

#include "platform/act/automation.h"
#include "platform/act/fields.h"
#include "platform/com/variant_convert.h"
#include "platform/text/runtime_error.h"
#include "platform/text/strings.h"
#include "platform/ui/message_box.h"
#include "platform/ui/rich_text_box.h"
#include "platform/ui/text_box.h"
#include "view/display/result_reset.h"
#include "view/service/contact_cleaners.h"
#include "view/shell/act_calls.h"
#include "view/shell/control_helpers.h"
#include "view/shell/pellumar.h"

namespace pellumar {
namespace {

namespace ui = platform::ui;
namespace field = platform::act::field;
using platform::act::ContactView;
using platform::act::FieldNumber;

constexpr ui::draw::Color kPlainAddressBack = 0xD5E6E0;
constexpr char kEndOfContactList[] = "End of Contact List";

// The value of field `number` of the contact the view shows, as text.
std::string ReadField(const ActObjects& act, FieldNumber number) {
  return platform::com::CStr(ActCall(act.objView.get(), ContactView::kGetField, {number}));
}

// A read field with its punctuation cleaned.
std::string ReadCleanField(const ActObjects& act, FieldNumber number) {
  return CleanFieldText(ReadField(act, number));
}

// A read phone field; a value of just "--" stands for no phone.
std::string ReadPhoneField(const ActObjects& act, FieldNumber number) {
  std::string phone = ReadField(act, number);
  if (phone == "--") phone.clear();
  return phone;
}

}  // namespace

void Pellumar::ReadContactFields(std::int16_t Slot) {
  CheckedSlot(Slot);
  if (Slot == kBusinessSlot) {
    slots.mstrSlotName[Slot] =
        platform::text::Replace(ReadCleanField(act, field::kContact), "-", " ");
    slots.mstrSlotFirstName[Slot] = ReadCleanField(act, field::kFirstName);
    slots.mstrSlotLastName[Slot] = ReadCleanField(act, field::kLastName);
    slots.mstrSlotCompany[Slot] = ReadCleanField(act, field::kCompany);
    slots.mstrSlotAddress[Slot] = ReadCleanField(act, field::kAddress1);
    slots.mstrSlotCity[Slot] = ReadCleanField(act, field::kCity);
    slots.mstrSlotState[Slot] = ReadCleanField(act, field::kState);
    slots.mstrSlotZip[Slot] = ReadCleanField(act, field::kZip);
    slots.mstrSlotCountry[Slot] = NormalizeCountry(ReadField(act, field::kCountry));
    slots.mstrSlotPhone[Slot] = ReadPhoneField(act, field::kPhone);
  } else if (Slot == kPersonalSlot) {
    slots.mstrSlotName[Slot] = ReadCleanField(act, field::kContact);
    slots.mstrSlotCompany[Slot].clear();
    slots.mstrSlotAddress[Slot] = ReadCleanField(act, field::kHomeAddress1);
    slots.mstrSlotCity[Slot] = ReadCleanField(act, field::kHomeCity);
    slots.mstrSlotState[Slot] = ReadCleanField(act, field::kHomeState);
    slots.mstrSlotZip[Slot] = ReadCleanField(act, field::kHomeZip);
    slots.mstrSlotCountry[Slot] = NormalizeCountry(ReadField(act, field::kHomeCountry));
    slots.mstrSlotPhone[Slot] = ReadPhoneField(act, field::kHomePhone);
  }
}

void Pellumar::NormalizeSlotPhone(std::int16_t Slot) {
  std::string& phone = slots.mstrSlotPhone[Slot];
  phone = NormalizePhone(phone);
}

void Pellumar::NormalizePhoneBox(std::int16_t Index) {
  auto& box = form_->Get<ui::RichTextBox>("rtbCF_Phone", Index);
  box.SetText(NormalizePhone(box.Text()));
}

void Pellumar::cmdContact_Click() {
  ShowingErrors([&] {
    form_->Get<ui::TextBox>("txtStatusDate").SetText("");
    ApplyFieldColors(mintTheme);
    if (!run.mblnBatchRunning) {
      for (int i : {0, 1}) {
        const FieldNumber status_field =
            StatusFieldNumber(form_->Get<ui::TextBox>("txtComboActStatusField", i));
        form_->Get<ui::TextBox>("txtStatus", i).SetText(ReadField(act, status_field));
      }
    }
    ClearSlotStatus(results, mintSlot, "");
    ClearSlotResults(results, mintSlot, "");
    ClearContactPanel("_");
    RefreshContactBoxes();
    SetResultBoxesText("_");
    RefreshResultBoxes();
    ReadContactFields(kBusinessSlot);
    ReadContactFields(kPersonalSlot);
    NormalizeSlotPhone(kBusinessSlot);
    NormalizeSlotPhone(kPersonalSlot);
    RestoreSlotContact(mintSlot);
    SetAddressBackColor(kPlainAddressBack);
    SetAddressForeColor(ui::draw::kBlack);
    SetAddressFontBold(false);
    if (run.mblnBatchRunning) return;
    texts.mstrStatusHtml.clear();
    texts.mstrLastVerifiedHtml.clear();
    texts.mstrStatusWordsHtml.clear();
    run.mblnCountStatistics = false;
    ShowVerificationStatus(mintSlot);
    SaveSlotResults(mintSlot);
    ShowAddressDistance(mintSlot, kMyRecordSlot);
    act.mstrLastContactID =
        platform::com::CStr(ActCall(act.objView.get(), ContactView::kCurrentID));
    panel_.Button("cmdUpdate").SetEnabled(true);
  });
}

void Pellumar::MoveNextContact() {
  try {
    ActCall(act.objView.get(), ContactView::kGoToNext);
    if (IsTrue(ActCall(act.objView.get(), ContactView::kIsEOF))) ui::MsgBox(kEndOfContactList);
    cmdContact_Click();
  } catch (const platform::text::RuntimeError&) {
    // A failed step ends the move silently; the batch's own checks notice it.
  }
}

}  // namespace pellumar
