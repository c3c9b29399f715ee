/*
 * Holds the items of a list as a vector, with a selected index and the index added last. Every
 * indexed access goes through At, which throws a numbered run-time error outside the list. AddItem
 * and RemoveItem shift `list_index_` so it keeps pointing at the same item.
 */
#include "platform/ui/parts/item_list.h"

#include <algorithm>
#include <utility>

#include "platform/text/runtime_error.h"
#include "platform/text/strings.h"

namespace platform::ui {
namespace {

constexpr long kInvalidPropertyValue = 380;
constexpr long kInvalidPropertyArrayIndex = 381;

}  // namespace

const ItemList::Item& ItemList::At(int index) const {
  // Valid indexes run from 0 to ListCount() - 1, so an empty list rejects every index.
  if (index < 0 || index >= ListCount()) {
    throw text::RuntimeError(kInvalidPropertyArrayIndex,
                             "Invalid property array index: " + std::to_string(index));
  }
  return items_[static_cast<std::size_t>(index)];
}

ItemList::Item& ItemList::At(int index) {
  // Reuses the const overload so both share one bounds check.
  return const_cast<Item&>(std::as_const(*this).At(index));
}

const std::string& ItemList::List(int index) const { return At(index).text; }

void ItemList::SetList(int index, std::string_view text) { At(index).text = text; }

std::int32_t ItemList::ItemData(int index) const { return At(index).data; }

void ItemList::SetItemData(int index, std::int32_t data) { At(index).data = data; }

void ItemList::AddItem(std::string_view text, int index) {
  // Unlike At, an index equal to ListCount() is valid here and appends, like -1.
  if (index < -1 || index > ListCount()) {
    throw text::RuntimeError(text::kInvalidCall,
                             "Invalid procedure call: AddItem at " + std::to_string(index));
  }
  const int at = index == -1 ? ListCount() : index;
  items_.insert(items_.begin() + at, Item{std::string(text), 0});
  // The selection follows its item. With the selection at 2, an add at 1 moves it to 3, while an
  // add at 3 leaves it at 2.
  if (list_index_ >= at) ++list_index_;
  new_index_ = at;
}

void ItemList::RemoveItem(int index) {
  if (index < 0 || index >= ListCount()) {
    throw text::RuntimeError(text::kInvalidCall,
                             "Invalid procedure call: RemoveItem " + std::to_string(index));
  }
  items_.erase(items_.begin() + index);
  // With the selection at 4, removing item 1 moves it to 3.
  if (list_index_ == index) {
    list_index_ = -1;
  } else if (list_index_ > index) {
    --list_index_;
  }
  // Any removal clears NewIndex, even one after the added item.
  new_index_ = -1;
}

void ItemList::Clear() {
  items_.clear();
  list_index_ = -1;
  new_index_ = -1;
}

void ItemList::SelectIndex(int index) {
  // -1 selects nothing; this only stores the index.
  if (index < -1 || index >= ListCount()) {
    throw text::RuntimeError(kInvalidPropertyValue,
                             "Invalid property value: ListIndex " + std::to_string(index));
  }
  list_index_ = index;
}

int ItemList::FindExact(std::string_view text) const {
  // The first match in list order wins, so with duplicates the lowest index is returned.
  const auto at = std::find_if(items_.begin(), items_.end(), [text](const Item& item) {
    return text::EqualsIgnoringCase(item.text, text);
  });
  return at == items_.end() ? -1 : static_cast<int>(at - items_.begin());
}

}  // namespace platform::ui
