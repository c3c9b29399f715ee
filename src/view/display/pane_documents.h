#pragma once
// PaneDocuments: shows markup documents in rich-text panes, converting a document only when it
// is not one of those shown last (the panes go back and forth between a handful of them). A
// pane that already shows the document is left alone, as setting the same content again would
// change nothing and raise no Change.

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/controls/rich_text_box.h"
#include "platform/ui/rtf/rtf_reader.h"

namespace pellumar {

class PaneDocuments {
 public:
  // The pane shows the markup document `html` (the converter without footer), as if its
  // TextRTF were set to the document's RTF.
  void Show(platform::ui::RichTextBox& pane, std::string_view html);

 private:
  struct Document {
    std::string html;
    platform::ui::rtf::RichText content;
  };
  // The rich text of `html`, converted unless it is kept.
  const platform::ui::rtf::RichText& ContentOf(std::string_view html);

  std::vector<Document> kept_;  // the last shown first
};

}  // namespace pellumar
