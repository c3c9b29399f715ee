#pragma once
// The tool panel's commands beside verification: the batch and automatic write-back check boxes,
// the lookup of contacts by their stored outcome, Help, and the About and Feedback windows.

#include "common/environment.h"
#include "view/display/control_display.h"
#include "view/display/panel.h"
#include "view/shell/act_objects.h"
#include "view/shell/control_parts.h"
#include "view/state/control_state.h"

namespace pellumar {

class ToolPanel {
 public:
  // The tool panel of the control of `parts`, which must outlive it.
  explicit ToolPanel(const ControlParts& parts);
  ToolPanel(const ToolPanel&) = delete;
  ToolPanel& operator=(const ToolPanel&) = delete;

  // --- The check boxes (tool_panel.cpp) ---
  // Empty status pane 2, then mirror the check box into `txtBatch` / `txtAutomaticUpdate` as
  // "Y" or "N". A failure ends chkBatch_Click quietly and chkAutomaticUpdate_Click with a
  // message box.
  void chkBatch_Click();
  void chkAutomaticUpdate_Click();

  // --- Help, About and Feedback (tool_panel.cpp, tool_windows.cpp) ---
  // Hands "Pellumar.chm" of the program folder to the shell's opener; the opener's answer is
  // not examined.
  void cmdHelp_Click();
  // Show the About box (frmMain) or the Feedback window (frmFeedback) modally, the button
  // disabled meanwhile.
  void cmdAboutUs_Click();
  void cmdFeedback_Click();

  // --- The lookup of contacts by status (status_lookup.cpp) ---
  // Switches automatic write-back off and narrows ACT!'s contact view to the contacts whose
  // status field of the shown address type starts with "A" and the chosen lookup code, then
  // reports the counts in status pane 2. Any error ends it with a message box.
  void cmdLookup0_Click();

 private:
  const Environment environment_;
  ControlState& state_;
  ControlDisplay& display_;
  Panel& panel_;  // the display's
  ActObjects& act_;
};

}  // namespace pellumar
