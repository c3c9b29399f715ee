// The tool panel's About and Feedback buttons, each showing its window modally.

#include <memory>

#include "platform/text/runtime_error.h"
#include "platform/ui/form.h"
#include "view/shell/pellumar.h"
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

void Pellumar::cmdAboutUs_Click() {
  ShowModally(panel.cmdAboutUs,
              std::make_shared<frmMain>(LibraryVersionInfo(), Form().Loop(), environment));
}

void Pellumar::cmdFeedback_Click() {
  ShowModally(panel.cmdFeedback, std::make_shared<frmFeedback>(Form().Loop(), environment));
}

}  // namespace pellumar
