#pragma once
// PaneDocuments: shows markup documents in rich-text panes, converting a document only when it
// is not one of those shown last (the panes go back and forth between a handful of them). A
// pane that already shows the document is left alone, as setting the same content again would
// change nothing and raise no Change. A pane converts its document only when it needs it (see
// RichTextBox::SetContentSource).

#include <memory>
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
  // The documents shown last, shared with the panes that wait to convert one.
  struct Kept {
    // The rich text of `html`, converted unless it is kept.
    const platform::ui::rtf::RichText& ContentOf(std::string_view html);

    std::vector<Document> documents;  // the last shown first
  };

  std::shared_ptr<Kept> kept_ = std::make_shared<Kept>();
};

}  // namespace pellumar
