#pragma once
// The control's connection to ACT!: its three automation objects, the registration for ACT!'s
// events and what the control does on each event.

#include <memory>
#include <optional>
#include <string>

#include "common/environment.h"
#include "platform/act/event_control.h"
#include "view/shell/act_objects.h"
#include "view/shell/control_parts.h"
#include "view/shell/runs.h"
#include "view/shell/shown_contact.h"
#include "view/state/control_state.h"

namespace pellumar {

class ActConnection {
 public:
  // The connection of the control of `parts`, showing ACT!'s contacts with `shown_contact` and
  // ending runs through `runs`; all of them must outlive it.
  ActConnection(const ControlParts& parts, ShownContact& shown_contact, Runs& runs);
  ActConnection(const ActConnection&) = delete;
  ActConnection& operator=(const ActConnection&) = delete;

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

  std::shared_ptr<platform::act::EventControl> ActEvent1;  // ACT!'s event control

 private:
  const Environment environment_;
  ControlState& state_;
  ActObjects& act_;
  ShownContact& shown_contact_;
  Runs& runs_;
};

}  // namespace pellumar
