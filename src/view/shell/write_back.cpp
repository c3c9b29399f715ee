// The write-back into ACT!: the shown contact and its status record into the current contact's
// fields, or a verified My Record into ACT!'s My Record key and the My Record files.

#include "view/shell/write_back.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/act/automation.h"
#include "platform/act/fields.h"
#include "platform/text/ansi.h"
#include "platform/ui/controls/option_button.h"
#include "platform/ui/controls/rich_text_box.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/input/input.h"
#include "registry/mod_registry.h"
#include "view/display/control_helpers.h"
#include "view/display/status_record.h"
#include "view/service/contact_cleaners.h"
#include "view/service/request_preparation.h"
#include "view/shell/act_calls.h"
#include "view/shell/contact_fields.h"
#include "view/shell/contact_reading.h"
#include "view/shell/my_record_data.h"
#include "view/state/contact_box_table.h"

namespace pellumar {
namespace {

namespace ui = platform::ui;
using platform::act::FieldNumber;

// The shown text of contact box `box`, element `index`; the phone box's plain text.
std::string BoxText(const Panel& panel, ContactBox box, int index) {
  if (box == ContactBox::kPhone) return panel.rtbCF_Phone[index].Text();
  return panel.Box(box)[index].Text();
}

void WriteField(const ActObjects& act, FieldNumber number, std::string_view value) {
  ActCall(act.objView.get(), platform::act::ContactView::kSetField,
          {number, platform::text::AnsiToUtf8(value)});
}

}  // namespace

WriteBack::WriteBack(const ControlParts& parts, MyRecord& my_record)
    : environment_(parts.environment),
      state_(parts.state),
      display_(parts.display),
      panel_(parts.display.panel),
      act_(parts.act),
      my_record_(my_record) {}

void WriteBack::cmdUpdate_Click() {
  chButton& update = panel_.cmdUpdate;
  ui::EventLoop& loop = display_.Form().Loop();
  const auto end_update = [&] {
    act_.mblnUpdating = false;
    // During a run the button stays locked with the tool panel until the run ends.
    if (!state_.run.Cursor().locked) update.SetEnabled(true);
    loop.SetScreenMousePointer(ui::vbDefault);
  };
  act_.mblnUpdating = true;
  update.SetEnabled(false);
  loop.SetScreenMousePointer(ui::vbHourglass);
  try {
    // The boxes hold slot `mintSlot`: they are written only under the address type they belong
    // to (a My Record verification leaves My Record in them whichever type is chosen).
    const std::int16_t shown = state_.mintSlot;
    if (panel_.OpAddress[kBusinessSlot].Value()) {
      if (shown == kBusinessSlot) WriteContact(kBusinessSlot);
    } else if (panel_.OpAddress[kPersonalSlot].Value()) {
      if (shown == kPersonalSlot) WriteContact(kPersonalSlot);
    } else if (panel_.OpAddress[kMyRecordSlot].Value()) {
      if (shown == kMyRecordSlot) WriteBackMyRecord();
    }
  } catch (const platform::text::RuntimeError& error) {
    end_update();
    ui::MsgBox(error.Description());
    return;
  }
  end_update();
}

void WriteBack::WriteContact(int slot) {
  ContactBoxes read = ReadContact(act_, slot);
  read[ContactBox::kPhone] = NormalizePhone(read[ContactBox::kPhone]);
  ContactBoxes cleaned = read;
  CleanContactBoxes(cleaned);
  for (const ContactBox box : kWriteBackOrder) {
    const FieldNumber number = FieldWritten(RowOf(box), slot);
    if (number == 0) continue;
    std::string shown = BoxText(panel_, box, state_.mintPanel);
    if (shown == read[box] || shown == cleaned[box]) continue;
    WriteField(act_, number, shown);
  }
  std::string status = panel_.StatusRecord(slot);
  if (!IsVerificationRecord(status)) return;
  WriteField(act_, StatusFieldNumber(panel_.StatusFieldCode(slot)), status);
}

void WriteBack::WriteMyRecordKey() {
  const auto write = [&](std::string_view name, const std::string& value) {
    state_.texts.mstrRegValue = value;
    state_.texts.mlngRegResult = modRegistry::WriteKeyValue(ActStorage(environment_), kMyRecordRoot,
                                                            kMyRecordKey, name, "S", value);
  };
  for (const ContactBox box : kWriteBackOrder) {
    std::string value(WithoutNoValueMark(BoxText(panel_, box, state_.mintPanel)));
    if (box == ContactBox::kCountry && value.empty()) value = "US";
    write(RowOf(box).my_record_value, value);
    if (box == ContactBox::kAddress1) {
      for (const std::string_view line : kMyRecordFurtherLines) write(line, "");
    }
  }
}

void WriteBack::WriteBackMyRecord() {
  const std::string& status = panel_.StatusRecord(kMyRecordSlot);
  if (status.empty()) return;
  const MyRecordVerdicts verdicts = MyRecordStatus(status);
  const bool name_empty = BoxText(panel_, ContactBox::kName, state_.mintPanel).empty();
  const std::string markup = MyRecordStatusMarkup(verdicts, name_empty, "");
  if (markup.empty()) return;
  display_.SetStatusPane(ControlDisplay::kMessagePane, markup);
  const bool created = !name_empty && verdicts.name && verdicts.address && verdicts.geocode;
  if (!created) return;
  WriteMyRecordKey();
  my_record_.SaveMyRecordFiles();
}

}  // namespace pellumar
