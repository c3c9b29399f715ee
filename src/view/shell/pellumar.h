#pragma once
// The Pellumar control: the object ACT! hosts in its contact view. It owns the panel and the
// control's objects, and completes its display (view/display/control_display.h) and service
// client (view/service/service_client.h) with the shell's procedures: start-up, ACT!, runs, My
// Record, the write-back and the tool panel, one source file per topic. What the display and the
// client tell it (view/service/service_events.h) it hands to those procedures
// (control_events.cpp).

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/trel_timer.h"
#include "platform/act/busy_state.h"
#include "platform/act/contact_tab_control.h"
#include "platform/act/event_control.h"
#include "platform/com/guid.h"
#include "platform/com/unknown.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/form.h"
#include "uiml/icuiml.h"
#include "view/display/panel.h"
#include "view/service/control_environment.h"
#include "view/service/service_client.h"
#include "view/shell/act_objects.h"

namespace pellumar {

inline constexpr platform::com::Guid kClsidPellumar =
    platform::com::MakeGuid("{8A4C2E71-5B3D-4F96-A1E8-2C7D0B9F4E53}");
inline constexpr char kProgIdPellumar[] = "PellumarLib.Pellumar";

class Pellumar final : public platform::com::IUnknown,
                       public platform::act::IContactTabControl,
                       public platform::act::IBusyState,
                       private ServiceEvents,  // before the client, which is told through it
                       public ServiceClient {
 public:
  // The control with its panel built on a form of the environment's loop; every field 0, false,
  // empty or no object until start-up. The control reaches outside itself only through
  // `control_environment`, whose parts outlive it.
  explicit Pellumar(const ControlEnvironment& control_environment);
  Pellumar(const Pellumar&) = delete;
  Pellumar& operator=(const Pellumar&) = delete;

  void* QueryInterface(const platform::com::Guid& iid) override;

  // --- ACT!'s side. ACT!'s events, like every event of the panel, end in HandlerFailed when an
  // error escapes their handler. ---
  void Place(std::shared_ptr<platform::act::EventControl> act_events) override;
  platform::ui::Form& Form() override { return *form_; }
  void ViewChanged(const std::string& view_name) override;
  void ContactChanged(const std::string& record_id) override;
  void PositionChanged(const std::string& record_id) override;
  void RecordChanged() override;
  void AppClosing(bool flag) override;

  // --- A waiting host's side: busy while a request is pending or a run is started ---
  bool IsBusy() const override;

  // --- The slot cache (slot_cache.cpp). Each takes the address slot 0 to 3 and raises
  // run-time error 9 for any other; the boxes are element `mintPanel` of their arrays. ---
  // Copies the shown contact (the company box whatever the address type) into the slot.
  void SaveSlotContact(std::int16_t Slot);
  // Puts the slot's contact back into the boxes; the company label and box show, and the box
  // is filled, only for address type 0 (`mintTheme`).
  void RestoreSlotContact(std::int16_t Slot);
  // SaveSlotContact, then the 26 result boxes.
  void SaveSlotResults(std::int16_t Slot);
  // RestoreSlotContact, then the 26 result boxes.
  void RestoreSlotResults(std::int16_t Slot);

  // --- Reading the current contact (contact_reading.cpp) ---
  // The reload: resets the panel, reads the shown ACT! contact into slots 0 and 1, shows slot
  // `mintSlot` and, unless a batch runs, its stored status. Any error ends it with a message box
  // showing the error's description.
  void cmdContact_Click();
  // Reads the shown ACT! contact into slot 0 (Business) or 1 (Personal), cleaned.
  void ReadContactFields(std::int16_t Slot);
  // `mstrSlotPhone(Slot)` and the text of `rtbCF_Phone(Index)` in the standard phone form.
  void NormalizeSlotPhone(std::int16_t Slot);
  void NormalizePhoneBox(std::int16_t Index);
  // Steps ACT!'s contact view to the next contact ("End of Contact List" past the end of the
  // lookup) and reloads; an error ends it without a message.
  void MoveNextContact();
  // Shows the contact ACT!'s contact view shows: the reload, cmdContact_Click.
  void ShowCurrentContact();
  // Step ACT!'s contact view to the first, previous (none before the first) or last contact of
  // the lookup and reload. Errors of the step reach the caller.
  void MoveFirstContact();
  void MovePreviousContact();
  void MoveLastContact();
  // `txtAddressDistance` shows the miles between slots SlotA and SlotB, rounded to 2 decimals;
  // it keeps what it shows when either slot has no coordinates. Errors reach the caller.
  void ShowAddressDistance(std::int16_t SlotA, std::int16_t SlotB);

  // --- Start-up (startup.cpp) ---
  // Brings the empty control to a working view of the current contact; Place runs it once. A
  // form-structure document that cannot be read or holds nothing ends it with "UIML ERROR!", an
  // ACT! without an open database with "Failed to open database", any other failure with an
  // empty message box; the control then stays as far as it got.
  void Initialize();

  // --- ACT! connection and events (act_connection.cpp) ---
  // Creates `objApp`, `objViews` and `objView` and registers for ACT!'s events, logging each
  // step. Answers why the control cannot go on, "Failed to open database" (also logged), when
  // ACT! has no open database (`objApp` is then kept); nothing once connected. A failure to
  // create the application object raises.
  std::optional<std::string> ConnectToAct();
  // Registers ACT!'s event control for ACT!'s events; a refusal is explained in a message box,
  // any failure ends it silently.
  void RegisterActEvents();
  // ACT!'s events. Any failure shows its description in a message box.
  void ActEvent1_AppClosing(bool Flag);
  void ActEvent1_ViewChanged(const std::string& ViewName);
  void ActEvent1_ContactChanged(const std::string& RecordID);
  void ActEvent1_RecordChanged();
  void ActEvent1_PositionChanged(const std::string& RecordID);

  // --- Verification runs and batches (runs.cpp) ---
  // The Verify button: checks the records number, locks the tool panel and starts a run.
  void cmdVerify_Click();
  // Starts a run unless one is started; a failure is shown in a message box.
  void StartVerification();
  // False: sends for the current contact of the run. True: continues after an answer (or a
  // contact with nothing to send): report, next contact of a batch, end of the run. A failure
  // ends the run through EndBusyState.
  void RunVerificationStep(bool AfterAnswer);
  // Locks the tool panel for a run or an exchange with the service; EndBusyState unlocks it.
  void LockToolPanel();
  // Ends a run or an exchange: nothing pending (My Record's request neither), the tool panel
  // unlocked, the indicators redrawn.
  void EndBusyState();
  // When a run's request is out for a contact ACT! no longer shows: the run ends without its
  // answer, which is never read, and status pane 2 says so. Nothing otherwise (also not for My
  // Record's request, which is no ACT! contact's). ACT!'s errors reach the caller.
  void EndRunLeftByAct();
  // The end of an event handler that an error escaped: the run, if any, ends (EndBusyState) and
  // a message box shows the error's description; the control goes on.
  void HandlerFailed(const std::exception& error);
  // Whether key or mouse-button input waits in the loop's queue.
  bool InputPending() const;
  void txtRecordsNumber_Change();
  void ShowTimeOutCaption();
  void ShowAttemptsCaption();

  // --- My Record (my_record.cpp): the user's own record in slot 2, its files in the data
  // folder and ACT!'s "My Record" key. Errors reach the caller unless noted. ---
  // Start-up with ACT!'s My Record key present: loads My Record from its three files, or
  // rebuilds it from ACT!'s key when one is missing or blank.
  void LoadMyRecord();
  // False: builds slot 2 from ACT!'s My Record key and shows it as the current slot. True: the
  // verified My Record has been processed; stores its files and returns to Business.
  void UpdateMyRecord(bool AfterVerification);
  // Writes the My Record file and the status file from slot 2.
  void SaveMyRecordFiles();
  // Reads a My Record file's text into slot `mintSlot`; any error is shown in a message box and
  // ends it.
  void LoadMyRecordXml(std::string_view Text);
  // After a request has ended: when My Record was shown only for its own request (My Record
  // is not the chosen address type), the chosen address type is shown again, the message pane
  // keeping the request's last message.
  void ReturnFromMyRecordRequest();

  // --- Write-back into ACT! (write_back.cpp) ---
  // Writes the shown contact and its status record into the current ACT! contact, or a
  // verified My Record into ACT!'s My Record key and files. Any error ends it with a message
  // box showing the error's description.
  void cmdUpdate_Click();

  // --- Tool panel commands and address-type switch (tool_panel.cpp, tool_windows.cpp) ---
  // Empty status pane 2, then mirror the check box into `txtBatch` / `txtAutomaticUpdate` as
  // "Y" or "N". A failure ends chkBatch_Click quietly and chkAutomaticUpdate_Click with a
  // message box.
  void chkBatch_Click();
  void chkAutomaticUpdate_Click();
  // Show the About box (frmMain) or the Feedback window (frmFeedback) modally, the button
  // disabled meanwhile.
  void cmdAboutUs_Click();
  void cmdFeedback_Click();
  // Hands "Pellumar.chm" of the program folder to the shell's opener; the opener's answer is
  // not examined.
  void cmdHelp_Click();
  // Switches the shown address type to Index (0 Business, 1 Personal, 2 My Record): reloads
  // the contact and shows the slot's look, contact, results and distance. Any error ends it
  // with a message box.
  void OpAddress_Click(std::int16_t Index);
  // The address type the option buttons choose (0 Business, 1 Personal, 2 My Record); 0 when
  // none is chosen.
  std::int16_t ChosenAddressType() const;

  // --- Status-field and lookup-type choosers (choosers.cpp) ---
  // Fill the status-field tables and chooser 0 (default "User10", "59") or 1 (default
  // "User11", "60"); an error ends them silently.
  void InitBusinessStatusFieldCombo();
  void InitPersonalStatusFieldCombo();
  // Select status-field entry Index in chooser 0 or 1 and its number in the code box; an index
  // the list does not hold leaves the choice as it was.
  void SelectBusinessStatusField(std::int16_t Index);
  void SelectPersonalStatusField(std::int16_t Index);
  // The chooser's selected entry's field number into `txtComboActStatusField(Index)`; an error
  // ends it silently.
  void ComboActStatusField_Click(std::int16_t Index);
  // Fills the lookup-type tables and chooser; the default is "_" with the empty code.
  void InitLookupTypeCombo();
  // The selected lookup type's code into `txtLookupType(Index)`.
  void ComboLookupType_Click(std::int16_t Index);
  // Selects lookup type Index in the chooser and its code in the code box; errors reach the
  // caller.
  void SelectLookupType(std::int16_t Index);
  // Sends My Record for verification again, rebuilt from ACT!'s My Record key, and reloads the
  // contact. Any error ends it with a message box.
  void cmdSaveStatus_Click();

  // --- Lookup of contacts by status (status_lookup.cpp) ---
  // Switches automatic write-back off and narrows ACT!'s contact view to the contacts whose
  // status field of the shown address type starts with "A" and the chosen lookup code, then
  // reports the counts in status pane 2. Any error ends it with a message box.
  void cmdLookup0_Click();

  // --- The control's objects; its state (ControlState, `servers`) comes with its bases. Any
  // procedure of the control reads and writes these directly. ---
  ActObjects act;
  std::shared_ptr<platform::act::EventControl> ActEvent1;  // ACT!'s event control
  std::shared_ptr<ICUIML> mobjUIML;         // the form-structure reader, during its load
  std::unique_ptr<trelTimer> mobjRunTimer;  // the run's clock, made on first use

 private:
  // --- What the display and the service client tell the control (control_events.cpp) ---
  void WriteBackWanted() override;
  void ResultShown() override;
  void ResultFailed() override;
  void ExchangeStarting() override;
  void NothingToSend() override;
  void AnswerArrived(RunSubject subject) override;
  void SendAgain(RunSubject subject) override;
  void ServersGaveUp() override;
  void ExchangeFailed() override;

  // Enables or disables the controls a run locks, in the tool panel's order.
  void SetToolPanelEnabled(bool Enabled);

  // What the user was last told of values of ACT!'s My Record key that cannot be used.
  std::string my_record_key_note_;
};

}  // namespace pellumar
