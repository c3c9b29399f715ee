#pragma once
// The browser pane that the About box and the Feedback window share: the request for a page of
// the maker's web site, the form data sent with it, and the pane's handling of the browser's
// events. The pane is a frame holding the web browser and a progress bar.

#include <exception>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/ui/controls/frame.h"
#include "platform/ui/controls/progress_bar.h"
#include "platform/ui/controls/web_browser.h"
#include "platform/ui/draw/rect.h"
#include "platform/ui/form/form.h"
#include "platform/ui/shell/message_box.h"

namespace pellumar {

// The headers of every page request.
inline constexpr std::string_view kPageRequestHeaders =
    "Content-Type: application/x-www-form-urlencoded";

// The largest progress the bar shows; a larger one shows the bar full.
inline constexpr int kBrowserProgressMax = 900;

// One field of the form data (ANSI texts).
struct FormField {
  std::string name;
  std::string value;
};

// The form data sent with a page: "name=value" for each field, joined by "&", every name and
// value form-encoded (a blank as "+"; letters, digits, "*", "-", ".", "_" as they are; every
// other byte as "%" and two upper-case hex digits), so a value cannot add or change a field.
// The dialogs' forms hold no field, so they send the empty text.
std::string BuildPostData(std::span<const FormField> fields = {});

// Requests the page at `path` of the maker's web site, filled afresh: the address is
// `webSiteHost` (the setting WebSiteHost), "/" and the path, without a scheme (the browser
// completes it); flags 0, no target frame, the form data of BuildPostData as post data, and
// kPageRequestHeaders.
void NavigateToSitePage(platform::ui::WebBrowser& browser, std::string_view webSiteHost,
                        std::string_view path);

// The pane's controls.
struct BrowserPane {
  platform::ui::Frame& FrBrowser;  // its caption shows the browser's status text
  platform::ui::WebBrowser& WebBrowser1;
  platform::ui::ProgressBar& ProgressBar1;  // the download progress
};

// Adds the pane to a form that measures in pixels: the frame at `bounds`, the browser filling
// it from `browserTop` down to the progress bar, which runs along the frame's bottom. The pane
// handles the browser's events:
// - StatusTextChange: the text becomes the frame's caption;
// - ProgressChange: the bar's maximum becomes kBrowserProgressMax and a positive progress (a
//   larger one taken as the maximum) its value; then one pass of the event loop runs and the
//   bar is repainted; the browser's own maximum is not used;
// - BeforeNavigate2: the screen's mouse pointer (the one pointer of all the library's windows)
//   becomes the hourglass; nothing is cancelled;
// - DocumentComplete of the browser's top-level document (not of a frame inside the page): the
//   bar's value becomes 0 and the pointer the default.
// An error inside a handler is shown as ShowingErrors shows it.
BrowserPane AddBrowserPane(platform::ui::Form& form, const platform::ui::draw::Rect& bounds,
                           int browserTop);

using platform::ui::ShowingErrors;

}  // namespace pellumar
