// The tool panel's check boxes and its Help button.

#include "view/shell/tool_panel.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text/ansi.h"
#include "platform/text/runtime_error.h"
#include "platform/ui/controls/check_box.h"
#include "platform/ui/controls/option_button.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/form/form.h"
#include "platform/ui/shell/shell_open.h"
#include "view/display/control_helpers.h"
#include "view/display/pane_markup.h"

namespace pellumar {
namespace {

namespace ui = platform::ui;

constexpr char kHelpFileName[] = "Pellumar.chm";

bool Ticked(const ui::CheckBox& check_box) { return check_box.Value() == ui::vbChecked; }

}  // namespace

ToolPanel::ToolPanel(const ControlParts& parts)
    : environment_(parts.environment),
      state_(parts.state),
      display_(parts.display),
      panel_(parts.display.panel),
      act_(parts.act) {}

void ToolPanel::chkBatch_Click() {
  try {
    // Status pane 2 emptied, then the check box mirrored.
    display_.ClearSummaryPane();
    panel_.SetBatchChosen(Ticked(panel_.chkBatch));
  } catch (const platform::text::RuntimeError&) {
    // The mirror keeps its value; the next click tries again.
  }
}

void ToolPanel::chkAutomaticUpdate_Click() {
  ShowingErrors([&] {
    display_.ClearSummaryPane();
    panel_.SetAutomaticUpdateChosen(Ticked(panel_.chkAutomaticUpdate));
  });
}

void ToolPanel::cmdHelp_Click() {
  chButton& button = panel_.cmdHelp;
  ui::EventLoop& loop = display_.Form().Loop();
  try {
    button.SetEnabled(false);
    loop.SetScreenMousePointer(ui::vbHourglass);
    // The shell's answer is not examined: a missing help file is not reported.
    ui::ShellOpenDocument(
        platform::text::AnsiToUtf8(state_.texts.mstrCPROJECTPATH + kHelpFileName));
    button.SetEnabled(true);
    loop.SetScreenMousePointer(ui::vbDefault);
  } catch (const platform::text::RuntimeError& error) {
    loop.SetScreenMousePointer(ui::vbDefault);
    button.SetEnabled(true);
    ui::MsgBox(error.Description());
  }
}

}  // namespace pellumar
