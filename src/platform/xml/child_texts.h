#pragma once
// Reading a document that is a list of records, without building its tree: the names and texts
// of the children of every element of a given name, as the DOM answers them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::xml {

// An element: its name without namespace prefix (Node::BaseName) and its text (Node::Text).
struct NamedText {
  std::string name;
  std::string text;
};

// The element children of one element, in order.
using ChildTexts = std::vector<NamedText>;

// Loads `text` as Document::LoadXml does with validate-on-parse and resolve-externals off and
// preserve-white-space on, and answers, for every element whose base name is `parent` (in
// document order, each before its descendants), the base names and texts of its element
// children in order. Nullopt when the document does not load. Texts are ANSI.
std::optional<std::vector<ChildTexts>> ReadChildTexts(std::string_view text,
                                                      std::string_view parent);

}  // namespace platform::xml
