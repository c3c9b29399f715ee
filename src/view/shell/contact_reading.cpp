// Reading the contact ACT!'s contact view shows into slots 0 and 1, the reload of the panel
// around it, and stepping a batch to the next contact.

#include "view/shell/contact_reading.h"

#include <string>
#include <string_view>
#include <utility>

#include "platform/act/automation.h"
#include "platform/act/fields.h"
#include "platform/text/ansi.h"
#include "platform/text/runtime_error.h"
#include "platform/text/strings.h"
#include "platform/ui/controls/rich_text_box.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/shell/message_box.h"
#include "view/display/control_helpers.h"
#include "view/display/result_reset.h"
#include "view/service/contact_cleaners.h"
#include "view/shell/act_calls.h"
#include "view/shell/contact_fields.h"
#include "view/shell/shown_contact.h"
#include "view/state/contact_box_table.h"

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

// A read field with its punctuation cleaned: in the field as ACT! keeps it, so that a character
// the code page lacks becomes a "?" only after the cleaning.
std::string ReadCleanField(const ActObjects& act, FieldNumber number) {
  return platform::text::Utf8ToAnsi(CleanFieldText(ReadViewFieldAsKept(act.objView.get(), number)));
}

// A read phone field; a value of just "--" stands for no phone.
std::string ReadPhoneField(const ActObjects& act, FieldNumber number) {
  std::string phone = ReadField(act, number);
  if (phone == "--") phone.clear();
  return phone;
}

// Contact box `row`'s value from ACT!'s field `number`, read as the row says.
std::string ReadBox(const ActObjects& act, const ContactBoxRow& row, FieldNumber number,
                    bool business) {
  switch (row.reading) {
    case ActReading::kCleaned: return ReadCleanField(act, number);
    case ActReading::kName: {
      std::string name = ReadCleanField(act, number);
      return business ? platform::text::Replace(name, "-", " ") : name;
    }
    case ActReading::kCountry: return NormalizeCountry(ReadField(act, number));
    case ActReading::kPhone: return ReadPhoneField(act, number);
  }
  return {};
}

}  // namespace

ContactBoxes ReadContact(const ActObjects& act, int slot) {
  ContactBoxes contact;
  for (const ContactBoxRow& row : kContactBoxes) {
    const FieldNumber number = FieldRead(row, slot);
    if (number != 0) contact[row.box] = ReadBox(act, row, number, slot == kBusinessSlot);
  }
  return contact;
}

ShownContact::ShownContact(const ControlParts& parts)
    : state_(parts.state), display_(parts.display), panel_(parts.display.panel), act_(parts.act) {}

void ShownContact::ReadContactFields(std::int16_t Slot) {
  CheckedSlot(Slot);
  if (Slot != kBusinessSlot && Slot != kPersonalSlot) return;
  ContactBoxes contact = ReadContact(act_, Slot);
  for (const ContactBoxRow& row : kContactBoxes) {
    state_.slots.contact[row.box][Slot] = std::move(contact[row.box]);
  }
  if (Slot == kBusinessSlot) {
    state_.slots.mstrSlotFirstName[Slot] = ReadCleanField(act_, field::kFirstName);
    state_.slots.mstrSlotLastName[Slot] = ReadCleanField(act_, field::kLastName);
  }
}

void ShownContact::NormalizeSlotPhone(std::int16_t Slot) {
  std::string& phone = state_.slots.contact[ContactBox::kPhone][Slot];
  phone = NormalizePhone(phone);
}

void ShownContact::NormalizePhoneBox(std::int16_t Index) {
  auto& box = panel_.rtbCF_Phone[Index];
  box.SetText(NormalizePhone(box.Text()));
}

void ShownContact::cmdContact_Click() {
  ShowingErrors([&] {
    panel_.txtStatusDate.SetText("");
    display_.ApplyFieldColors(state_.mintTheme);
    if (!state_.run.Cursor().mblnBatchRunning) {
      for (int i : {0, 1}) {
        panel_.SetStatusRecord(i, ReadField(act_, StatusFieldNumber(panel_.StatusFieldCode(i))));
      }
    }
    ClearSlotStatus(state_.results, state_.mintSlot, "");
    // A pending request's answer is judged against what the request sent.
    if (state_.run.Cursor().mblnRequestPending()) {
      ClearSlotAnswer(state_.results, state_.mintSlot, "");
    } else {
      ClearSlotResults(state_.results, state_.mintSlot, "");
    }
    display_.ClearContactPanel("_");
    display_.RefreshContactBoxes();
    display_.SetResultBoxesText("_");
    display_.RefreshResultBoxes();
    ReadContactFields(kBusinessSlot);
    ReadContactFields(kPersonalSlot);
    NormalizeSlotPhone(kBusinessSlot);
    NormalizeSlotPhone(kPersonalSlot);
    RestoreSlotContact(state_.mintSlot);
    display_.SetAddressBackColor(kPlainAddressBack);
    display_.SetAddressForeColor(ui::draw::kBlack);
    display_.SetAddressFontBold(false);
    if (state_.run.Cursor().mblnBatchRunning) return;
    ShowSlotStatus(/*CountStatistics=*/false);
    act_.mstrLastContactID = CurrentRecordId(act_.objView.get());
    if (!state_.run.Cursor().locked) panel_.cmdUpdate.SetEnabled(true);
  });
}

void ShownContact::MoveNextContact() {
  try {
    ActCall(act_.objView.get(), ContactView::kGoToNext);
    if (IsTrue(ActCall(act_.objView.get(), ContactView::kIsEOF))) ui::MsgBox(kEndOfContactList);
    cmdContact_Click();
  } catch (const platform::text::RuntimeError&) {
    // A failed step ends the move silently; the batch's own checks notice it.
  }
}

void ShownContact::ShowCurrentContact() { cmdContact_Click(); }

void ShownContact::MoveFirstContact() {
  ActCall(act_.objView.get(), ContactView::kGoToFirst);
  cmdContact_Click();
}

void ShownContact::MovePreviousContact() {
  ActCall(act_.objView.get(), ContactView::kGoToPrevious);
  cmdContact_Click();
}

void ShownContact::MoveLastContact() {
  ActCall(act_.objView.get(), ContactView::kGoToLast);
  cmdContact_Click();
}

}  // namespace pellumar
