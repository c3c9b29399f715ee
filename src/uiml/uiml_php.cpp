/*
 * Builds the HTML form fragment from the control entries. GenerateHtmlFormFragment picks each
 * entry's kind and calls one HtmlFormWriter method, which appends the escaped label and field
 * markup to a single growing string. Finish then moves that string out with the closing CR LF.
 * Items come from ComboBoxItems or ListBoxItems, and list-box option values from ListBoxItemData.
 */
#include "uiml/uiml_php.h"

#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/xml/escape.h"

namespace pellumar::uiml {
namespace {

constexpr char kCrLf[] = "\r\n";

using platform::xml::EscapeMarkupAttribute;

// Builds the fragment text, one control after the other.
class HtmlFormWriter {
 public:
  void WriteSelectHtml(std::string_view name, const std::string& element_values,
                       std::string_view label);
  void WriteMultiSelectHtml(std::string_view name, const std::string& element_values,
                            std::string_view label);
  void WriteTextAreaHtml(std::string_view name, std::string_view label);

  // This member can be called only on an rvalue, so the text is moved out rather than copied. The
  // single CR LF follows all fragments, so an empty list yields "\r\n" alone.
  std::string Finish() && { return std::move(html_) + kCrLf; }

 private:
  // Every text taken from the list passes through EscapeMarkupAttribute before it reaches the
  // markup.
  void Label(std::string_view label) { html_ += "<br>" + EscapeMarkupAttribute(label) + "<br>"; }
  // One option; the first is the selected one.
  void Option(std::int64_t value, bool first, std::string_view item) {
    // The value is written in decimal, and only the first option gets " selected".
    html_ += "<option value=" + std::to_string(value) + (first ? " selected>" : ">") +
             EscapeMarkupAttribute(item) + "</option>" + kCrLf;
  }

  std::string html_;
};

void HtmlFormWriter::WriteSelectHtml(std::string_view name, const std::string& element_values,
                                     std::string_view label) {
  const PieceList items = ComboBoxItems(element_values);
  const std::string escaped_name = EscapeMarkupAttribute(name);
  Label(label);
  html_ += kCrLf;
  html_ += "<select name=\"" + escaped_name + "\" size=1 id=\"" + escaped_name + "\">" + kCrLf;
  // PieceList positions run from 1 to UBound, and a combo option's value is its position. For
  // example, "NY,,CA" loses its empty piece, so NY is 1 and CA is 2.
  for (long k = 1; k <= items.UBound(); ++k) Option(k, k == 1, items.Item(k));
  html_ += std::string("</select>") + kCrLf + "<br>";
}

void HtmlFormWriter::WriteMultiSelectHtml(std::string_view name, const std::string& element_values,
                                          std::string_view label) {
  const PieceList items = ListBoxItems(element_values);
  // There is one datum per item, indexed from 0. Item k gets 2^(k-1): 1, 2, 4 for three items, and
  // 536870912 for the 30th.
  const std::vector<std::int32_t> data = ListBoxItemData(items.UBound());
  const std::string escaped_name = EscapeMarkupAttribute(name);
  Label(label);
  // The "[]" suffix makes PHP gather the chosen values into an array, while the id keeps the plain
  // name. Unlike the other two controls, no CR LF follows the label here.
  html_ += "<select name=\"" + escaped_name + "[]\" size=3 multiple id=\"" + escaped_name + "\">" +
           kCrLf;
  for (long k = 1; k <= items.UBound(); ++k) {
    // The index is k - 1 because items count from 1 and the data vector from 0.
    Option(data[static_cast<std::size_t>(k - 1)], k == 1, items.Item(k));
  }
  html_ += std::string("</select>") + kCrLf + "<br>(Ctrl-click for multiple selections)<br>";
}

// A text area has no items, so the entry's item text is never read.
void HtmlFormWriter::WriteTextAreaHtml(std::string_view name, std::string_view label) {
  const std::string escaped_name = EscapeMarkupAttribute(name);
  Label(label);
  html_ += kCrLf;
  html_ += "<textarea name=\"" + escaped_name + "\" cols=24 id=\"" + escaped_name + "\">" +
           "</textarea>" + kCrLf + "<br>";
}

}  // namespace

std::string GenerateHtmlFormFragment(const std::vector<ControlEntry>& entries,
                                     const std::array<std::string, kKindCount>& class_words) {
  HtmlFormWriter writer;
  for (const ControlEntry& entry : entries) {
    // A class word that matches none of the three control words, such as VB.Label, gives kNone and
    // adds nothing.
    switch (ControlKindOf(entry.class_word, class_words)) {
      case ControlKind::kComboBox:
        writer.WriteSelectHtml(entry.field_value, entry.element_values, entry.label_value);
        break;
      case ControlKind::kListBox:
        writer.WriteMultiSelectHtml(entry.field_value, entry.element_values, entry.label_value);
        break;
      case ControlKind::kTextBox:
        writer.WriteTextAreaHtml(entry.field_value, entry.label_value);
        break;
      case ControlKind::kNone: break;
    }
  }
  return std::move(writer).Finish();
}

}  // namespace pellumar::uiml
