/*
 * TabControl keeps one caption per tab, and the number of captions is the number of tabs. tab_ is
 * the page that shows. Every change of page, whether from code, a click, the arrow keys or the
 * form's page keys, goes through SetTab. SetTab repaints, tells the form and then raises Click
 * with the page shown before. The tabs share the control's width equally, TabBounds gives each
 * tab's rectangle, and Paint draws the tabs from those rectangles.
 */
#include "platform/ui/controls/tab_control.h"

#include "platform/text/runtime_error.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/draw/surface.h"
#include "platform/ui/draw/system_colors.h"
#include "platform/ui/form/form.h"

namespace platform::ui {

TabControl::TabControl(ControlKey key, Form& form, std::string name, int index, int tabs)
    : Control(key, form, std::move(name), index) {
  // A count below 1 throws error 380 from the constructor.
  SetTabs(tabs);
  SetForeColor(0x80000000u + draw::COLOR_BTNTEXT);
}

void TabControl::SetTabs(int tabs) {
  if (tabs < 1)
    throw text::RuntimeError(380, "Invalid property value: Tabs " + std::to_string(tabs));
  if (tabs != Tabs()) Invalidate();
  // Captions of pages that stay are kept, and pages that are added get empty captions.
  captions_.resize(static_cast<std::size_t>(tabs));
  // The captions are resized first, so that CheckPage accepts the new last page. Moving the shown
  // page this way raises Click.
  if (tab_ >= tabs) SetTab(tabs - 1);
}

void TabControl::CheckPage(int page) const {
  if (page < 0 || page >= Tabs()) {
    throw text::RuntimeError(381, "Invalid property array index: " + std::to_string(page));
  }
}

const std::string& TabControl::TabCaption(int page) const {
  CheckPage(page);
  return captions_[static_cast<std::size_t>(page)];
}

void TabControl::SetTabCaption(int page, std::string_view caption) {
  CheckPage(page);
  SetDrawn(captions_[static_cast<std::size_t>(page)], caption);
}

void TabControl::SetTab(int page) {
  CheckPage(page);
  // Choosing the page already shown does nothing: there is no repaint and no Click.
  if (page == tab_) return;
  // tab_ changes before the form and the handler run, so Tab() and ShownPage() already report the
  // new page.
  const int previous = std::exchange(tab_, page);
  Invalidate();
  Parent().ControlStateChanged();
  if (on_tab_click) on_tab_click(previous);
}

int TabControl::TabHeight() const { return draw::TextExtent(Font(), "X").cy + 8; }

// Integer division leaves the leftover pixels past the last tab. For example, 140 pixels and 3
// tabs give widths of 46, so tabs end at 138.
int TabControl::TabWidth() const { return Parent().ToPixels(Width()) / Tabs(); }

draw::Rect TabControl::TabBounds(int page) const {
  CheckPage(page);
  const int width = TabWidth();
  const bool shown = page == tab_;
  // The shown tab rises 2 pixels higher and reaches 1 row lower, over the page's top line, so it
  // joins its page.
  return {page * width, shown ? 0 : 2, (page + 1) * width, TabHeight() + (shown ? 1 : 0)};
}

void TabControl::HandleMouseDown(std::int16_t button, std::int16_t shift, int x, int y) {
  Control::HandleMouseDown(button, shift, x, y);
  if (button != vbLeftButton || y < 0 || y >= TabHeight()) return;
  const int width = TabWidth();
  // A width of 0 skips the division. Clicks on the leftover pixels, such as x 139 in the example
  // above, give 3 and are ignored.
  if (width > 0 && x >= 0 && x / width < Tabs()) SetTab(x / width);
}

void TabControl::HandleKeyDown(std::int16_t key_code, std::int16_t shift) {
  // What the key handler returns, not the pressed key, decides whether the page changes.
  key_code = RaiseKey(on_key_down, key_code, shift);
  if (key_code == vbKeyLeft && tab_ > 0) SetTab(tab_ - 1);
  if (key_code == vbKeyRight && tab_ + 1 < Tabs()) SetTab(tab_ + 1);
}

void TabControl::TurnPage(bool forward) {
  const int tabs = Tabs();
  if (tabs == 0) return;
  // Going back adds tabs - 1 so the remainder never goes negative. With 3 tabs, page 0 goes to (0
  // + 2) % 3 = 2.
  SetTab((tab_ + (forward ? 1 : tabs - 1)) % tabs);
}

void TabControl::Paint(draw::Surface& surface) const {
  const int w = surface.Width();
  const int h = surface.Height();
  const int row = TabHeight();
  const draw::Color light = draw::GetSysColor(draw::COLOR_BTNHIGHLIGHT);
  const draw::Color dark = draw::GetSysColor(draw::COLOR_BTNSHADOW);
  // The page is framed and lined first, so the shown tab, filled afterwards, covers the line
  // beneath it.
  surface.FrameRect({0, row, w, h}, dark);
  surface.Line(0, row, w, row, light);
  for (int page = 0; page < Tabs(); ++page) {
    const bool shown = page == tab_;
    const draw::Rect tab = TabBounds(page);
    surface.FillRect(tab, draw::ResolveColor(BackColor()));
    surface.Line(tab.left, tab.bottom, tab.left, tab.top, light);
    surface.Line(tab.left, tab.top, tab.right - 1, tab.top, light);
    surface.Line(tab.right - 1, tab.top, tab.right - 1, tab.bottom, dark);
    DrawCaption(surface, *this, captions_[static_cast<std::size_t>(page)], tab,
                draw::DT_CENTER | draw::DT_VCENTER | draw::DT_SINGLELINE);
    if (shown && HasKeyboard()) {
      surface.DrawFocusRect({tab.left + 3, tab.top + 3, tab.right - 3, tab.bottom - 3});
    }
  }
}

}  // namespace platform::ui
