/*
 * Keeps up to kKept converted documents, most recently shown first, in a Kept list shared with the
 * content sources given to panes. Show leaves a pane alone if it already shows the markup.
 * Otherwise the pane gets a source that, when asked, finds or converts the document.
 */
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

const rtf::RichText& PaneDocuments::Kept::ContentOf(std::string_view html) {
  auto found = std::find_if(documents.begin(), documents.end(),
                            [html](const Document& document) { return document.html == html; });
  if (found == documents.end()) {
    if (documents.size() == kKept) documents.pop_back();
    found = documents.insert(documents.end(),
                             {std::string(html), rtf::ReadRtf(HtmlToRtf(html, false))});
  }
  // Moves the found entry to the front and keeps the others in order, so pop_back always drops the
  // document shown longest ago.
  std::rotate(documents.begin(), found, std::next(found));
  return documents.front().content;
}

void PaneDocuments::Show(platform::ui::RichTextBox& pane, std::string_view html) {
  if (pane.ShowsSource(html)) return;
  pane.SetContentSource(std::string(html), [kept = kept_](std::string_view source) {
    return kept->ContentOf(source);
  });
}

}  // namespace pellumar
