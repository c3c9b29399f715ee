// The keys that turn the pages of tab controls: Left and Right on the focused tabs, Ctrl+Tab and
// Ctrl+PageDown (next page) and Ctrl+Shift+Tab and Ctrl+PageUp (previous page) from anywhere
// inside a tab control, in a form of its own window and in one embedded over another form.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/controls/command_button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/tab_control.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/form/form.h"

namespace platform::ui {
namespace {

class PageKeysTest : public ::testing::Test {
 protected:
  PageKeysTest() {
    // The host's window: a button, then tabs of views whose last page is a control's site.
    host_.SetScaleMode(vbPixels);
    host_.Move(0, 0, 700 * kTwipsPerPixel, 500 * kTwipsPerPixel);
    host_.Add<CommandButton>("cmdFirst").Move(0, 0, 30, 20);
    auto& views = host_.Add<TabControl>("tabViews", -1, 3);
    views.Move(0, 30, 600, 440);
    auto& home = host_.Add<TextBox>("txtHome");
    home.SetContainer(&views, 0);
    home.Move(10, 40, 100, 20);
    auto& site = host_.Add<Label>("lblPage");
    site.SetContainer(&views, 2);
    site.Move(5, 30, 590, 400);
    // The control's form over the site: its pages, the last holding tabs of its own, and a box
    // beside them.
    guest_.SetScaleMode(vbPixels);
    guest_.Move(0, 0, 590 * kTwipsPerPixel, 400 * kTwipsPerPixel);
    guest_.SetSite(&site);
    auto& pages = guest_.Add<TabControl>("SSTab3", -1, 3);
    pages.Move(0, 0, 400, 300);
    const char* const boxes[] = {"txtCF_Name", "txtCityAbbreviation"};
    for (int page = 0; page < 2; ++page) {
      auto& box = guest_.Add<TextBox>(boxes[page]);
      box.SetContainer(&pages, page);
      box.Move(10, 40, 100, 20);
    }
    auto& inner = guest_.Add<TabControl>("tabInner", -1, 2);
    inner.SetContainer(&pages, 2);
    inner.Move(5, 30, 300, 200);
    auto& inner_box = guest_.Add<TextBox>("txtInner");
    inner_box.SetContainer(&inner, 1);
    inner_box.Move(10, 40, 100, 20);
    guest_.Add<TextBox>("txtRecordsNumber").Move(420, 40, 60, 20);
    host_.Show();
    guest_.Show();
  }

  TabControl& Tabs(const char* name) {
    if (Control* found = guest_.Find(name)) return dynamic_cast<TabControl&>(*found);
    return host_.Get<TabControl>(name);
  }
  // The pages shown, as "SSTab3 tabInner tabViews".
  std::string Pages() {
    std::string pages;
    for (const char* name : {"SSTab3", "tabInner", "tabViews"}) {
      pages += std::string(pages.empty() ? "" : " ") + std::to_string(Tabs(name).Tab());
    }
    return pages;
  }
  // The control that takes the keys, as "Form.Control".
  std::string Focus() {
    Form* active = loop_.ActiveForm();
    if (active == nullptr || active->ActiveControl() == nullptr) return "none";
    return active->Name() + "." + active->ActiveControl()->Name();
  }
  // Shows the pages ("SSTab3 tabInner tabViews") and gives the named control the focus, as
  // clicks would.
  void Place(const std::vector<int>& pages, const char* focus) {
    const char* const names[] = {"SSTab3", "tabInner", "tabViews"};
    for (std::size_t i = 0; i < pages.size(); ++i) Tabs(names[i]).SetTab(pages[i]);
    Form& form = guest_.Find(focus) != nullptr ? guest_ : host_;
    loop_.Activate(form);
    form.Get<Control>(focus).SetFocus();
  }
  void Press(const char* keys) {
    loop_.SendKeys(keys);
    loop_.DoEvents();
  }

  time::VirtualClock clock_;
  EventLoop loop_{clock_};
  Form host_{"ContactView", loop_};
  Form guest_{"Pellumar", loop_};
};

TEST_F(PageKeysTest, ArrowsOnTheFocusedTabsMoveOnePageAndStopAtTheEnds) {
  Place({0, 0, 2}, "SSTab3");
  std::vector<std::string> seen;
  for (const char* keys : {"{Right}", "{Right}", "{Right}", "{Left}", "{Left}", "{Left}"}) {
    Press(keys);
    seen.push_back(Pages() + " " + Focus());
  }
  EXPECT_THAT(seen, ::testing::ElementsAre("1 0 2 Pellumar.SSTab3", "2 0 2 Pellumar.SSTab3",
                                           "2 0 2 Pellumar.SSTab3", "1 0 2 Pellumar.SSTab3",
                                           "0 0 2 Pellumar.SSTab3", "0 0 2 Pellumar.SSTab3"));
}

TEST_F(PageKeysTest, CtrlKeysTurnTheInnermostTabsAroundTheFocusAndFocusTheirTabs) {
  const struct Case {
    std::vector<int> pages;  // SSTab3, tabInner, tabViews
    const char* focus;
    const char* keys;
    const char* pages_after;
    const char* focus_after;
  } cases[] = {
      {{0, 0, 2}, "txtCF_Name", "^{Tab}", "1 0 2", "Pellumar.SSTab3"},
      {{0, 0, 2}, "txtCF_Name", "^{PGDN}", "1 0 2", "Pellumar.SSTab3"},
      {{0, 0, 2}, "txtCF_Name", "^+{Tab}", "2 0 2", "Pellumar.SSTab3"},
      {{0, 0, 2}, "txtCF_Name", "^{PGUP}", "2 0 2", "Pellumar.SSTab3"},
      {{1, 0, 2}, "SSTab3", "^{Tab}", "2 0 2", "Pellumar.SSTab3"},
      {{2, 0, 2}, "SSTab3", "^{Tab}", "0 0 2", "Pellumar.SSTab3"},
      // Tabs on a page of tabs: the inner ones turn.
      {{2, 1, 2}, "txtInner", "^{Tab}", "2 0 2", "Pellumar.tabInner"},
      {{2, 0, 2}, "tabInner", "^{PGUP}", "2 1 2", "Pellumar.tabInner"},
      // Outside the control's tabs, the host's tabs hold the focus: the control's page goes.
      {{0, 0, 2}, "txtRecordsNumber", "^{Tab}", "0 0 0", "ContactView.tabViews"},
      {{0, 0, 2}, "txtRecordsNumber", "^+{Tab}", "0 0 1", "ContactView.tabViews"},
      {{0, 0, 0}, "txtHome", "^{PGUP}", "0 0 2", "ContactView.tabViews"},
      // No tabs around the focus: nothing turns.
      {{0, 0, 0}, "cmdFirst", "^{Tab}", "0 0 0", "ContactView.cmdFirst"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.focus) + " " + c.keys);
    Place(c.pages, c.focus);
    Press(c.keys);
    EXPECT_EQ(Pages(), c.pages_after);
    EXPECT_EQ(Focus(), c.focus_after);
  }
}

TEST_F(PageKeysTest, PageKeysRaiseTheTabsClickWithThePageShownBefore) {
  auto& pages = Tabs("SSTab3");
  std::vector<int> clicks;
  pages.on_tab_click = [&](int previous) { clicks.push_back(previous); };
  Place({0, 0, 2}, "txtCF_Name");
  Press("^{Tab}");
  Press("{Right}");
  EXPECT_THAT(clicks, ::testing::ElementsAre(0, 1));
}

}  // namespace
}  // namespace platform::ui
