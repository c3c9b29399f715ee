// The tool panel's commands: the batch and automatic write-back check boxes, Help, and the option
// buttons that switch the shown address type.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text/ansi.h"
#include "platform/text/runtime_error.h"
#include "platform/ui/check_box.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/form.h"
#include "platform/ui/option_button.h"
#include "platform/ui/shell_open.h"
#include "platform/ui/text_box.h"
#include "view/display/control_helpers.h"
#include "view/display/pane_markup.h"
#include "view/shell/pellumar.h"

namespace pellumar {
namespace {

namespace ui = platform::ui;

constexpr char kHelpFileName[] = "Pellumar.chm";

bool Ticked(const ui::CheckBox& check_box) { return check_box.Value() == ui::vbChecked; }

}  // namespace

void Pellumar::chkBatch_Click() {
  try {
    // Status pane 2 emptied, then the check box mirrored.
    ClearSummaryPane();
    panel.SetBatchChosen(Ticked(panel.chkBatch));
  } catch (const platform::text::RuntimeError&) {
    // The mirror keeps its value; the next click tries again.
  }
}

void Pellumar::chkAutomaticUpdate_Click() {
  ShowingErrors([&] {
    ClearSummaryPane();
    panel.SetAutomaticUpdateChosen(Ticked(panel.chkAutomaticUpdate));
  });
}

void Pellumar::cmdHelp_Click() {
  chButton& button = panel.cmdHelp;
  ui::EventLoop& loop = Form().Loop();
  try {
    button.SetEnabled(false);
    loop.SetScreenMousePointer(ui::vbHourglass);
    // The shell's answer is not examined: a missing help file is not reported.
    ui::ShellOpenDocument(platform::text::AnsiToUtf8(texts.mstrCPROJECTPATH + kHelpFileName));
    button.SetEnabled(true);
    loop.SetScreenMousePointer(ui::vbDefault);
  } catch (const platform::text::RuntimeError& error) {
    loop.SetScreenMousePointer(ui::vbDefault);
    button.SetEnabled(true);
    ui::MsgBox(error.Description());
  }
}

std::int16_t Pellumar::ChosenAddressType() const {
  for (const std::int16_t type : {kPersonalSlot, kMyRecordSlot}) {
    if (panel.OpAddress[type].Value()) return type;
  }
  return kBusinessSlot;
}

void Pellumar::OpAddress_Click(std::int16_t Index) {
  cmdContact_Click();
  ShowingErrors([&] {
    if (Index >= kBusinessSlot && Index <= kMyRecordSlot) {
      mintSlot = Index;
      mintTheme = Index;
    }
    ApplyAddressTypeTheme(mintTheme);
    ClearContactPanel("_");
    RefreshContactBoxes();
    SetResultBoxesText("_");
    RefreshResultBoxes();
    RestoreSlotContact(mintSlot);
    texts.mstrStatusHtml.clear();
    texts.mstrLastVerifiedHtml.clear();
    texts.mstrStatusWordsHtml.clear();
    run.mblnCountStatistics = true;
    ShowVerificationStatus(mintSlot);
    SaveSlotResults(mintSlot);
    ShowAddressDistance(mintSlot, kMyRecordSlot);
    RefreshResultBoxes();
  });
}

}  // namespace pellumar
