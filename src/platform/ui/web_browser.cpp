/*
 * A browser control that records navigations and shows only its current location: Paint draws a
 * frame and the URL as grey text. Navigate stores each request, lets on_before_navigate2 cancel it
 * and otherwise sets location_url_. The Play methods queue StatusTextChange, ProgressChange and
 * DocumentComplete on the form's event loop, and each is raised later only while the form's life
 * token is alive.
 */
#include "platform/ui/web_browser.h"

#include "platform/ui/draw/surface.h"
#include "platform/ui/draw/system_colors.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/form.h"

namespace platform::ui {

WebBrowser::WebBrowser(ControlKey key, Form& form, std::string name, int index)
    : Control(key, form, std::move(name), index) {
  SetBackColor(0x80000000u + draw::COLOR_WINDOW);
}

void WebBrowser::Navigate(std::string_view url, std::int32_t flags,
                          std::string_view target_frame_name, std::string_view post_data,
                          std::string_view headers) {
  // The entry is stored before the handler runs, so the handler gets a reference into
  // navigations_; a cancelled request stays recorded too.
  navigations_.push_back({std::string(url), flags, std::string(target_frame_name),
                          std::string(post_data), std::string(headers)});
  bool cancel = false;
  if (on_before_navigate2) on_before_navigate2(navigations_.back(), cancel);
  // Only a navigation that was not cancelled changes the location that Paint shows and that
  // DocumentComplete reports.
  if (!cancel) SetDrawn(location_url_, url);
}

// Each played event finds the browser through its form, which may be gone when it runs.
void WebBrowser::PlayStatusText(std::string text) {
  // The token is taken now; the posted task tests expired() before it touches `this` or Parent().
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
  // Chosen at play time: a frame's completion passes the address of frame_document_ in place of
  // the top-level document.
  const void* document = top_level ? TopLevelDocument() : &frame_document_;
  Parent().Loop().Post([this, alive, document] {
    if (!alive.expired() && on_document_complete) {
      // location_url_ is read when the event is raised, not when it was played, so a Navigate in
      // between changes what the handler sees.
      Parent().RaiseEvent([&] { on_document_complete(document, location_url_); });
    }
  });
}

void WebBrowser::Paint(draw::Surface& surface) const {
  surface.FrameRect({0, 0, surface.Width(), surface.Height()},
                    draw::GetSysColor(draw::COLOR_BTNSHADOW));
  surface.SetFont(Font());
  surface.SetTextColor(draw::GetSysColor(draw::COLOR_GRAYTEXT));
  // DT_NOPREFIX keeps an ampersand in the URL from being drawn as an underline.
  surface.DrawText(location_url_, {4, 4, surface.Width() - 4, surface.Height() - 4},
                   draw::DT_LEFT | draw::DT_WORDBREAK | draw::DT_NOPREFIX);
}

}  // namespace platform::ui
