#pragma once
// ComboBox: a drop-down combo (editable text) or a drop-down list (text only from its items).
// Setting ListIndex raises Click every time, also for the item already selected; setting Text
// of a drop-down combo raises Change. A drop-down combo's edit part is edited with the keys, the
// mouse and the clipboard as EditControl says (its Up and Down move the selection), and scrolls
// sideways as edit_line_view.h says; every edit raises Change and selects the item of that
// text, if any, as setting Text does. Choosing an item selects the whole text, shown from its
// start.
//
// Its list drops down below it (above it when the form has no room below), showing up to eight
// items with a scroll bar for more, scrolled to its top line (TopIndex) and then, when the
// selection is out of sight, just far enough to show it. A press on the box (on the arrow button of
// a drop-down combo), Alt+Down, Alt+Up or F4 opens and closes it. While it is open the item under
// the mouse or moved to by the keys is highlighted; a click on an item or Enter chooses the
// highlighted one, which becomes the selection (raising Click) and closes the list; Escape, a
// press elsewhere and the loss of the focus close it without a choice. While it is closed, the
// keys move the selection as in a list box. A drop-down list shows its text selected while it has
// the keyboard.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/parts/edit_control.h"
#include "platform/ui/parts/edit_line_view.h"
#include "platform/ui/parts/list_control.h"

namespace platform::ui {

enum ComboStyle : int { vbComboDropdown = 0, vbComboDropdownList = 2 };

class ComboBox final : public ListControl {
 public:
  ComboBox(ControlKey key, Form& form, std::string name, int index,
           int style = vbComboDropdownList);
  ~ComboBox() override;

  // Items the open list shows at once.
  static constexpr int kDropDownRows = 8;

  int Style() const { return style_; }
  // The drop-down list's text is the selected item's ("" with none).
  const std::string& Text() const { return edit_.Buffer().Text(); }
  // A drop-down combo takes any text (and selects the item of that text, if any). A drop-down
  // list selects the item of that text, or raises run-time error 383 when there is none.
  void SetText(std::string_view text);

  void SetListIndex(int index) override;
  void Clear() override;

  // The item the list shows first when it drops down, which scrolling the open list moves.
  int TopIndex() const;
  // Scrolls the list to `index`, no further than its last page; run-time error 380 for an index
  // the list does not hold.
  void SetTopIndex(int index);
  // Whether the list is open; opening highlights the selection and scrolls it into view.
  bool DroppedDown() const;
  void SetDroppedDown(bool dropped);
  // The item highlighted in the open list (-1 for none).
  int HighlightedIndex() const;

  std::function<void()> on_change;

  void HandleMouseDown(std::int16_t button, std::int16_t shift, int x, int y) override;
  // The second press of a double click opens or closes the list as any press does; in a
  // drop-down combo's edit part it selects the word under the pointer.
  void HandleDoubleClick(std::int16_t button, std::int16_t shift, int x, int y) override;
  void HandleMouseMove(std::int16_t buttons, std::int16_t shift, int x, int y) override;
  void HandleMouseUp(std::int16_t button, std::int16_t shift, int x, int y) override;
  void HandleKeyDown(std::int16_t key_code, std::int16_t shift) override;
  void HandleChar(char32_t character) override;
  void HandleLostFocus() override;
  void Paint(draw::Surface& surface) const override;

 protected:
  int PageRows() const override { return kDropDownRows; }

 private:
  class DropDown;

  void SetTextRaisingChange(std::string_view text);
  // After the user's edit of a drop-down combo's text.
  void Edited();
  // Whether `x` lies on a drop-down combo's edit part, which the edit control works.
  bool OnEditPart(int x) const;
  // A press of the box elsewhere: the left button opens or closes the list.
  void Press(std::int16_t button);
  // The width of the arrow button at the right.
  int ButtonWidth() const;
  // Where the edit part's line shows.
  draw::Rect TextLine() const;

  int style_;
  EditControl edit_{*this, [this] { Edited(); }};
  EditLineView line_{*this, edit_, [this] { return TextLine(); }};
  std::unique_ptr<DropDown> drop_down_;
};

}  // namespace platform::ui
