// The lookup of contacts by their stored verification outcome: ACT!'s contact view narrowed to
// the contacts whose status field of the shown address type starts with the chosen code.

#include "view/shell/tool_panel.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/act/automation.h"
#include "platform/act/fields.h"
#include "platform/com/variant_convert.h"
#include "platform/text/runtime_error.h"
#include "platform/text/strings.h"
#include "platform/ui/controls/check_box.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/shell/message_box.h"
#include "view/display/control_helpers.h"
#include "view/display/pane_markup.h"
#include "view/shell/act_calls.h"

namespace pellumar {
namespace {

namespace ui = platform::ui;
using platform::act::ContactView;
using platform::act::FieldNumber;
using platform::text::StartsWithIgnoringCase;

constexpr char kNoStatusFieldInMyRecord[] =
    "My Record has no status field to look up: choose the Business or Personal address and "
    "look up again.";

// The number of contacts in ACT!'s current lookup.
std::int32_t RecordCount(const ActObjects& act) {
  return platform::com::CLng(ActCall(act.objView.get(), ContactView::kRecordCount));
}

// The number of contacts a lookup for `search` in `field` found, the view having held `before`
// contacts before it and `after` after it. A lookup that finds none leaves the view as it was,
// so equal counts mean every contact or none: the current contact, which is the first found
// when any was, tells which.
std::int32_t FoundCount(const ActObjects& act, FieldNumber field, std::string_view search,
                        std::int32_t before, std::int32_t after) {
  if (after != before) return after;
  if (after == 0) return 0;
  return StartsWithIgnoringCase(ReadViewField(act.objView.get(), field), search) ? after : 0;
}

// What a lookup reports: how many of the `before` contacts it found, or that it found none.
std::string LookupMessage(std::int32_t before, std::int32_t found) {
  if (found == 0) return "No records found.";
  return std::to_string(found) + " record(s) found from " + std::to_string(before) + " total.";
}

}  // namespace

void ToolPanel::cmdLookup0_Click() {
  chButton& button = panel_.cmdLookup0;
  ui::EventLoop& loop = display_.Form().Loop();
  try {
    loop.SetScreenMousePointer(ui::vbHourglass);
    button.SetEnabled(false);
    panel_.chkAutomaticUpdate.SetValue(ui::vbUnchecked);
    ActCall(act_.objView.get(), ContactView::kResetLookup);
    const std::string& code = panel_.LookupCode();
    if (!code.empty()) {
      if (state_.mintSlot == kMyRecordSlot) {
        throw platform::text::RuntimeError(platform::text::kInvalidCall, kNoStatusFieldInMyRecord);
      }
      const FieldNumber status_field = StatusFieldNumber(panel_.StatusFieldCode(state_.mintSlot));
      const std::string search = "A" + code;
      const std::int32_t before = RecordCount(act_);
      ActCall(act_.objView.get(), ContactView::kLookup, {status_field, search, true});
      const std::int32_t found = FoundCount(act_, status_field, search, before, RecordCount(act_));
      std::string markup;
      AppendFont(markup, kLabelColor, LookupMessage(before, found));
      display_.SetStatusPane(ControlDisplay::kSummaryPane, markup);
    }
    ActCall(act_.objView.get(), ContactView::kGoToFirst);
    loop.SetScreenMousePointer(ui::vbDefault);
    button.SetEnabled(true);
  } catch (const platform::text::RuntimeError& error) {
    button.SetEnabled(true);
    loop.SetScreenMousePointer(ui::vbDefault);
    ui::MsgBox(error.Description());
  }
}

}  // namespace pellumar
