#pragma once
// The items of a combo box or list box: texts with a 32-bit item datum each, a selected index
// (ListIndex, -1 for none) and the index of the item added last (NewIndex).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

class ItemList {
 public:
  int ListCount() const { return static_cast<int>(items_.size()); }
  // Run-time error 381 for an index outside the list.
  const std::string& List(int index) const;
  void SetList(int index, std::string_view text);
  std::int32_t ItemData(int index) const;
  void SetItemData(int index, std::int32_t data);
  // Adds at `index` (-1: at the end); run-time error 5 for an index beyond the end. The
  // selection follows its item.
  void AddItem(std::string_view text, int index = -1);
  // Removes one item; a removed selection leaves none selected. Run-time error 5 outside.
  void RemoveItem(int index);
  // Removes every item and the selection.
  void Clear();
  int NewIndex() const { return new_index_; }

  int ListIndex() const { return list_index_; }
  // Run-time error 380 for an index below -1 or past the last item.
  void SelectIndex(int index);
  // The position of the item whose text equals `text` ignoring letter case, or -1.
  int FindExact(std::string_view text) const;

 private:
  struct Item {
    std::string text;
    std::int32_t data = 0;
  };
  const Item& At(int index) const;
  Item& At(int index);

  std::vector<Item> items_;
  int list_index_ = -1;
  int new_index_ = -1;
};

}  // namespace platform::ui
