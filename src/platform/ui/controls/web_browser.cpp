/*
 * A browser control that loads nothing. Navigate records every request and lets
 * on_before_navigate2 cancel it; an uncancelled request becomes the location. Paint shows that
 * location as an unreachable page unless it is empty or about:blank. The Play methods queue the
 * page's later events on the form's event loop, and each queued closure checks the form's life
 * token before raising its handler through the form's RaiseEvent.
 */
#include "platform/ui/controls/web_browser.h"

#include <string_view>

#include "platform/ui/draw/surface.h"
#include "platform/ui/draw/system_colors.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/form/form.h"

namespace platform::ui {
namespace {

constexpr std::string_view kBlankPage = "about:blank";

}  // namespace

WebBrowser::WebBrowser(ControlKey key, Form& form, std::string name, int index)
    : Control(key, form, std::move(name), index) {
  SetBackColor(0x80000000u + draw::COLOR_WINDOW);
}

void WebBrowser::Navigate(std::string_view url, std::int32_t flags,
                          std::string_view target_frame_name, std::string_view post_data,
                          std::string_view headers) {
  // The request is stored before the handler runs, so Navigations keeps cancelled ones too.
  navigations_.push_back({std::string(url), flags, std::string(target_frame_name),
                          std::string(post_data), std::string(headers)});
  bool cancel = false;
  if (on_before_navigate2) on_before_navigate2(navigations_.back(), cancel);
  if (!cancel) SetDrawn(location_url_, url);
}

// Each played event finds the browser through its form, which may be gone when it runs.
void WebBrowser::PlayStatusText(std::string text) {
  std::weak_ptr<const void> alive = Parent().LifeToken();
  Parent().Loop().Post([this, alive, text = std::move(text)] {
    if (!alive.expired() && on_status_text_change) {
      Parent().RaiseEvent([&] { on_status_text_change(text); });
    }
  });
}

void WebBrowser::PlayProgress(std::int32_t progress, std::int32_t progress_max) {
  std::weak_ptr<const void> alive = Parent().LifeToken();
  Parent().Loop().Post([this, alive, progress, progress_max] {
    if (!alive.expired() && on_progress_change) {
      Parent().RaiseEvent([&] { on_progress_change(progress, progress_max); });
    }
  });
}

void WebBrowser::PlayDocumentComplete(bool top_level) {
  std::weak_ptr<const void> alive = Parent().LifeToken();
  // The document is picked when the event is played: every frame passes the address of
  // frame_document_, and the top level passes TopLevelDocument.
  const void* document = top_level ? TopLevelDocument() : &frame_document_;
  Parent().Loop().Post([this, alive, document] {
    if (!alive.expired() && on_document_complete) {
      // location_url_ is read when the event runs, so a navigation between playing and running
      // reports the newer address.
      Parent().RaiseEvent([&] { on_document_complete(document, location_url_); });
    }
  });
}

// The page the browser shows for an address it could not reach: a heading, the address, and
// what the user can try. The stand-in reaches no site, so every address but about:blank shows it.
void WebBrowser::Paint(draw::Surface& surface) const {
  surface.FrameRect({0, 0, surface.Width(), surface.Height()},
                    draw::GetSysColor(draw::COLOR_BTNSHADOW));
  // With no address, or with about:blank, only the border is drawn.
  if (location_url_.empty() || location_url_ == kBlankPage) return;
  constexpr int kMargin = 16;
  constexpr int kGap = 10;
  constexpr unsigned kFlags = draw::DT_LEFT | draw::DT_WORDBREAK | draw::DT_NOPREFIX;
  draw::Rect rect{kMargin, kMargin, surface.Width() - kMargin, surface.Height() - kMargin};
  const auto paragraph = [&](std::string_view text, draw::Color color) {
    surface.SetTextColor(color);
    // Each paragraph starts kGap pixels below the top plus the value DrawText returned for the one
    // before; the rect's bottom stays fixed.
    rect.top += surface.DrawText(text, rect, kFlags) + kGap;
  };
  draw::Font heading = Font();
  // The heading uses the control's font at twice the size, in bold; the plain font is set again
  // before the next paragraph.
  heading.size = 2 * heading.size;
  heading.bold = true;
  surface.SetFont(heading);
  paragraph("This page can't be displayed", draw::GetSysColor(draw::COLOR_WINDOWTEXT));
  surface.SetFont(Font());
  paragraph("The address could not be reached:", draw::GetSysColor(draw::COLOR_WINDOWTEXT));
  paragraph(location_url_, draw::GetSysColor(draw::COLOR_GRAYTEXT));
  // The lines of this paragraph are split by CR LF.
  paragraph(
      "Try this:\r\n"
      "\x95 Make sure the address is correct.\r\n"
      "\x95 Check the computer's network connection.\r\n"
      "\x95 Try again in a few minutes.",
      draw::GetSysColor(draw::COLOR_WINDOWTEXT));
}

}  // namespace platform::ui
