// The control's connection to ACT!: its three automation objects, the registration for ACT!'s
// events and what the control does on each event.

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <variant>

#include "platform/act/automation.h"
#include "platform/act/publication.h"
#include "platform/com/creation.h"
#include "platform/com/variant_convert.h"
#include "platform/text/runtime_error.h"
#include "platform/ui/message_box.h"
#include "view/display/control_helpers.h"
#include "view/shell/act_calls.h"
#include "view/shell/pellumar.h"
#include "view/shell/program_files.h"

namespace pellumar {

namespace com = platform::com;
namespace act_ops = platform::act;
using platform::text::RuntimeError;

namespace {

constexpr long kObjectNotSet = 91;
constexpr char kFailedToOpenDatabase[] = "Failed to open database";

}  // namespace

com::Variant ActCall(com::IDispatch* object, com::DispId id,
                     std::initializer_list<com::Variant> args) {
  if (object == nullptr) {
    throw RuntimeError(kObjectNotSet, "Object variable or With block variable not set");
  }
  return object->Invoke(id, std::span<const com::Variant>(args.begin(), args.size()));
}

std::string ReadViewField(com::IDispatch* view, act_ops::FieldNumber number) {
  return com::CStr(ActCall(view, act_ops::ContactView::kGetField, {number}));
}

std::string CurrentRecordId(com::IDispatch* view) {
  return com::CStr(ActCall(view, act_ops::ContactView::kCurrentID));
}

bool IsTrue(const com::Variant& value) {
  if (const bool* flag = std::get_if<bool>(&value)) return *flag;
  return com::CDbl(value) != 0;
}

std::shared_ptr<com::IDispatch> ObjectOf(com::Variant value) {
  auto* object = std::get_if<std::shared_ptr<com::IDispatch>>(&value);
  if (object == nullptr) throw RuntimeError(platform::text::kTypeMismatch);
  return std::move(*object);
}

std::optional<std::string> Pellumar::ConnectToAct() {
  const std::string& quote = texts.mstrQuote;
  const std::string prog_id(act_ops::kApplicationProgId);
  const auto log = [this](std::string_view line) { AppendLogLine(environment.files, texts, line); };
  log("Set objApp = CreateObject...");
  act.objApp = com::CreateObject(environment.registry, prog_id);
  log("Set objApp = CreateObject(" + quote + prog_id + quote + ") (OK)");

  if (!IsTrue(ActCall(act.objApp.get(), act_ops::Application::kIsDatabaseOpen))) {
    log(kFailedToOpenDatabase);
    return kFailedToOpenDatabase;
  }
  log("GetOpenDBName...");
  const std::string database_name =
      com::CStr(ActCall(act.objApp.get(), act_ops::Application::kGetOpenDBName));
  log("GetOpenDBName OK");
  log("dbName =" + database_name);

  act.objViews = ObjectOf(ActCall(act.objApp.get(), act_ops::Application::kViews));
  act.objView = ObjectOf(
      ActCall(act.objViews.get(), act_ops::Views::kCreate,
              {act_ops::Views::kContactViewType, std::string(act_ops::Views::kContactViewName)}));
  log("objViews.Create(1," + quote + "CV" + quote + ")");

  log("ActEvent_Initialize...");
  RegisterActEvents();
  return std::nullopt;
}

void Pellumar::RegisterActEvents() {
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

void Pellumar::ActEvent1_AppClosing(bool Flag) {
  ShowingErrors([&] {
    if (Flag) {
      ActCall(ActEvent1.get(), act_ops::EventControl::kUnregister);
      return;
    }
    ActCall(act.objApp.get(), act_ops::Application::kDetach);
    act.objApp.reset();
    act.objViews.reset();
    act.objView.reset();
  });
}

// The events after which ACT! may show another contact first end a run whose answer is out
// for the contact left (EndRunLeftByAct): no answer reaches another contact.
void Pellumar::ActEvent1_ViewChanged(const std::string&) {
  ShowingErrors([&] {
    if (!act.mstrLastContactID.empty()) {
      ActCall(act.objView.get(), act_ops::ContactView::kGoToRecord, {act.mstrLastContactID});
    }
    EndRunLeftByAct();
    cmdContact_Click();
  });
}

void Pellumar::ActEvent1_ContactChanged(const std::string&) {
  EndRunLeftByAct();
  cmdContact_Click();
}

void Pellumar::ActEvent1_RecordChanged() {
  if (!act.mblnUpdating) cmdContact_Click();
}

void Pellumar::ActEvent1_PositionChanged(const std::string&) {
  EndRunLeftByAct();
  if (!run.cursor.mblnBatchRunning) cmdContact_Click();
}

}  // namespace pellumar
