/*
 * Reads a form-structure document in one pass. Run fetches the elements of a tag, logs every
 * attribute value and matches each value against the state's class words. A match is counted by
 * Count and read by ReadPart, which sends boxes to ReadBox and other kinds to ReadStructurePart or
 * ReadSimplePart. All results go into the caller's UimlState, and every step is written through
 * WalkLog. A RuntimeError thrown anywhere below Run ends the walk in Run's catch, which answers
 * the description in place of the log and leaves what was stored.
 */
#include "uiml/uiml_walk.h"

#include <limits>
#include <optional>
#include <type_traits>
#include <vector>

#include "platform/com/variant_convert.h"
#include "platform/text/runtime_error.h"
#include "uiml/walk_log.h"

namespace pellumar::uiml {
namespace {

using platform::text::RuntimeError;
using platform::xml::Node;

// Adds 1 to a count as the run-time does: error 6 (overflow) past its largest value.
template <class Integer>
void AddOne(Integer& count) {
  // At the type's largest value the count would wrap, so the run-time overflow error is raised
  // instead; an int16_t item index of 32767 stops here.
  if (count == std::numeric_limits<Integer>::max()) {
    throw RuntimeError(platform::text::kOverflow);
  }
  ++count;
}

template <class List>
void ResizeToEnd(List& list, std::int64_t last_position) {
  // Makes last_position the last valid index, growing or shrinking the list: a position of 3 gives
  // size 4, and any entries after it are dropped.
  list.resize(static_cast<std::size_t>(last_position + 1));
}

// An item datum as the run-time converts a text to the box's integer width.
template <class Datum>
Datum ToDatum(const std::string& text) {
  // Combo box data are 16-bit and list box data 32-bit, so 40000 fails as a combo box datum while
  // 70000 fits a list box.
  if constexpr (std::is_same_v<Datum, std::int16_t>) {
    return platform::com::CInt(text);
  } else {
    return platform::com::CLng(text);
  }
}

class Walk {
 public:
  explicit Walk(UimlState& state) : state_(state) {}

  std::string Run(const platform::xml::Document& document, std::string_view tag);

 private:
  void StartParse();
  std::optional<Kind> Classify(const std::string& value) const;
  void Count(Kind kind);
  void ReadPart(const Node& element, const Node& classifying, Kind kind);
  void ReadStructurePart(const Node& element, const Node& classifying);
  void ReadSimplePart(const Node& element, const Node& classifying, Kind kind);
  template <class Datum>
  void ReadBox(const Node& element, const Node& classifying, Kind kind, BoxItems<Datum>& box);
  // Reads one constant of a box's content into the working lists; answers whether it gave items.
  template <class Datum>
  bool ReadConstant(const Node& constant, BoxItems<Datum>& box);

  UimlState& state_;
  WalkLog log_;
};

std::string Walk::Run(const platform::xml::Document& document, std::string_view tag) {
  try {
    StartParse();
    const std::vector<Node> elements = document.GetElementsByTagName(tag);
    log_.Start(tag);
    // The element position is a 16-bit counter running to the last element and one past it.
    const auto element_count = static_cast<std::int64_t>(elements.size());
    // The position runs from 0 to n, n being the element count; n - 1 above 32767 means even the
    // last position overflows, so with 32769 elements the walk stops before the first.
    if (element_count - 1 > std::numeric_limits<std::int16_t>::max()) {
      throw RuntimeError(platform::text::kOverflow);
    }
    for (const Node& element : elements) {
      for (const Node& attribute : element.Attributes()) {
        const std::string value = attribute.Value();
        log_.AttributeValue(value);
        // The first meta-class word is skipped; the second ends the walk at once with the log as
        // written, without Finished's line-end rewrite.
        if (value == state_.meta_class1) continue;
        if (value == state_.meta_class2) return log_.text();
        const std::optional<Kind> kind = Classify(value);
        if (!kind) continue;
        Count(*kind);
        // Each matching attribute value counts a part, so one element with two class-word values
        // is counted and read twice.
        ReadPart(element, attribute, *kind);
      }
    }
    // With exactly 32768 elements every one is walked and counted, and only the step one past the
    // last overflows, so the counts stay but the answer is the error.
    if (element_count - 1 == std::numeric_limits<std::int16_t>::max()) {
      throw RuntimeError(platform::text::kOverflow);
    }
    return log_.Finished();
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
  // Exact, case-sensitive comparison in kind order; the first equal class word gives the kind.
  for (std::size_t kind = 0; kind < kKindCount; ++kind) {
    if (value == state_.class_words[kind]) return static_cast<Kind>(kind);
  }
  return std::nullopt;
}

void Walk::Count(Kind kind) {
  AddOne(state_.counts[kind]);
  // The class word goes at the 0-based position boxes_count, which then grows: with 3 parts found,
  // the list becomes 4 long with the word at 3.
  ResizeToEnd(state_.found_class_words, state_.boxes_count);
  state_.found_class_words[static_cast<std::size_t>(state_.boxes_count)] = state_.class_words[kind];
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

void Walk::ReadStructurePart(const Node& element, const Node& classifying) {
  log_.ClassLineIfParent(element, classifying);
  ValueList& names = state_.values[kStructurePart];
  for (const Node& id : log_.PartIds(element)) {
    // Count has already raised the count, so count - 1 is this part's position; each id overwrites
    // it and the last one stays.
    ResizeToEnd(names, state_.counts[kStructurePart] - 1);
    names.back() = id.Value();
  }
}

void Walk::ReadSimplePart(const Node& element, const Node& classifying, Kind kind) {
  log_.ClassLineIfParent(element, classifying);
  log_.PartIds(element);
  ValueList& values = state_.values[kind];
  for (const Node& child : element.ChildNodes()) {
    if (!log_.EnterContent(child, state_.content_word)) continue;
    for (const Node& constant : child.ChildNodes()) {
      for (const Node& attribute : constant.Attributes()) {
        if (attribute.BaseName() != kValueName) continue;
        const std::string value = attribute.Value();
        // Every value attribute under the content overwrites this part's position, so a part with
        // two constants keeps the second.
        ResizeToEnd(values, state_.counts[kind] - 1);
        values.back() = value;
        log_.ConstantValue(value);
      }
    }
  }
}

template <class Datum>
void Walk::ReadBox(const Node& element, const Node& classifying, Kind kind, BoxItems<Datum>& box) {
  const std::int32_t count = state_.counts[kind];
  ResizeToEnd(box.texts, count);
  ResizeToEnd(box.data, count);
  if (!log_.ClassLineIfParent(element, classifying)) return;
  log_.PartIds(element);
  for (const Node& child : element.ChildNodes()) {
    if (!log_.EnterContent(child, state_.content_word)) continue;
    bool gathered = false;
    for (const Node& constant : child.ChildNodes()) {
      if (ReadConstant(constant, box)) gathered = true;
    }
    if (!gathered) continue;
    // A working list that never held an item cannot be listed.
    if (box.working_texts.empty() || box.working_data.empty()) {
      throw RuntimeError(platform::text::kSubscriptOutOfRange);
    }
    log_.Summary(kind == kComboBox, count, box.working_texts, box.working_data);
    box.texts[static_cast<std::size_t>(count - 1)] = box.working_texts;
    box.data[static_cast<std::size_t>(count - 1)] = box.working_data;
  }
}

template <class Datum>
bool Walk::ReadConstant(const Node& constant, BoxItems<Datum>& box) {
  // The constant's id decides whether its children are texts, data or neither; with several id
  // attributes the last decides.
  ItemKind item_kind = ItemKind::kNone;
  for (const Node& attribute : constant.Attributes()) {
    if (attribute.BaseName() != kIdName) continue;
    item_kind = log_.ConstantId(attribute.Value(), state_.list_suffix, state_.item_data_suffix);
  }
  bool gathered = false;
  // Each constant starts at index 0 and resizes the working list to each index, so the list ends
  // exactly as long as this constant's items.
  std::int16_t item_index = 0;
  for (const Node& item : constant.ChildNodes()) {
    for (const Node& attribute : item.Attributes()) {
      const std::string name = attribute.BaseName();
      const std::string value = attribute.Value();
      if (name == kIdName) {
        log_.ItemId(value);
        continue;
      }
      if (name != kValueName) continue;
      log_.ItemValue(value);
      if (item_kind == ItemKind::kNone) continue;
      if (item_kind == ItemKind::kTexts) {
        ResizeToEnd(box.working_texts, item_index);
        box.working_texts.back() = value;
      } else {
        ResizeToEnd(box.working_data, item_index);
        // A text that is not a number, or does not fit the box's width, throws here and ends the
        // walk.
        box.working_data.back() = ToDatum<Datum>(value);
      }
      AddOne(item_index);
      gathered = true;
    }
  }
  return gathered;
}

}  // namespace

std::string ParseUIML(const platform::xml::Document& document, std::string_view tag,
                      UimlState& state) {
  // A new Walk per call, so each parse starts with an empty log.
  return Walk(state).Run(document, tag);
}

}  // namespace pellumar::uiml
