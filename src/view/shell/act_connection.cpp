// The control's connection to ACT!: its three automation objects, the registration for ACT!'s
// events and what the control does on each event.

#include "view/shell/act_connection.h"

#include <optional>
#include <string>
#include <string_view>

#include "platform/act/automation.h"
#include "platform/act/publication.h"
#include "platform/com/creation.h"
#include "platform/com/variant_convert.h"
#include "platform/text/runtime_error.h"
#include "platform/ui/shell/message_box.h"
#include "view/display/control_helpers.h"
#include "view/shell/act_calls.h"
#include "view/shell/program_files.h"

namespace pellumar {

namespace com = platform::com;
namespace act_ops = platform::act;
using platform::text::RuntimeError;

namespace {

constexpr char kFailedToOpenDatabase[] = "Failed to open database";

}  // namespace

ActConnection::ActConnection(const ControlParts& parts, ShownContact& shown_contact, Runs& runs)
    : environment_(parts.environment),
      state_(parts.state),
      act_(parts.act),
      shown_contact_(shown_contact),
      runs_(runs) {}

std::optional<std::string> ActConnection::ConnectToAct() {
  const std::string& quote = state_.texts.mstrQuote;
  const std::string prog_id(act_ops::kApplicationProgId);
  const auto log = [this](std::string_view line) {
    AppendLogLine(environment_.files, state_.texts, line);
  };
  log("Set objApp = CreateObject...");
  act_.objApp = com::CreateObject(environment_.registry, prog_id);
  log("Set objApp = CreateObject(" + quote + prog_id + quote + ") (OK)");

  if (!IsTrue(ActCall(act_.objApp.get(), act_ops::Application::kIsDatabaseOpen))) {
    log(kFailedToOpenDatabase);
    return kFailedToOpenDatabase;
  }
  log("GetOpenDBName...");
  const std::string database_name =
      com::CStr(ActCall(act_.objApp.get(), act_ops::Application::kGetOpenDBName));
  log("GetOpenDBName OK");
  log("dbName =" + database_name);

  act_.objViews = ObjectOf(ActCall(act_.objApp.get(), act_ops::Application::kViews));
  act_.objView = ObjectOf(
      ActCall(act_.objViews.get(), act_ops::Views::kCreate,
              {act_ops::Views::kContactViewType, std::string(act_ops::Views::kContactViewName)}));
  log("objViews.Create(1," + quote + "CV" + quote + ")");

  log("ActEvent_Initialize...");
  RegisterActEvents();
  return std::nullopt;
}

void ActConnection::RegisterActEvents() {
  try {
    const com::Variant registered =
        ActCall(ActEvent1.get(), act_ops::EventControl::kRegister, {std::int32_t{0}});
    if (com::CLng(registered) >= 1) return;
    const bool running = IsTrue(ActCall(ActEvent1.get(), act_ops::EventControl::kIsActRunning));
    platform::ui::MsgBox(running ? "Problem registering ACT! Event"
                                 : "Please bring up ACT! and start again.");
  } catch (const RuntimeError&) {
    // A registration that fails leaves the control without ACT!'s events, silently.
  }
}

void ActConnection::ActEvent1_AppClosing(bool Flag) {
  ShowingErrors([&] {
    if (Flag) {
      ActCall(ActEvent1.get(), act_ops::EventControl::kUnregister);
      return;
    }
    ActCall(act_.objApp.get(), act_ops::Application::kDetach);
    act_.objApp.reset();
    act_.objViews.reset();
    act_.objView.reset();
  });
}

// The events after which ACT! may show another contact, or the contact changed, first end a run
// whose answer is out for the contact as it was sent (EndRunLeftByAct): no answer reaches another
// contact or undoes a change made in ACT!. While the answer is still awaited for the contact shown
// as sent, the panel keeps showing it as sent and is not reloaded, so that the answer is applied
// to what was sent.
void ActConnection::ActEvent1_ViewChanged(const std::string&) {
  ShowingErrors([&] {
    if (!act_.mstrLastContactID.empty()) {
      ActCall(act_.objView.get(), act_ops::ContactView::kGoToRecord, {act_.mstrLastContactID});
    }
    if (!runs_.EndRunLeftByAct()) shown_contact_.cmdContact_Click();
  });
}

void ActConnection::ActEvent1_ContactChanged(const std::string&) {
  if (!runs_.EndRunLeftByAct()) shown_contact_.cmdContact_Click();
}

void ActConnection::ActEvent1_RecordChanged() {
  if (act_.mblnUpdating) return;
  if (!runs_.EndRunLeftByAct()) shown_contact_.cmdContact_Click();
}

void ActConnection::ActEvent1_PositionChanged(const std::string&) {
  const bool awaited = runs_.EndRunLeftByAct();
  if (!awaited && !state_.run.Cursor().mblnBatchRunning) shown_contact_.cmdContact_Click();
}

}  // namespace pellumar
