// The tool panel's About and Feedback buttons, each showing its window modally.

#include "view/shell/tool_panel.h"

#include <memory>

#include "platform/text/runtime_error.h"
#include "platform/ui/form/form.h"
#include "widgets/about/frm_main.h"
#include "widgets/feedback/frm_feedback.h"

namespace pellumar {
namespace {

// Shows a new `window` modally with `button` disabled meanwhile; a failure unloads the window.
// The button is enabled again in any case.
void ShowModally(chButton& button, const std::shared_ptr<platform::ui::Form>& window) {
  button.SetEnabled(false);
  try {
    window->Show(platform::ui::vbModal);
  } catch (const platform::text::RuntimeError&) {
    window->Unload();
  }
  button.SetEnabled(true);
}

}  // namespace

void ToolPanel::cmdAboutUs_Click() {
  ShowModally(panel_.cmdAboutUs, std::make_shared<frmMain>(LibraryVersionInfo(),
                                                           display_.Form().Loop(), environment_));
}

void ToolPanel::cmdFeedback_Click() {
  ShowModally(panel_.cmdFeedback,
              std::make_shared<frmFeedback>(display_.Form().Loop(), environment_));
}

}  // namespace pellumar
