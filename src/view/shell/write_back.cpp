// The write-back into ACT!: the shown contact and its status record into the current contact's
// fields, or a verified My Record into ACT!'s My Record key and the My Record files.

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "platform/act/automation.h"
#include "platform/act/fields.h"
#include "platform/ui/input.h"
#include "platform/ui/option_button.h"
#include "platform/ui/rich_text_box.h"
#include "platform/ui/text_box.h"
#include "registry/mod_registry.h"
#include "view/display/control_helpers.h"
#include "view/display/status_record.h"
#include "view/service/contact_cleaners.h"
#include "view/service/request_preparation.h"
#include "view/shell/act_calls.h"
#include "view/shell/contact_reading.h"
#include "view/shell/my_record.h"
#include "view/shell/pellumar.h"
#include "view/state/contact_box_table.h"

namespace pellumar {
namespace {

namespace ui = platform::ui;
namespace field = platform::act::field;
using platform::act::FieldNumber;

// A contact box and the ACT! field it goes into for a business and a personal address (0: not
// written), in the order they are written.
struct ContactField {
  ContactBox box;
  FieldNumber business;
  FieldNumber personal;
};
constexpr std::array<ContactField, 8> kContactFields{{
    {ContactBox::kCompany, field::kCompany, 0},
    {ContactBox::kName, field::kContact, field::kHomeName},
    {ContactBox::kAddress1, field::kAddress1, field::kHomeAddress1},
    {ContactBox::kCity, field::kCity, field::kHomeCity},
    {ContactBox::kState, field::kState, field::kHomeState},
    {ContactBox::kZip, field::kZip, field::kHomeZip},
    {ContactBox::kCountry, field::kCountry, field::kHomeCountry},
    {ContactBox::kPhone, field::kPhone, field::kHomePhone},
}};

// The shown text of contact box `box`, element `index`; the phone box's plain text.
std::string BoxText(const Panel& panel, ContactBox box, int index) {
  if (box == ContactBox::kPhone) return panel.rtbCF_Phone[index].Text();
  return panel.Box(box)[index].Text();
}

void WriteField(const ActObjects& act, FieldNumber number, std::string value) {
  ActCall(act.objView.get(), platform::act::ContactView::kSetField, {number, std::move(value)});
}

// Writes the contact boxes into the fields of address slot `slot` (Business or Personal), then
// the slot's status record into the status field the user chose for it. A box that holds the
// stored value only as the control cleans it (as read, or readied for a request) leaves the
// stored text as it is: only what the answer, or the user, changed is written. A status box
// that holds no record of a verification (none yet, or a passing text) leaves the stored one.
void WriteContact(Pellumar& control, int slot) {
  const Panel& panel = control.panel;
  ContactBoxes read = ReadContact(control.act, slot);
  read.rtbCF_Phone = NormalizePhone(read.rtbCF_Phone);
  ContactBoxes cleaned = read;
  CleanContactBoxes(cleaned);
  for (const ContactField& contact_field : kContactFields) {
    const FieldNumber number =
        slot == kBusinessSlot ? contact_field.business : contact_field.personal;
    if (number == 0) continue;
    std::string shown = BoxText(panel, contact_field.box, control.mintPanel);
    const auto text = RowOf(contact_field.box).text;
    if (shown == read.*text || shown == cleaned.*text) continue;
    WriteField(control.act, number, std::move(shown));
  }
  std::string status = panel.StatusRecord(slot);
  if (!IsVerificationRecord(status)) return;
  WriteField(control.act, StatusFieldNumber(panel.StatusFieldCode(slot)), std::move(status));
}

// Writes the shown My Record into ACT!'s My Record key; a box showing the no-value mark gives
// an empty value.
void WriteMyRecordKey(Pellumar& control) {
  const Panel& panel = control.panel;
  const int index = control.mintPanel;
  std::string country(WithoutNoValueMark(BoxText(panel, ContactBox::kCountry, index)));
  if (country.empty()) country = "US";
  const std::pair<std::string_view, std::string> values[] = {
      {"Company", BoxText(panel, ContactBox::kCompany, index)},
      {"Name", BoxText(panel, ContactBox::kName, index)},
      {"Address 1", BoxText(panel, ContactBox::kAddress1, index)},
      {"Address 2", ""},
      {"Address 3", ""},
      {"City", BoxText(panel, ContactBox::kCity, index)},
      {"State", BoxText(panel, ContactBox::kState, index)},
      {"Zip", BoxText(panel, ContactBox::kZip, index)},
      {"Country", std::move(country)},
      {"Phone", BoxText(panel, ContactBox::kPhone, index)}};
  for (const auto& [name, box_value] : values) {
    const std::string value(WithoutNoValueMark(box_value));
    control.texts.mstrRegValue = value;
    control.texts.mlngRegResult = modRegistry::WriteKeyValue(
        ActStorage(control.environment), kMyRecordRoot, kMyRecordKey, name, "S", value);
  }
}

// The My Record branch: reports whether the verified My Record can be created and, when it
// can, stores it in ACT!'s key and the My Record files.
void WriteBackMyRecord(Pellumar& control) {
  const std::string& status = control.panel.StatusRecord(kMyRecordSlot);
  if (status.empty()) return;
  const MyRecordVerdicts verdicts = MyRecordStatus(status);
  const bool name_empty = BoxText(control.panel, ContactBox::kName, control.mintPanel).empty();
  std::string markup = MyRecordStatusMarkup(verdicts, name_empty, "");
  if (markup.empty()) return;
  control.texts.mstrStatusHtml = std::move(markup);
  control.SetStatusPane(0, control.texts.mstrStatusHtml);
  const bool created = !name_empty && verdicts.name && verdicts.address && verdicts.geocode;
  if (!created) return;
  WriteMyRecordKey(control);
  control.SaveMyRecordFiles();
}

}  // namespace

void Pellumar::cmdUpdate_Click() {
  chButton& update = panel.cmdUpdate;
  ui::EventLoop& loop = Form().Loop();
  const auto end_update = [&] {
    act.mblnUpdating = false;
    // During a run the button stays locked with the tool panel until the run ends.
    if (!run.cursor.locked) update.SetEnabled(true);
    loop.SetScreenMousePointer(ui::vbDefault);
  };
  act.mblnUpdating = true;
  update.SetEnabled(false);
  loop.SetScreenMousePointer(ui::vbHourglass);
  try {
    // A My Record verification leaves My Record in the contact boxes: it never goes into the
    // contact, whichever address type is chosen.
    const bool my_record_shown = mintSlot == kMyRecordSlot;
    if (panel.OpAddress[kBusinessSlot].Value()) {
      if (!my_record_shown) WriteContact(*this, kBusinessSlot);
    } else if (panel.OpAddress[kPersonalSlot].Value()) {
      if (!my_record_shown) WriteContact(*this, kPersonalSlot);
    } else if (panel.OpAddress[kMyRecordSlot].Value()) {
      WriteBackMyRecord(*this);
    }
  } catch (const platform::text::RuntimeError& error) {
    end_update();
    ui::MsgBox(error.Description());
    return;
  }
  end_update();
}

}  // namespace pellumar
