/*
 * Builds the browser pane's controls, wires their event handlers, and turns form fields into the
 * encoded post data that page requests carry. AddBrowserPane lays out the frame, browser and bar
 * from the given bounds, then passes all three to HandleBrowserPaneEvents. Its lambdas keep
 * references to those controls and to the form's event loop, so these must outlive the browser's
 * events.
 */
#include "widgets/about/browser_pane.h"

#include <cstdint>

#include "platform/ui/form/event_loop.h"
#include "platform/ui/input/input.h"
#include "widgets/skin/skin.h"

namespace pellumar {
namespace {

namespace ui = platform::ui;

// Each byte is kept, becomes "+", or becomes "%" followed by hex digits for its high and low
// nibbles. It is read unsigned so bytes above 127 encode too: 0xE9 gives "%E9".
void AppendFormEncoded(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
        (byte >= '0' && byte <= '9') || byte == '*' || byte == '-' || byte == '.' || byte == '_') {
      out += c;
    } else if (byte == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    }
  }
}

// Every handler runs inside ShowingErrors, so a failing control call shows a box and ends only
// that handler.
void HandleBrowserPaneEvents(ui::WebBrowser& browser, ui::Frame& frame, ui::ProgressBar& bar) {
  ui::EventLoop& loop = browser.Parent().Loop();
  browser.on_status_text_change = [&frame](const std::string& text) {
    ShowingErrors([&] { frame.SetCaption(text); });
  };
  browser.on_progress_change = [&bar, &loop](std::int32_t progress, std::int32_t) {
    ShowingErrors([&] {
      // A progress of 1200 shows as 900. A zero or negative progress leaves the bar's value as it
      // was.
      const std::int32_t shown = progress > kBrowserProgressMax ? kBrowserProgressMax : progress;
      bar.SetMax(kBrowserProgressMax);
      if (shown > 0) bar.SetValue(shown);
      // This pass runs work queued behind the event before the bar repaints.
      loop.DoEvents();
      bar.Refresh();
    });
  };
  browser.on_before_navigate2 = [&loop](const ui::Navigation&, bool&) {
    ShowingErrors([&] { loop.SetScreenMousePointer(ui::vbHourglass); });
  };
  browser.on_document_complete = [&browser, &bar, &loop](const void* document, const std::string&) {
    ShowingErrors([&] {
      // Frames inside the page raise their own completion, and only the top-level one ends the
      // wait.
      if (document != browser.TopLevelDocument()) return;
      bar.SetValue(0);
      loop.SetScreenMousePointer(ui::vbDefault);
    });
  };
}

}  // namespace

std::string BuildPostData(std::span<const FormField> fields) {
  std::string data;
  for (const FormField& field : fields) {
    // The separator goes before every field but the first, so one field gives "name=value" and no
    // field gives the empty text.
    if (!data.empty()) data += '&';
    AppendFormEncoded(data, field.name);
    data += '=';
    AppendFormEncoded(data, field.value);
  }
  return data;
}

void NavigateToSitePage(ui::WebBrowser& browser, std::string_view webSiteHost,
                        std::string_view path) {
  const std::int32_t flags = 0;
  const std::string target_frame_name;
  const std::string post_data = BuildPostData();
  std::string address(webSiteHost);
  address += '/';
  address += path;
  browser.Navigate(address, flags, target_frame_name, post_data, kPageRequestHeaders);
}

BrowserPane AddBrowserPane(ui::Form& form, const ui::draw::Rect& bounds, int browserTop) {
  constexpr int kInset = 8;  // between the frame's sides and the browser and bar
  constexpr int kBarHeight = 12;
  auto& frame = form.Add<ui::Frame>("FrBrowser");
  frame.Move(bounds.left, bounds.top, bounds.Width(), bounds.Height());
  frame.SetBackColor(kSkinBackColor);
  const int inner_width = bounds.Width() - 2 * kInset;
  const int bar_top = bounds.Height() - kInset - kBarHeight;
  auto& browser = form.Add<ui::WebBrowser>("WebBrowser1");
  browser.SetContainer(&frame);
  browser.Move(kInset, browserTop, inner_width, bar_top - kInset / 2 - browserTop);
  auto& bar = form.Add<ui::ProgressBar>("ProgressBar1");
  bar.SetContainer(&frame);
  bar.Move(kInset, bar_top, inner_width, kBarHeight);
  HandleBrowserPaneEvents(browser, frame, bar);
  return {frame, browser, bar};
}

}  // namespace pellumar
