#pragma once
// The Settings property page: edits the settings of a hyperlink-style control in a container's
// property sheet (underline and hand pointer on mouse-over, automatic tool-tip, automatic size,
// caption, hyperlink, enabled state). It works on the first selected control only, and reaches
// its properties by name; a property the control does not have is passed over.

#include <string_view>
#include <variant>
#include <vector>

#include "platform/com/guid.h"
#include "platform/ui/controls/check_box.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/dialogs/property_page.h"
#include "platform/ui/form/event_loop.h"

namespace pellumar {

inline constexpr platform::com::Guid kSettingsClassId =
    platform::com::MakeGuid("{25A5B1B2-8AA4-4200-9804-7C1DE56147BC}");
inline constexpr std::string_view kSettingsProgId = "PellumarLib.Settings";

class Settings final : public platform::ui::PropertyPage {
 public:
  // The page with its controls, on `loop`; its tab is titled "Settings".
  explicit Settings(platform::ui::EventLoop& loop);

 private:
  // One edited property and the control that shows it.
  struct Field {
    std::string_view property;
    std::variant<platform::ui::CheckBox*, platform::ui::TextBox*> editor;
  };

  // Loads the controls from the first selected control; the page is then unchanged.
  void PropertyPage_SelectionChanged();
  // Writes every control's value into the first selected control, in the fields' order.
  void PropertyPage_ApplyChanges();

  platform::ui::CheckBox& AddCheckBox(const char* name, const char* caption, int top);
  platform::ui::TextBox& AddTextBox(const char* name, const char* label_name, const char* label,
                                    int top);

  std::vector<Field> fields_;
};

}  // namespace pellumar
