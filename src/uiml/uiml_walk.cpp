#include "uiml/uiml_walk.h"

#include <limits>
#include <optional>
#include <type_traits>
#include <vector>

#include "platform/com/variant_convert.h"
#include "platform/text/runtime_error.h"

namespace pellumar::uiml {
namespace {

using platform::text::RuntimeError;
using platform::xml::Node;

constexpr char kIdName[] = "id";
constexpr char kValueName[] = "value";

// Adds 1 to a count as the run-time does: error 6 (overflow) past its largest value.
template <class Integer>
void AddOne(Integer& count) {
  if (count == std::numeric_limits<Integer>::max()) {
    throw RuntimeError(platform::text::kOverflow);
  }
  ++count;
}

template <class List>
void ResizeToEnd(List& list, std::int64_t last_position) {
  list.resize(static_cast<std::size_t>(last_position + 1));
}

// An item datum as the run-time converts a text to the box's integer width.
template <class Datum>
Datum ToDatum(const std::string& text) {
  if constexpr (std::is_same_v<Datum, std::int16_t>) {
    return platform::com::CInt(text);
  } else {
    return platform::com::CLng(text);
  }
}

std::string WithCrLf(const std::string& log) {
  std::string replaced;
  replaced.reserve(log.size() + log.size() / 8);
  for (const char c : log) {
    if (c == '\n') replaced += '\r';
    replaced += c;
  }
  return replaced;
}

class Walk {
 public:
  explicit Walk(UimlState& state) : state_(state) {}

  std::string Run(const platform::xml::Document& document, std::string_view tag);

 private:
  enum class ItemKind { kNone, kTexts, kData };

  void Line(std::string_view text) {
    log_ += text;
    log_ += "\r\n";
  }
  std::string UiName() const { return "*UIName=" + current_id_ + "*\t"; }

  void StartParse();
  std::optional<Kind> Classify(const std::string& value) const;
  void Count(Kind kind);
  void ReadPart(const Node& element, const Node& classifying, Kind kind);
  // Writes the class line when the element has a child node; answers whether it has one.
  bool ClassLineIfParent(const Node& element, const Node& classifying);
  // Writes the id line of each "id" attribute, makes its value the current id, and answers them.
  std::vector<Node> IdAttributes(const Node& element);
  // Writes the content line when `child` is a "content" element; answers whether it is one.
  bool EnterContent(const Node& child);
  void ReadStructurePart(const Node& element, const Node& classifying);
  void ReadSimplePart(const Node& element, const Node& classifying, Kind kind);
  template <class Datum>
  void ReadBox(const Node& element, const Node& classifying, Kind kind, BoxItems<Datum>& box);
  // Reads one constant of a box's content into the working lists; answers whether it gave items.
  template <class Datum>
  bool ReadConstant(const Node& constant, BoxItems<Datum>& box);
  template <class Datum>
  void WriteSummary(Kind kind, const BoxItems<Datum>& box);

  UimlState& state_;
  std::string log_;
  std::string current_id_;
  std::string ui_type_;
};

std::string Walk::Run(const platform::xml::Document& document, std::string_view tag) {
  try {
    StartParse();
    const std::vector<Node> elements = document.GetElementsByTagName(tag);
    Line("Element=" + std::string(tag));
    Line("Attributes=");
    // The element position is a 16-bit counter running to the last element and one past it.
    const auto element_count = static_cast<std::int64_t>(elements.size());
    if (element_count - 1 > std::numeric_limits<std::int16_t>::max()) {
      throw RuntimeError(platform::text::kOverflow);
    }
    for (const Node& element : elements) {
      for (const Node& attribute : element.Attributes()) {
        const std::string value = attribute.Value();
        Line("atrib.Value=" + value);
        if (value == state_.meta_class1) continue;
        if (value == state_.meta_class2) return log_;
        const std::optional<Kind> kind = Classify(value);
        if (!kind) continue;
        Count(*kind);
        ReadPart(element, attribute, *kind);
      }
    }
    if (element_count - 1 == std::numeric_limits<std::int16_t>::max()) {
      throw RuntimeError(platform::text::kOverflow);
    }
    return WithCrLf(log_);
  } catch (const RuntimeError& error) {
    return error.Description();
  }
}

void Walk::StartParse() {
  state_.boxes_count = 0;
  state_.counts.fill(0);
  // These lists restart from their first two positions, keeping what those hold.
  state_.found_class_words.resize(2);
  state_.combo_boxes.texts.resize(2);
  state_.combo_boxes.data.resize(2);
  state_.list_boxes.texts.resize(2);
  state_.list_boxes.data.resize(2);
}

std::optional<Kind> Walk::Classify(const std::string& value) const {
  for (std::size_t kind = 0; kind < kKindCount; ++kind) {
    if (value == state_.class_words[kind]) return static_cast<Kind>(kind);
  }
  return std::nullopt;
}

void Walk::Count(Kind kind) {
  AddOne(state_.counts[kind]);
  ResizeToEnd(state_.found_class_words, state_.boxes_count);
  state_.found_class_words[static_cast<std::size_t>(state_.boxes_count)] =
      state_.class_words[kind];
  AddOne(state_.boxes_count);
}

void Walk::ReadPart(const Node& element, const Node& classifying, Kind kind) {
  switch (kind) {
    case kComboBox: return ReadBox(element, classifying, kind, state_.combo_boxes);
    case kListBox: return ReadBox(element, classifying, kind, state_.list_boxes);
    case kStructurePart: return ReadStructurePart(element, classifying);
    default: return ReadSimplePart(element, classifying, kind);
  }
}

bool Walk::ClassLineIfParent(const Node& element, const Node& classifying) {
  if (!element.HasChildNodes()) return false;
  Line(" [" + classifying.BaseName() + "=" + classifying.Value() + "]");
  return true;
}

std::vector<Node> Walk::IdAttributes(const Node& element) {
  std::vector<Node> ids;
  for (const Node& attribute : element.Attributes()) {
    if (attribute.BaseName() != kIdName) continue;
    current_id_ = attribute.Value();
    Line(std::string(" [") + kIdName + "=" + current_id_ + "]");
    ids.push_back(attribute);
  }
  return ids;
}

bool Walk::EnterContent(const Node& child) {
  if (child.BaseName() != state_.content_word) return false;
  Line("*" + state_.content_word + "*" + " children:");
  return true;
}

void Walk::ReadStructurePart(const Node& element, const Node& classifying) {
  ClassLineIfParent(element, classifying);
  ValueList& names = state_.values[kStructurePart];
  for (const Node& id : IdAttributes(element)) {
    ResizeToEnd(names, state_.counts[kStructurePart] - 1);
    names.back() = id.Value();
  }
}

void Walk::ReadSimplePart(const Node& element, const Node& classifying, Kind kind) {
  ClassLineIfParent(element, classifying);
  IdAttributes(element);
  ValueList& values = state_.values[kind];
  for (const Node& child : element.ChildNodes()) {
    if (!EnterContent(child)) continue;
    for (const Node& constant : child.ChildNodes()) {
      for (const Node& attribute : constant.Attributes()) {
        if (attribute.BaseName() != kValueName) continue;
        const std::string value = attribute.Value();
        ResizeToEnd(values, state_.counts[kind] - 1);
        values.back() = value;
        Line(UiName() + ui_type_ + " [" + kValueName + "=" + value + "]");
      }
    }
  }
}

template <class Datum>
void Walk::ReadBox(const Node& element, const Node& classifying, Kind kind,
                   BoxItems<Datum>& box) {
  const std::int32_t count = state_.counts[kind];
  ResizeToEnd(box.texts, count);
  ResizeToEnd(box.data, count);
  if (!ClassLineIfParent(element, classifying)) return;
  IdAttributes(element);
  for (const Node& child : element.ChildNodes()) {
    if (!EnterContent(child)) continue;
    bool gathered = false;
    for (const Node& constant : child.ChildNodes()) {
      if (ReadConstant(constant, box)) gathered = true;
    }
    if (!gathered) continue;
    WriteSummary(kind, box);
    box.texts[static_cast<std::size_t>(count - 1)] = box.working_texts;
    box.data[static_cast<std::size_t>(count - 1)] = box.working_data;
  }
}

template <class Datum>
bool Walk::ReadConstant(const Node& constant, BoxItems<Datum>& box) {
  ItemKind item_kind = ItemKind::kNone;
  for (const Node& attribute : constant.Attributes()) {
    if (attribute.BaseName() != kIdName) continue;
    const std::string id = attribute.Value();
    if (id == current_id_ + state_.list_suffix) {
      item_kind = ItemKind::kTexts;
    } else if (id == current_id_ + state_.item_data_suffix) {
      item_kind = ItemKind::kData;
    } else {
      item_kind = ItemKind::kNone;
    }
    ui_type_ = item_kind == ItemKind::kNone ? std::string() : "*UIType=" + id + "* ";
    Line(UiName() + ui_type_ + " [" + kIdName + "=" + id + "]");
  }
  bool gathered = false;
  std::int16_t item_index = 0;
  for (const Node& item : constant.ChildNodes()) {
    for (const Node& attribute : item.Attributes()) {
      const std::string name = attribute.BaseName();
      const std::string value = attribute.Value();
      if (name == kIdName) {
        Line(UiName() + "\t [" + kIdName + "=" + value + "]");
        continue;
      }
      if (name != kValueName) continue;
      Line(UiName() + " [" + kValueName + "=" + value + "]");
      if (item_kind == ItemKind::kNone) continue;
      if (item_kind == ItemKind::kTexts) {
        ResizeToEnd(box.working_texts, item_index);
        box.working_texts.back() = value;
      } else {
        ResizeToEnd(box.working_data, item_index);
        box.working_data.back() = ToDatum<Datum>(value);
      }
      AddOne(item_index);
      gathered = true;
    }
  }
  return gathered;
}

template <class Datum>
void Walk::WriteSummary(Kind kind, const BoxItems<Datum>& box) {
  const bool combo = kind == kComboBox;
  Line((combo ? "mintCombos:" : "mintLists:") + std::to_string(state_.counts[kind]));
  // A working list that never held an item cannot be listed.
  if (box.working_texts.empty() || box.working_data.empty()) {
    throw RuntimeError(platform::text::kSubscriptOutOfRange);
  }
  Line(combo ? "mvarComboBoxTypeID:" : "mvarListBoxTypeID:");
  for (const std::string& text : box.working_texts) Line(text);
  Line(combo ? "mvarComboBoxTypeIDC:" : "mvarListBoxTypeIDC:");
  for (const Datum datum : box.working_data) Line(std::to_string(datum));
}

}  // namespace

std::string ParseUIML(const platform::xml::Document& document, std::string_view tag,
                      UimlState& state) {
  return Walk(state).Run(document, tag);
}

}  // namespace pellumar::uiml
