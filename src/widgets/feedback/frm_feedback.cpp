/*
 * Builds the Feedback window: the constructor lays the form out while initialising pane_, then
 * hooks loading to Form_Load and the close image to Unload. Form_Load skins the form, sets the
 * caption and title, and sends the pane's browser to a blank page and then to the survey page.
 */
#include "widgets/feedback/frm_feedback.h"

#include "platform/ui/controls/image.h"
#include "platform/ui/controls/label.h"
#include "widgets/skin/skin.h"
#include "widgets/skin/skin_elements.h"

namespace pellumar {
namespace {

namespace ui = platform::ui;
namespace draw = platform::ui::draw;

// The window's size: 642 x 510 pixels.
constexpr int kWidthTwips = 9630;
constexpr int kHeightTwips = 7650;
// The browser frame (left 240, top 360, 9135 x 7095 twips), visible from the start.
constexpr draw::Rect kBrowserFrame = draw::Rect::FromXywh(16, 24, 609, 473);
constexpr int kBrowserTop = 16;

BrowserPane AddControls(ui::Form& form) {
  // Pixel scale is set before the skin and pane are added, and kBrowserFrame is given in pixels.
  form.SetScaleMode(ui::vbPixels);
  form.Move(0, 0, kWidthTwips, kHeightTwips);
  AddSkinElements(form);
  return AddBrowserPane(form, kBrowserFrame, kBrowserTop);
}

}  // namespace

frmFeedback::frmFeedback(ui::EventLoop& loop, const Environment& environment)
    : Form("frmFeedback", loop), settings_(environment.settings), pane_(AddControls(*this)) {
  on_load = [this] { Form_Load(); };
  Get<ui::Image>("imgTitleClose").on_click = [this] { Unload(); };
}

frmFeedback::~frmFeedback() = default;

void frmFeedback::Form_Load() {
  SkinForm(*this, true);
  SetCaption(kFeedbackGreeting);
  Get<ui::Label>("lblTitle").SetCaption(kFeedbackGreeting);
  pane_.WebBrowser1.Navigate("about:blank");
  NavigateToSitePage(pane_.WebBrowser1, settings_.WebSiteHost(), "Survey.php?");
}

}  // namespace pellumar
