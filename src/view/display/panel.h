#pragma once
// The Pellumar control's panel: every control of the designed layout (panel_layout.h), built
// once onto the control's form with its design-time state.

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/form.h"
#include "widgets/button/ch_button.h"

namespace pellumar {

class Panel {
 public:
  // Builds the layout onto `form`, which must hold no controls yet, and sizes the form to the
  // panel's surface.
  explicit Panel(platform::ui::Form& form);

  // The chButton of the panel's button `name` ("cmdVerify", ...); run-time error 340 when the
  // panel has no such button.
  chButton& Button(std::string_view name) const;

 private:
  std::vector<std::pair<std::string_view, std::unique_ptr<chButton>>> buttons_;
};

}  // namespace pellumar
