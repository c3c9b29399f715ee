#pragma once
// My Record: the user's own record in address slot 2, built from ACT!'s "My Record" key, sent for
// verification, kept in the files of the data folder and loaded from them at start-up.

#include <cstdint>
#include <string>
#include <string_view>

#include "common/environment.h"
#include "view/display/control_display.h"
#include "view/display/panel.h"
#include "view/service/service_client.h"
#include "view/shell/act_objects.h"
#include "view/shell/choosers.h"
#include "view/shell/control_parts.h"
#include "view/shell/shown_contact.h"
#include "view/state/control_state.h"

namespace pellumar {

class MyRecord {
 public:
  // My Record of the control of `parts`, shown through `shown_contact`, its saved status fields
  // chosen in `choosers`; all of them must outlive it.
  MyRecord(const ControlParts& parts, ShownContact& shown_contact, Choosers& choosers);
  MyRecord(const MyRecord&) = delete;
  MyRecord& operator=(const MyRecord&) = delete;

  // Errors reach the caller unless noted.
  // Start-up with ACT!'s My Record key present: loads My Record from its three files, or
  // rebuilds it from ACT!'s key when one is missing or blank.
  void LoadMyRecord();
  // False: builds slot 2 from ACT!'s My Record key and shows it as the current slot; values
  // longer than kLongestMyRecordValue are left out, named in one message box (once while they
  // stay the same). True: My Record's answer has been parsed: shows it and, unless its result
  // cannot be shown, stores My Record's three files and returns to the address type the option
  // buttons show.
  void UpdateMyRecord(bool AfterVerification);
  // Writes the My Record file and the status file from slot 2.
  void SaveMyRecordFiles();
  // Reads a My Record file's text into slot `mintSlot`; values longer than
  // kLongestMyRecordValue are left out, named in one message box. Any error is shown in a message
  // box and ends it.
  void LoadMyRecordXml(std::string_view Text);
  // After a request has ended: when My Record was shown only for its own request (My Record
  // is not the chosen address type), the chosen address type is shown again, the message pane
  // keeping the request's last message.
  void ReturnFromMyRecordRequest();
  // The Save button: sends My Record for verification again, rebuilt from ACT!'s My Record key,
  // and reloads the contact. Any error ends it with a message box.
  void cmdSaveStatus_Click();

 private:
  // Selects the status fields a My Record file's text names; a field the choosers do not offer
  // leaves the current choice.
  void SelectSavedStatusFields(std::string_view text);
  // Stores the user name's Base64 form, then writes the My Record file and the status file of
  // slot 2, each unless blank.
  void WriteMyRecordFiles();
  // Loads My Record from its three files and shows the saved answer as a fresh one, without
  // sending; false, with slot 2 as far as it got, when a file is missing or blank.
  bool LoadSavedMyRecord();

  const Environment environment_;
  ControlState& state_;
  ControlDisplay& display_;
  Panel& panel_;  // the display's
  ServiceClient& client_;
  ActObjects& act_;
  ShownContact& shown_contact_;
  Choosers& choosers_;
  // What the user was last told of values of ACT!'s My Record key that cannot be used.
  std::string my_record_key_note_;
};

}  // namespace pellumar
