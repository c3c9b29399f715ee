#pragma once
// A property page: a form that a container's property sheet shows on one of its tabs, titled
// with the form's caption. The sheet hands the page the controls it edits and tells it when that
// selection changes; the page marks itself Changed after an edit, and the sheet's Apply then has
// it write its values into the controls.

#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/com/variant.h"
#include "platform/ui/form/form.h"

namespace platform::ui {

// A control as a property page sees it: properties read and written by name at run time.
class PropertyTarget {
 public:
  virtual ~PropertyTarget() = default;
  virtual bool HasProperty(std::string_view name) const = 0;
  // Raise a run-time error for a name HasProperty denies, or a value the property refuses.
  virtual com::Variant GetProperty(std::string_view name) const = 0;
  virtual void SetProperty(std::string_view name, const com::Variant& value) = 0;
};

class PropertyPage : public Form {
 public:
  using Form::Form;

  // The controls being edited, in the order the sheet selected them.
  const std::vector<std::shared_ptr<PropertyTarget>>& SelectedControls() const {
    return selected_controls_;
  }
  // The sheet's side: a new selection, then the SelectionChanged event. An error of the event
  // ends as Form::RaiseEvent says.
  void SelectControls(std::vector<std::shared_ptr<PropertyTarget>> controls) {
    selected_controls_ = std::move(controls);
    if (on_selection_changed) RaiseEvent(on_selection_changed);
  }

  // True while the page holds edits not yet applied.
  bool Changed() const { return changed_; }
  void SetChanged(bool changed) { changed_ = changed; }

  // The sheet's Apply: when Changed, the ApplyChanges event, after which the page is unchanged.
  // An error of ApplyChanges ends as Form::RaiseEvent says and leaves the page Changed.
  void Apply() {
    if (!changed_) return;
    if (on_apply_changes && !RaiseEvent(on_apply_changes)) return;
    changed_ = false;
  }

  // Events.
  std::function<void()> on_selection_changed;
  std::function<void()> on_apply_changes;

 private:
  std::vector<std::shared_ptr<PropertyTarget>> selected_controls_;
  bool changed_ = false;
};

}  // namespace platform::ui
