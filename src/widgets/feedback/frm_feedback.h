#pragma once
// frmFeedback, the Feedback window: a skinned, borderless window that opens the maker's survey
// page in a browser pane, which shows the browser's status text and download progress. It has
// no buttons and closes (unloads) through the close image of its title bar. The control shows a
// new window modally at each showing (Show(vbModal)). The survey page is on the web site the
// settings name.

#include <string_view>

#include "common/environment.h"
#include "common/settings.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/form/form.h"
#include "widgets/about/browser_pane.h"

namespace pellumar {

// The window's caption and title.
inline constexpr std::string_view kFeedbackGreeting = "Your Feedback Is Appreciated!";

class frmFeedback final : public platform::ui::Form {
 public:
  // The window with its controls, not loaded; the environment's settings are copied.
  frmFeedback(platform::ui::EventLoop& loop, const Environment& environment);
  ~frmFeedback() override;

 private:
  void Form_Load();

  InstallationSettings settings_;
  BrowserPane pane_;
};

}  // namespace pellumar
