/*
 * Rewrites, in a parsed form-structure document, the items of a combo or list box or the caption
 * of a label chosen by type and id, then saves it. ApplyTagChange runs a TagChangeWalk over the
 * elements named by the tag class. Run classifies each attribute value and hands the part to
 * ChangeBox or ChangeLabel. Those methods walk the content constants and set value attributes in
 * place, while the WalkLog records every id and value. The walk shares the caller's UimlState,
 * resetting some of its counts. Any RuntimeError becomes the returned text instead of the log, and
 * the file is written only after a complete walk.
 */
#include "uiml/uiml_tag_change.h"

#include <limits>
#include <optional>
#include <vector>

#include "common/text_helpers.h"
#include "platform/text/runtime_error.h"
#include "uiml/uiml_output.h"
#include "uiml/walk_log.h"

namespace pellumar::uiml {
namespace {

using platform::text::RuntimeError;
using platform::xml::Node;

class TagChangeWalk {
 public:
  TagChangeWalk(UimlState& state, const std::string& tag_type, const std::string& tag_name,
                std::string& tag_value)
      : state_(state), tag_type_(tag_type), tag_name_(tag_name), tag_value_(tag_value) {}

  // Walks and changes the elements named `tag_class`; answers the log of the walk.
  std::string Run(const platform::xml::Document& document, const std::string& tag_class);

 private:
  enum class PartKind { kComboBox, kListBox, kLabel, kWalkedOnly };

  std::optional<PartKind> Classify(const std::string& value) const;
  // Writes the id lines, makes each id the current one; answers whether one names the target.
  bool ReadIds(const Node& element);
  // Writes the line of a constant's "id" attribute; answers what the constant holds.
  ItemKind ConstantId(const Node& id) {
    return log_.ConstantId(id.Value(), state_.list_suffix, state_.item_data_suffix);
  }
  void ChangeBox(const Node& element, const Node& classifying, bool combo);
  void ChangeLabel(const Node& element, const Node& classifying, bool changeable);

  UimlState& state_;
  const std::string& tag_type_;
  const std::string& tag_name_;
  // This is a reference to the caller's text and is not const, because the splitter extends it.
  std::string& tag_value_;
  WalkLog log_;
};

std::string TagChangeWalk::Run(const platform::xml::Document& document,
                               const std::string& tag_class) {
  // Only these six counts and the total are reset. The tool-tip, map-field and structure-part
  // counts keep their values from the last parse.
  for (const Kind kind : {kComboBox, kListBox, kTextBox, kLabel, kField, kType}) {
    state_.counts[kind] = 0;
  }
  state_.boxes_count = 0;
  log_.Start(tag_class);
  const std::vector<Node> elements = document.GetElementsByTagName(tag_class);
  // The element position is a 16-bit counter.
  if (elements.size() > static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max())) {
    throw RuntimeError(platform::text::kOverflow);
  }
  for (const Node& element : elements) {
    // Every attribute is classified, so an element carrying two class words is walked twice.
    for (const Node& attribute : element.Attributes()) {
      const std::string value = attribute.Value();
      log_.AttributeValue(value);
      const std::optional<PartKind> kind = Classify(value);
      if (!kind) continue;
      switch (*kind) {
        case PartKind::kComboBox: ChangeBox(element, attribute, true); break;
        case PartKind::kListBox: ChangeBox(element, attribute, false); break;
        case PartKind::kLabel: ChangeLabel(element, attribute, true); break;
        case PartKind::kWalkedOnly: ChangeLabel(element, attribute, false); break;
      }
    }
  }
  return log_.Finished();
}

// The class words are the fixed ones, set or not by InitMe; only the reader words need InitMe.
std::optional<TagChangeWalk::PartKind> TagChangeWalk::Classify(const std::string& value) const {
  const auto& words = kClassWords;
  // Only a value equal to the requested type can be changed. For example, with tag_type
  // "VB.Label", "VB.Label" gives kLabel and "VB.ComboBox" gives nothing. A text box, tool tip or
  // field is only walked.
  if (value == tag_type_) {
    if (value == words[kComboBox]) return PartKind::kComboBox;
    if (value == words[kLabel]) return PartKind::kLabel;
    if (value == words[kListBox]) return PartKind::kListBox;
    if (value == words[kTextBox]) return PartKind::kWalkedOnly;
  }
  if (value == words[kToolTipText] || value == words[kField]) return PartKind::kWalkedOnly;
  return std::nullopt;
}

bool TagChangeWalk::ReadIds(const Node& element) {
  bool matched = false;
  // Every id is logged, since the loop does not stop at the first match.
  for (const Node& id : log_.PartIds(element)) {
    if (id.Value() == tag_name_) matched = true;
  }
  return matched;
}

void TagChangeWalk::ChangeBox(const Node& element, const Node& classifying, bool combo) {
  // The split happens before any check, so each box of the requested type, target or not, appends
  // its separator to tag_value_.
  const PieceList items = Splitter(tag_value_, combo ? "," : "|");
  // When ClassLineIfParent answers false, the box is neither walked further nor changed.
  if (!log_.ClassLineIfParent(element, classifying)) return;
  // A part that is not the target has its change ended from the start.
  bool change_ended = !ReadIds(element);
  for (const Node& child : element.ChildNodes()) {
    if (!log_.EnterContent(child, state_.content_word)) continue;
    bool gathered = false;
    for (const Node& constant : child.ChildNodes()) {
      // The last id attribute decides what the constant holds. With none, it stays kNone, and its
      // values are logged but neither changed nor counted as gathered.
      ItemKind item_kind = ItemKind::kNone;
      for (const Node& attribute : constant.Attributes()) {
        if (attribute.BaseName() != kIdName) continue;
        item_kind = ConstantId(attribute);
      }
      // The position restarts at 1 for each constant, but change_ended holds for the rest of the
      // element. With two new items and a text constant of four, items 1 and 2 take them, and
      // items 3 and 4 keep their text.
      long position = 1;
      for (const Node& item : constant.ChildNodes()) {
        for (Node attribute : item.Attributes()) {
          const std::string name = attribute.BaseName();
          if (name == kIdName) {
            log_.ItemId(attribute.Value());
            continue;
          }
          if (name != kValueName) continue;
          if (item_kind == ItemKind::kTexts && !change_ended) {
            const std::string& text = items.Item(position);
            RequireXmlText(text, "new item text");
            attribute.SetValue(text);
            if (++position > items.UBound()) change_ended = true;
          }
          log_.ItemValue(attribute.Value());
          if (item_kind != ItemKind::kNone) gathered = true;
        }
      }
    }
    if (!gathered) continue;
    // The lambda is generic because combo_boxes and list_boxes are BoxItems of different item-data
    // types. The working lists it passes are the ones the state holds, which this walk does not
    // fill.
    const auto summary = [&](const auto& box) {
      log_.Summary(combo, state_.counts[combo ? kComboBox : kListBox], box.working_texts,
                   box.working_data);
    };
    if (combo) {
      summary(state_.combo_boxes);
    } else {
      summary(state_.list_boxes);
    }
  }
}

void TagChangeWalk::ChangeLabel(const Node& element, const Node& classifying, bool changeable) {
  // Unlike a box, a label is walked whatever ClassLineIfParent answers.
  log_.ClassLineIfParent(element, classifying);
  bool change_pending = ReadIds(element) && changeable;
  for (const Node& child : element.ChildNodes()) {
    if (!log_.EnterContent(child, state_.content_word)) continue;
    for (const Node& constant : child.ChildNodes()) {
      for (Node attribute : constant.Attributes()) {
        const std::string name = attribute.BaseName();
        if (name == kIdName) {
          ConstantId(attribute);
        } else if (name == kValueName) {
          log_.ConstantValue(attribute.Value());
          // Only the first value attribute of the target is replaced. The flag then drops, so
          // later values are logged unchanged.
          if (!change_pending) continue;
          RequireXmlText(tag_value_, "new label text");
          attribute.SetValue(tag_value_);
          log_.ConstantValue(attribute.Value(), true);
          change_pending = false;
        }
      }
    }
  }
}

}  // namespace

std::string ApplyTagChange(platform::xml::Document& document, const std::string& tag_class,
                           const std::string& tag_type, const std::string& tag_name,
                           std::string& tag_value, UimlState& state, const std::string& path) {
  // A RuntimeError in the walk, such as error 6 or error 5, comes before the write, so the file
  // keeps its content. The error's description is then returned in place of the log.
  try {
    std::string log = TagChangeWalk(state, tag_type, tag_name, tag_value).Run(document, tag_class);
    WriteFormFile(path, DocumentText(document));
    return log;
  } catch (const RuntimeError& error) {
    return error.Description();
  }
}

}  // namespace pellumar::uiml
