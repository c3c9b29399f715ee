#pragma once
// The Pellumar control: the object ACT! hosts in its contact view. It owns the control's parts,
// made in this order and each on those before it: the shared state, the display with its panel,
// the service client, ACT!'s objects, and the groups of the shell's procedures (the contact shown,
// the choosers, My Record, runs, the write-back, the tool panel and the connection to ACT!). It
// wires the panel's and ACT!'s events to those procedures and hands on what the display and the
// service client tell it (control_events.cpp); start-up (startup.cpp) brings the parts to a
// working view.

#include <exception>
#include <memory>
#include <string>

#include "platform/act/busy_state.h"
#include "platform/act/contact_tab_control.h"
#include "platform/act/event_control.h"
#include "platform/com/guid.h"
#include "platform/com/unknown.h"
#include "platform/ui/form/form.h"
#include "uiml/icuiml.h"
#include "view/display/control_display.h"
#include "view/display/display_events.h"
#include "view/service/control_environment.h"
#include "view/service/service_client.h"
#include "view/service/service_events.h"
#include "view/shell/act_connection.h"
#include "view/shell/act_objects.h"
#include "view/shell/choosers.h"
#include "view/shell/control_parts.h"
#include "view/shell/my_record.h"
#include "view/shell/runs.h"
#include "view/shell/shown_contact.h"
#include "view/shell/tool_panel.h"
#include "view/shell/write_back.h"
#include "view/state/control_state.h"

namespace pellumar {

inline constexpr platform::com::Guid kClsidPellumar =
    platform::com::MakeGuid("{8A4C2E71-5B3D-4F96-A1E8-2C7D0B9F4E53}");
inline constexpr char kProgIdPellumar[] = "PellumarLib.Pellumar";

class Pellumar final : public platform::com::IUnknown,
                       public platform::act::IContactTabControl,
                       public platform::act::IBusyState,
                       private DisplayEvents,
                       private ServiceEvents {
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
  platform::ui::Form& Form() override { return display.Form(); }
  void ViewChanged(const std::string& view_name) override;
  void ContactChanged(const std::string& record_id) override;
  void PositionChanged(const std::string& record_id) override;
  void RecordChanged() override;
  void AppClosing(bool flag) override;

  // --- A waiting host's side: busy while a request is pending or a run is started ---
  bool IsBusy() const override;

  // --- Start-up (startup.cpp) ---
  // Brings the empty control to a working view of the current contact; Place runs it once. A
  // form-structure document that cannot be read or holds nothing ends it with "UIML ERROR!", an
  // ACT! without an open database with "Failed to open database", any other failure with an
  // empty message box; the control then stays as far as it got.
  void Initialize();

  // The end of an event handler that an error escaped: the run, if any, ends (EndBusyState) and
  // a message box shows the error's description; the control goes on.
  void HandlerFailed(const std::exception& error);

  // --- What the control holds that no window, file or ACT! field shows ---
  // Start-up still holds the form-structure reader: it keeps it when the document cannot be read.
  bool HoldsFormStructureReader() const { return mobjUIML != nullptr; }
  // The user My Record names: ACT!'s current user, or the one a loaded My Record file names.
  std::string MyRecordUser() const { return state.texts.mstrUserID; }
  // The verification run as it stands: its cursor, counts, time and the contact it sent.
  RunState Run() const { return state.run; }

 private:
  // --- The parts, in the order they are made ---
  const Environment environment;  // the file system, registry and settings the control was handed
  ControlState state;
  ControlDisplay display;
  ServiceClient client;
  ActObjects act;
  ShownContact shown_contact;
  Choosers choosers;
  MyRecord my_record;
  Runs runs;
  WriteBack write_back;
  ToolPanel tool_panel;
  ActConnection act_connection;
  std::shared_ptr<ICUIML> mobjUIML;  // the form-structure reader, during its load

  // The parts the groups of procedures share.
  ControlParts SharedParts() { return {environment, state, display, client, act}; }

  // --- What the display and the service client tell the control (control_events.cpp) ---
  void WriteBackWanted() override;
  void ResultShown() override;
  void ResultFailed(std::string_view why) override;
  void ExchangeStarting() override;
  void NothingToSend() override;
  void AnswerArrived(RunSubject subject) override;
  void SendAgain(RunSubject subject) override;
  void ServersGaveUp() override;
  void ExchangeFailed() override;
};

}  // namespace pellumar
