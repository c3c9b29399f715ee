#pragma once
// The common part of the combo box and the list box: the items and the selection. Up, Down,
// Page Up, Page Down, Home and End move the selection, which raises Click. A change of the items
// marks the control changed.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/form/control.h"
#include "platform/ui/parts/item_list.h"

namespace platform::ui {

class ListControl : public Control {
 public:
  int ListCount() const { return items_.ListCount(); }
  const std::string& List(int index) const { return items_.List(index); }
  void SetList(int index, std::string_view text) {
    items_.SetList(index, text);
    Invalidate();
  }
  std::int32_t ItemData(int index) const { return items_.ItemData(index); }
  void SetItemData(int index, std::int32_t data) { items_.SetItemData(index, data); }
  void AddItem(std::string_view text, int index = -1) {
    items_.AddItem(text, index);
    Invalidate();
  }
  void RemoveItem(int index) {
    items_.RemoveItem(index);
    Invalidate();
  }
  virtual void Clear() {
    items_.Clear();
    Invalidate();
  }
  int NewIndex() const { return items_.NewIndex(); }

  int ListIndex() const { return items_.ListIndex(); }
  // Selects an item (-1: none) and raises Click; run-time error 380 outside the list.
  virtual void SetListIndex(int index) = 0;

  bool ClicksOnLeftButtonOnly() const override { return true; }
  // Click comes from the change of selection, not from the click itself.
  void HandleClick() override {}
  void HandleKeyDown(std::int16_t key_code, std::int16_t shift) override;

 protected:
  using Control::Control;
  bool TakesFocus() const override { return true; }
  // The rows of one page, which Page Up and Page Down move the selection by, less one.
  virtual int PageRows() const = 0;
  // The item a key moves to from item `from` (-1: none yet), or nullopt for a key that moves
  // nothing; within the list.
  std::optional<int> KeyTarget(int from, std::int16_t key_code) const;
  ItemList& Items() { return items_; }
  const ItemList& Items() const { return items_; }

 private:
  ItemList items_;
};

}  // namespace platform::ui
