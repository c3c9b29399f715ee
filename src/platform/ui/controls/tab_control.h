#pragma once
// TabControl: a row of captioned tabs over pages that hold controls (SetContainer with the
// page). Tab is the page shown; changing it, by code, by a click on a tab or by the keys, raises
// Click with the page shown before. With the focus on the tabs, Left and Right show the previous
// and the next page (no further than the first and the last); the form's page keys (Ctrl+Tab and
// the others, see Form) turn it round.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/form/control.h"

namespace platform::ui {

class TabControl final : public Control {
 public:
  TabControl(ControlKey key, Form& form, std::string name, int index, int tabs = 3);

  int Tabs() const { return static_cast<int>(captions_.size()); }
  // Run-time error 380 below 1; the shown page stays inside the new count.
  void SetTabs(int tabs);
  // Run-time error 381 for a page outside the tabs.
  const std::string& TabCaption(int page) const;
  void SetTabCaption(int page, std::string_view caption);
  int Tab() const { return tab_; }
  // Run-time error 381 for a page outside the tabs.
  void SetTab(int page);
  // Height in pixels of the row of tabs.
  int TabHeight() const;
  // Where a page's tab shows, in pixels from the control's corner; run-time error 381 for a
  // page outside the tabs.
  draw::Rect TabBounds(int page) const;

  std::function<void(int previous_tab)> on_tab_click;

  bool IsContainer() const override { return true; }
  int ShownPage() const override { return tab_; }
  bool ClicksOnLeftButtonOnly() const override { return true; }
  // Click comes from the change of tab (on_tab_click), not from the click itself.
  void HandleClick() override {}
  void HandleMouseDown(std::int16_t button, std::int16_t shift, int x, int y) override;
  void HandleKeyDown(std::int16_t key_code, std::int16_t shift) override;
  bool HasPages() const override { return true; }
  void TurnPage(bool forward) override;
  void Paint(draw::Surface& surface) const override;

 protected:
  bool TakesFocus() const override { return true; }

 private:
  int TabWidth() const;
  void CheckPage(int page) const;

  std::vector<std::string> captions_;
  int tab_ = 0;
};

}  // namespace platform::ui
