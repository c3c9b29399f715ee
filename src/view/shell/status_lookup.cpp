// The lookup of contacts by their stored verification outcome: ACT!'s contact view narrowed to
// the contacts whose status field of the shown address type starts with the chosen code.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/act/automation.h"
#include "platform/act/fields.h"
#include "platform/com/variant_convert.h"
#include "platform/text/runtime_error.h"
#include "platform/ui/check_box.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/message_box.h"
#include "platform/ui/text_box.h"
#include "view/display/pane_markup.h"
#include "view/shell/act_calls.h"
#include "view/shell/control_helpers.h"
#include "view/shell/pellumar.h"

namespace pellumar {
namespace {

namespace ui = platform::ui;
using platform::act::ContactView;

// The number of contacts in ACT!'s current lookup.
std::int32_t RecordCount(const ActObjects& act) {
  return platform::com::CLng(ActCall(act.objView.get(), ContactView::kRecordCount));
}

// What a lookup reports: how many of the `before` contacts it kept, or that it found none
// (a lookup that finds nothing leaves the view as it was).
std::string LookupMessage(std::int32_t before, std::int32_t after) {
  if (after == before) return "No records found.";
  return std::to_string(after) + " record(s) found from " + std::to_string(before) + " total.";
}

}  // namespace

void Pellumar::cmdLookup0_Click() {
  chButton& button = panel_.Button("cmdLookup0");
  ui::EventLoop& loop = form_->Loop();
  try {
    loop.SetScreenMousePointer(ui::vbHourglass);
    button.SetEnabled(false);
    form_->Get<ui::CheckBox>("chkAutomaticUpdate").SetValue(ui::vbUnchecked);
    ActCall(act.objView.get(), ContactView::kResetLookup);
    const std::string& code = form_->Get<ui::TextBox>("txtLookupType", 0).Text();
    if (!code.empty()) {
      const platform::act::FieldNumber status_field =
          StatusFieldNumber(form_->Get<ui::TextBox>("txtComboActStatusField", mintSlot));
      const std::int32_t before = RecordCount(act);
      ActCall(act.objView.get(), ContactView::kLookup, {status_field, "A" + code, true});
      const std::int32_t after = RecordCount(act);
      texts.mstrStatusHtml.clear();
      AppendFont(texts.mstrStatusHtml, kLabelColor, LookupMessage(before, after));
      SetStatusPane(kSummaryPane, texts.mstrStatusHtml);
    }
    ActCall(act.objView.get(), ContactView::kGoToFirst);
    loop.SetScreenMousePointer(ui::vbDefault);
    button.SetEnabled(true);
  } catch (const platform::text::RuntimeError& error) {
    button.SetEnabled(true);
    loop.SetScreenMousePointer(ui::vbDefault);
    ui::MsgBox(error.Description());
  }
}

}  // namespace pellumar
