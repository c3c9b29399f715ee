#pragma once
// WebBrowser: a stand-in for the browser pane. It loads nothing: about:blank shows as an empty
// page and any other address as the page the browser shows for an address it could not reach
// (the address, and what the user can try). It records each navigation, raises BeforeNavigate2
// inside Navigate (a cancelled navigation is not recorded as the location), and raises the page's
// later events when they are played to it through the event loop (the presenter or a test plays
// them).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/form/control.h"

namespace platform::ui {

struct Navigation {
  std::string url;
  std::int32_t flags = 0;
  std::string target_frame_name;
  std::string post_data;  // ANSI bytes
  std::string headers;
  bool operator==(const Navigation&) const = default;
};

class WebBrowser final : public Control {
 public:
  WebBrowser(ControlKey key, Form& form, std::string name, int index);

  void Navigate(std::string_view url, std::int32_t flags = 0,
                std::string_view target_frame_name = {}, std::string_view post_data = {},
                std::string_view headers = {});
  // Every navigation asked for, cancelled ones too.
  const std::vector<Navigation>& Navigations() const { return navigations_; }
  const std::string& LocationURL() const { return location_url_; }

  // The object that stands for the browser's own top-level document in DocumentComplete; a
  // frame inside the page is any other object.
  const void* TopLevelDocument() const { return this; }

  std::function<void(const Navigation& navigation, bool& cancel)> on_before_navigate2;
  std::function<void(const std::string& text)> on_status_text_change;
  std::function<void(std::int32_t progress, std::int32_t progress_max)> on_progress_change;
  std::function<void(const void* document, const std::string& url)> on_document_complete;

  // Queue the page's events on the event loop, as the browser raises them.
  void PlayStatusText(std::string text);
  void PlayProgress(std::int32_t progress, std::int32_t progress_max);
  // Completion of the top-level document, or of a frame inside it.
  void PlayDocumentComplete(bool top_level);

  void Paint(draw::Surface& surface) const override;

 private:
  std::vector<Navigation> navigations_;
  std::string location_url_;
  int frame_document_ = 0;  // stands for the document of a frame
};

}  // namespace platform::ui
