#include "view/display/pane_documents.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "view/display/html_to_rtf.h"

namespace pellumar {

namespace rtf = platform::ui::rtf;

// More than the documents one contact's display shows, so that those shown for every contact
// stay kept.
constexpr std::size_t kKept = 16;

const rtf::RichText& PaneDocuments::ContentOf(std::string_view html) {
  auto found = std::find_if(kept_.begin(), kept_.end(),
                            [html](const Document& document) { return document.html == html; });
  if (found == kept_.end()) {
    if (kept_.size() == kKept) kept_.pop_back();
    found = kept_.insert(kept_.end(), {std::string(html), rtf::ReadRtf(HtmlToRtf(html, false))});
  }
  std::rotate(kept_.begin(), found, std::next(found));
  return kept_.front().content;
}

void PaneDocuments::Show(platform::ui::RichTextBox& pane, std::string_view html) {
  const rtf::RichText& content = ContentOf(html);
  if (pane.Content().text == content.text && pane.Content().runs == content.runs) return;
  pane.SetContent(content);
}

}  // namespace pellumar
