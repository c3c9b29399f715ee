#pragma once
// The write-back into ACT!: the shown contact and its status record into the current contact's
// fields, or a verified My Record into ACT!'s My Record key and the My Record files.

#include "common/environment.h"
#include "view/display/control_display.h"
#include "view/display/panel.h"
#include "view/shell/act_objects.h"
#include "view/shell/control_parts.h"
#include "view/shell/my_record.h"
#include "view/state/control_state.h"

namespace pellumar {

class WriteBack {
 public:
  // The write-back of the control of `parts`, storing My Record through `my_record`; both must
  // outlive it.
  WriteBack(const ControlParts& parts, MyRecord& my_record);
  WriteBack(const WriteBack&) = delete;
  WriteBack& operator=(const WriteBack&) = delete;

  // The Update button: writes the shown contact and its status record into the current ACT!
  // contact, or a verified My Record into ACT!'s My Record key and files. Any error ends it with
  // a message box showing the error's description.
  void cmdUpdate_Click();

 private:
  // Writes the contact boxes into the fields of address slot `slot` (Business or Personal), then
  // the slot's status record into the status field the user chose for it. A box that holds the
  // stored value only as the control cleans it (as read, or readied for a request) leaves the
  // stored text as it is: only what the answer, or the user, changed is written. A status box
  // that holds no record of a verification (none yet, or a passing text) leaves the stored one.
  void WriteContact(int slot);
  // Writes the shown My Record into ACT!'s My Record key; a box showing the no-value mark gives
  // an empty value.
  void WriteMyRecordKey();
  // The My Record branch: reports whether the verified My Record can be created and, when it
  // can, stores it in ACT!'s key and the My Record files.
  void WriteBackMyRecord();

  const Environment environment_;
  ControlState& state_;
  ControlDisplay& display_;
  Panel& panel_;  // the display's
  ActObjects& act_;
  MyRecord& my_record_;
};

}  // namespace pellumar
