// Reading the contact ACT!'s contact view shows into slots 0 and 1, the reload of the panel
// around it, and stepping a batch to the next contact.

#include "view/shell/contact_reading.h"

#include <string>
#include <string_view>
#include <utility>

#include "platform/act/automation.h"
#include "platform/act/fields.h"
#include "platform/text/runtime_error.h"
#include "platform/text/strings.h"
#include "platform/ui/message_box.h"
#include "platform/ui/rich_text_box.h"
#include "platform/ui/text_box.h"
#include "view/display/control_helpers.h"
#include "view/display/result_reset.h"
#include "view/service/contact_cleaners.h"
#include "view/shell/act_calls.h"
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
  return ReadViewField(act.objView.get(), number);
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

ContactBoxes ReadContact(const ActObjects& act, int slot) {
  const bool business = slot == kBusinessSlot;
  ContactBoxes contact;
  contact.txtCF_Name = ReadCleanField(act, field::kContact);
  if (business) {
    contact.txtCF_Name = platform::text::Replace(contact.txtCF_Name, "-", " ");
    contact.txtCF_Company = ReadCleanField(act, field::kCompany);
  }
  contact.txtCF_Address1 = ReadCleanField(act, business ? field::kAddress1 : field::kHomeAddress1);
  contact.txtCF_City = ReadCleanField(act, business ? field::kCity : field::kHomeCity);
  contact.txtCF_State = ReadCleanField(act, business ? field::kState : field::kHomeState);
  contact.txtCF_Zip = ReadCleanField(act, business ? field::kZip : field::kHomeZip);
  contact.txtCF_Country =
      NormalizeCountry(ReadField(act, business ? field::kCountry : field::kHomeCountry));
  contact.rtbCF_Phone = ReadPhoneField(act, business ? field::kPhone : field::kHomePhone);
  return contact;
}

void Pellumar::ReadContactFields(std::int16_t Slot) {
  CheckedSlot(Slot);
  if (Slot != kBusinessSlot && Slot != kPersonalSlot) return;
  ContactBoxes contact = ReadContact(act, Slot);
  slots.mstrSlotName[Slot] = std::move(contact.txtCF_Name);
  if (Slot == kBusinessSlot) {
    slots.mstrSlotFirstName[Slot] = ReadCleanField(act, field::kFirstName);
    slots.mstrSlotLastName[Slot] = ReadCleanField(act, field::kLastName);
  }
  slots.mstrSlotCompany[Slot] = std::move(contact.txtCF_Company);
  slots.mstrSlotAddress[Slot] = std::move(contact.txtCF_Address1);
  slots.mstrSlotCity[Slot] = std::move(contact.txtCF_City);
  slots.mstrSlotState[Slot] = std::move(contact.txtCF_State);
  slots.mstrSlotZip[Slot] = std::move(contact.txtCF_Zip);
  slots.mstrSlotCountry[Slot] = std::move(contact.txtCF_Country);
  slots.mstrSlotPhone[Slot] = std::move(contact.rtbCF_Phone);
}

void Pellumar::NormalizeSlotPhone(std::int16_t Slot) {
  std::string& phone = slots.mstrSlotPhone[Slot];
  phone = NormalizePhone(phone);
}

void Pellumar::NormalizePhoneBox(std::int16_t Index) {
  auto& box = panel.rtbCF_Phone[Index];
  box.SetText(NormalizePhone(box.Text()));
}

void Pellumar::cmdContact_Click() {
  ShowingErrors([&] {
    panel.txtStatusDate.SetText("");
    ApplyFieldColors(mintTheme);
    if (!run.cursor.mblnBatchRunning) {
      for (int i : {0, 1}) {
        panel.SetStatusRecord(i, ReadField(act, StatusFieldNumber(panel.StatusFieldCode(i))));
      }
    }
    ClearSlotStatus(results, mintSlot, "");
    // A pending request's answer is judged against what the request sent.
    if (run.cursor.mblnRequestPending()) {
      ClearSlotAnswer(results, mintSlot, "");
    } else {
      ClearSlotResults(results, mintSlot, "");
    }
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
    if (run.cursor.mblnBatchRunning) return;
    texts.mstrStatusHtml.clear();
    texts.mstrLastVerifiedHtml.clear();
    texts.mstrStatusWordsHtml.clear();
    run.mblnCountStatistics = false;
    ShowVerificationStatus(mintSlot);
    SaveSlotResults(mintSlot);
    ShowAddressDistance(mintSlot, kMyRecordSlot);
    act.mstrLastContactID = CurrentRecordId(act.objView.get());
    if (!run.cursor.locked) panel.cmdUpdate.SetEnabled(true);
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

void Pellumar::ShowCurrentContact() { cmdContact_Click(); }

void Pellumar::MoveFirstContact() {
  ActCall(act.objView.get(), ContactView::kGoToFirst);
  cmdContact_Click();
}

void Pellumar::MovePreviousContact() {
  ActCall(act.objView.get(), ContactView::kGoToPrevious);
  cmdContact_Click();
}

void Pellumar::MoveLastContact() {
  ActCall(act.objView.get(), ContactView::kGoToLast);
  cmdContact_Click();
}

}  // namespace pellumar
