#pragma once
// The Pellumar control: the object ACT! hosts in its contact view. It owns the panel and the
// control's state; its procedures are member functions, one source file per topic.

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/act/busy_state.h"
#include "platform/act/contact_tab_control.h"
#include "platform/act/event_control.h"
#include "platform/com/guid.h"
#include "platform/com/unknown.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/form.h"
#include "common/trel_timer.h"
#include "uiml/icuiml.h"
#include "view/display/panel.h"
#include "view/service/servers.h"
#include "view/shell/act_objects.h"
#include "view/state/chooser_lists.h"
#include "view/state/control_texts.h"
#include "view/state/look.h"
#include "view/state/result_tables.h"
#include "view/state/run_state.h"
#include "view/state/slot_tables.h"
#include "view/state/status_words.h"

namespace pellumar {

class PieceList;

inline constexpr platform::com::Guid kClsidPellumar =
    platform::com::MakeGuid("{8A4C2E71-5B3D-4F96-A1E8-2C7D0B9F4E53}");
inline constexpr char kProgIdPellumar[] = "PellumarLib.Pellumar";

class Pellumar final : public platform::com::IUnknown,
                       public platform::act::IContactTabControl,
                       public platform::act::IBusyState {
 public:
  // The control with its panel built on a form of `loop`; every field 0, false, empty or no
  // object until start-up.
  explicit Pellumar(platform::ui::EventLoop& loop = platform::ui::EventLoop::Current());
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

  // --- Look per address type (address_look.cpp). Each takes the address type 0 to 3 and
  // raises run-time error 9 for any other; errors reach the caller. ---
  // Plain colours of the contact and result boxes; repaints the phone number black.
  void ApplyFieldColors(std::int16_t Theme);
  // ApplyFieldColors plus the frames' captions and colours and the labels' back colours.
  void ApplyAddressTypeTheme(std::int16_t Theme);
  // Label captions and box tool-tips from `look.mstrPartCaption` / `look.mstrPartToolTip`.
  void ApplyLabelCaptions(std::int16_t Theme);
  void ApplyFieldToolTips(std::int16_t Theme);

  // --- The address boxes and status panes (address_boxes.cpp). Each shows its own error in a
  // message box and ends there. ---
  void SetAddressBackColor(platform::ui::draw::Color Color);
  void SetAddressForeColor(platform::ui::draw::Color Color);
  void SetAddressFontBold(bool Bold);
  // The five address boxes in black on white.
  void ResetAddressFieldColors();
  // Back colour of both `rtbStatusType` panes and `rtbStatus` elements 0 and 1.
  void SetStatusPanesBackColor(platform::ui::draw::Color Color);
  // Empties the five status panes: empty black text, not bold.
  void ClearStatusPanes();

  // --- Resetting the result and contact boxes (result_boxes.cpp); errors reach the caller. ---
  // Every result box and `mstrTimeOffset` take Value.
  void SetResultBoxesText(std::string_view Value);
  void RefreshResultBoxes();
  // The contact boxes, the phone box and the first three status panes show Value in black on
  // the plain back colour, not bold.
  void ClearContactPanel(std::string_view Value);
  void RefreshContactBoxes();

  // --- Start-up (startup.cpp) ---
  // Brings the empty control to a working view of the current contact; Place runs it once. A
  // form-structure document that cannot be read or holds nothing ends it with "UIML ERROR!", an
  // ACT! without an open database with "Failed to open database", any other failure with an
  // empty message box; the control then stays as far as it got.
  void Initialize();
  // The status pane of the Address Status Report, lookup results and My Record's status.
  static constexpr std::int16_t kSummaryPane = 2;
  // Pane `Index` of `rtbStatus` shows `mstrHtmlHead`, Markup and `mstrHtmlTail` and is refreshed.
  void SetStatusPane(std::int16_t Index, std::string_view Markup);
  // The summary pane shows an empty document in the plain text colour.
  void ClearSummaryPane();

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
  // The end of an event handler that an error escaped: the run, if any, ends (EndBusyState) and
  // a message box shows the error's description; the control goes on.
  void HandlerFailed(const std::exception& error);
  // Whether key or mouse-button input waits in the loop's queue.
  bool InputPending() const;
  void txtRecordsNumber_Change();
  void ShowTimeOutCaption();
  void ShowAttemptsCaption();

  // --- Sending a request (sending.cpp) ---
  // Resets the slot's outcome and readies the shown contact for a verification; does nothing
  // when no verification check box is ticked.
  void PrepareVerification();
  // Sends the prepared contact of `mintSlot`; on return a request is pending, or the run has
  // been continued (nothing to verify) or ended (a failure).
  void SendVerificationRequest();
  // Draws `imgNet1` and `imgNet2` from the server flags.
  void ShowServerStatus();
  // Server 1 or 2 when `mstrCurrentURL` is that server's address, else 0.
  std::int16_t CurrentServer() const;
  // Shows `imgNet` element `Element` on the indicator of server 1 or 2 and marks that server
  // requested; server 0 changes nothing.
  void MarkServerRequested(std::int16_t Server, std::int16_t Element);

  // --- Response polling, time-out and fail-over (polling.cpp) ---
  // Timer1 (600 ms while a request is pending): animates the asked server's indicator and,
  // once the request is complete, checks and parses the answer.
  void Timer1_Timer();
  // TimeTimer (every second): the time-out count-down, the batch progress and the contact's
  // local time.
  void TimeTimer_Timer();
  // Parses a service answer for `mintSlot` into its result tables and verdicts and, when it
  // parses, shows what the parser hands back (result boxes, the name box's look). False, with
  // nothing shown, for an answer that does not parse. Errors reach the caller.
  bool ReadVerificationAnswer(std::string_view Answer);
  // Fails the request over to the other server and sends again, or gives up and ends the run.
  void TryNextServer();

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

  // --- Status display (status_display.cpp, field_highlighting.cpp,
  // result_boxes_from_record.cpp). Result tables are element `mintSlot`, boxes element
  // `mintPanel`; errors reach the caller. ---
  // Shows the status record held in `txtStatus(Slot)`: verdict word, run counters (while
  // `mblnCountStatistics`), default address error texts, address box marks, result boxes and
  // the verdict, Last Verified and message panes; then the address corrections with the
  // report's address section, and the result boxes are repainted. An empty text changes
  // nothing; a text without "|" only runs the corrections and the repaint.
  void ShowVerificationStatus(std::int16_t Slot);
  // Marks the address boxes that the address detail code `Code` rejects, or puts them back to
  // their plain look for "!" (not requested).
  void MarkAddressBoxes(std::string_view Code);
  // With address verification on: writes each returned address value that differs from its
  // box into the box in bold and the report's address section into `mstrReport`, preceded by
  // the major-error line when `MajorError`.
  void ShowAddressCorrections(bool MajorError);
  // Items 10 to 36 of a split status record into the result boxes, with the time-zone and
  // gender words, the time offset to My Record and the marks of disagreeing phone results.
  void ShowRecordResultBoxes(const PieceList& Items);
  // Rich-text box `Name(Index)` shows `mstrHtmlHead`, Markup and `mstrHtmlTail` as rich text
  // and is refreshed.
  void ShowPaneMarkup(std::string_view Name, std::int16_t Index, std::string_view Markup);

  // --- The status record (status_record_display.cpp) ---
  // After an accepted answer for `mintSlot`: builds the status record into `txtStatus`, shows
  // it, writes the detailed report and the phone box, writes back into ACT! when automatic
  // update is on, and shows the report and the Address Status Report. A failure ends the run
  // through EndBusyState. RunVerificationStep, which shows the Address Status Report itself
  // right after, passes false to have it built once.
  void ProcessVerificationResult(bool ShowStatusReport = true);
  // `mstrStatusHtml` becomes the Address Status Report and status pane 2 shows it; during a
  // batch the progress bar and its label move. Errors reach the caller.
  void ShowAddressStatusReport();

  // --- State. Any procedure of the control reads and writes these directly. ---
  std::int16_t mintSlot = 0;   // the address slot shown (AddressSlot); start: 0
  std::int16_t mintTheme = 0;  // the address type whose look applies; start: 0
  std::int16_t mintPanel = 0;  // the element of every contact and result control array; 0
  SlotTables slots;
  ResultTables results;
  StatusWords words;
  RunState run;
  Servers servers;
  Look look;
  ControlTexts texts;
  ChooserLists choosers;
  ActObjects act;
  std::shared_ptr<platform::act::EventControl> ActEvent1;  // ACT!'s event control
  std::shared_ptr<ICUIML> mobjUIML;  // the form-structure reader, during its load
  std::unique_ptr<trelTimer> mobjRunTimer;  // the run's clock, made on first use

 private:
  // Enables or disables the controls a run locks, in the tool panel's order.
  void SetToolPanelEnabled(bool Enabled);

  std::shared_ptr<platform::ui::Form> form_;
  Panel panel_;
};

}  // namespace pellumar
