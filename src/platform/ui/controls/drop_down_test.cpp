// The combo box's drop-down list: opened by the mouse or the keys, an item chosen by a click or
// Enter, closed without a choice by Escape or a press elsewhere; the line it opens at.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/text/runtime_error.h"
#include "platform/ui/automation/simulated_input.h"
#include "platform/ui/controls/combo_box.h"
#include "platform/ui/controls/command_button.h"
#include "platform/ui/draw/system_colors.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/form/form.h"
#include "platform/ui/parts/press_repeat.h"

namespace platform::ui {
namespace {

using ::testing::ElementsAre;
using Kind = InputMessage::Kind;

class DropDownTest : public ::testing::Test {
 protected:
  DropDownTest() {
    draw::ResetSysColors();
    form_.SetScaleMode(vbPixels);
    form_.Move(0, 0, 300 * kTwipsPerPixel, 300 * kTwipsPerPixel);
    combo_.Move(20, 20, 150, 21);
    for (const char* item : {"User10", "User11", "User12", "User13"}) combo_.AddItem(item);
    combo_.SetListIndex(0);
    button_.Move(200, 20, 60, 24);
    combo_.on_click = [this] { events_.push_back("Click " + combo_.Text()); };
    button_.on_click = [this] { events_.push_back("button Click"); };
    form_.Show();
  }

  void Press(Kind kind, int x, int y) {
    PostMouse(form_, kind, x, y, vbLeftButton);
    loop_.DoEvents();
  }
  void Click(int x, int y) {
    Press(Kind::kMouseDown, x, y);
    Press(Kind::kMouseUp, x, y);
  }
  void Keys(std::string_view keys) {
    loop_.SendKeys(keys);
    loop_.DoEvents();
  }
  int RowHeight() const { return draw::TextExtent(combo_.Font(), "X").cy; }
  // The middle of an item's row in the open list below the combo.
  int ItemY(int item) const { return 41 + 1 + item * RowHeight() + RowHeight() / 2; }

  time::VirtualClock clock_;
  EventLoop loop_{clock_};
  Form form_{"Pellumar", loop_};
  ComboBox& combo_ = form_.Add<ComboBox>("ComboActStatusField", 0);
  CommandButton& button_ = form_.Add<CommandButton>("cmdSaveStatus");
  std::vector<std::string> events_;
};

TEST_F(DropDownTest, AClickOpensTheListAndAClickOnAnItemChoosesIt) {
  Click(60, 30);
  ASSERT_TRUE(combo_.DroppedDown());
  EXPECT_EQ(combo_.HighlightedIndex(), 0);
  ASSERT_NE(form_.OpenedPopup(), nullptr);
  EXPECT_EQ(form_.OpenedPopup()->Bounds(), draw::Rect::FromXywh(20, 41, 150, 4 * RowHeight() + 2));
  // The list shows over the form with its selection highlighted.
  const draw::Surface shot = form_.Snapshot();
  EXPECT_EQ(shot.GetPixel(160, ItemY(0)), draw::GetSysColor(draw::COLOR_HIGHLIGHT));
  EXPECT_EQ(shot.GetPixel(165, ItemY(2)), draw::GetSysColor(draw::COLOR_WINDOW));

  Press(Kind::kMouseMove, 60, ItemY(2));
  EXPECT_EQ(combo_.HighlightedIndex(), 2);
  Click(60, ItemY(2));
  EXPECT_FALSE(combo_.DroppedDown());
  EXPECT_EQ(form_.OpenedPopup(), nullptr);
  EXPECT_EQ(combo_.ListIndex(), 2);
  EXPECT_THAT(events_, ElementsAre("Click User12"));
}

TEST_F(DropDownTest, PressAndReleaseOverAnItemChoosesIt) {
  Press(Kind::kMouseDown, 60, 30);
  Press(Kind::kMouseMove, 60, ItemY(3));
  Press(Kind::kMouseUp, 60, ItemY(3));
  EXPECT_FALSE(combo_.DroppedDown());
  EXPECT_THAT(events_, ElementsAre("Click User13"));
}

TEST_F(DropDownTest, AltDownOpensTheArrowsHighlightAndEnterChooses) {
  combo_.SetFocus();
  Keys("%{Down}");
  ASSERT_TRUE(combo_.DroppedDown());
  Keys("{Down}{Down}");
  EXPECT_EQ(combo_.HighlightedIndex(), 2);
  EXPECT_EQ(combo_.ListIndex(), 0);  // nothing chosen yet
  EXPECT_TRUE(events_.empty());
  Keys("~");
  EXPECT_FALSE(combo_.DroppedDown());
  EXPECT_THAT(events_, ElementsAre("Click User12"));
  Keys("{F4}{End}{Esc}");  // Escape closes without a choice
  EXPECT_FALSE(combo_.DroppedDown());
  EXPECT_EQ(combo_.ListIndex(), 2);
  EXPECT_THAT(events_, ElementsAre("Click User12"));
}

TEST_F(DropDownTest, WhileItHasTheKeyboardTheListShowsItsTextSelected) {
  // The box's text field, inside its frame and left of its button.
  const draw::Rect field{22, 22, 150, 39};
  // The field's pixels that `which` answers true for.
  const auto pixels = [&](const std::function<bool(draw::Color)>& which) {
    const draw::Surface shot = form_.Snapshot();
    int count = 0;
    for (int y = field.top; y < field.bottom; ++y) {
      for (int x = field.left; x < field.right; ++x) count += which(shot.GetPixel(x, y)) ? 1 : 0;
    }
    return count;
  };
  const auto highlight = [](draw::Color pixel) {
    return pixel == draw::GetSysColor(draw::COLOR_HIGHLIGHT);
  };
  // The highlight's navy mixed with the highlight text's white.
  const auto light_on_highlight = [](draw::Color pixel) { return draw::RedOf(pixel) > 0x60; };
  const int field_pixels = field.Width() * field.Height();
  button_.SetFocus();
  EXPECT_EQ(pixels(highlight), 0);
  combo_.SetFocus();
  EXPECT_GT(pixels(highlight), field_pixels / 2);
  EXPECT_GT(pixels(light_on_highlight), 10) << "the text on the highlight";
  Keys("{Down}");
  EXPECT_EQ(combo_.Text(), "User11");
  EXPECT_GT(pixels(highlight), field_pixels / 2) << "the item the keys chose";

  Form other("frmOther", loop_);
  other.Show();  // another form takes the keyboard
  EXPECT_EQ(pixels(highlight), 0);
}

TEST_F(DropDownTest, APressElsewhereClosesTheListAndDoesNothingElse) {
  Click(60, 30);
  ASSERT_TRUE(combo_.DroppedDown());
  Click(230, 30);  // on the button
  EXPECT_FALSE(combo_.DroppedDown());
  EXPECT_TRUE(events_.empty());
  Click(60, 30);
  Click(60, 30);  // the box again closes it
  EXPECT_FALSE(combo_.DroppedDown());
  Click(230, 30);
  EXPECT_THAT(events_, ElementsAre("button Click"));
}

TEST_F(DropDownTest, ALongListScrollsAndOpensAboveWhenThereIsNoRoomBelow) {
  for (int i = 14; i < 30; ++i) combo_.AddItem("User" + std::to_string(i));
  combo_.Move(20, 260, 150, 21);
  combo_.SetFocus();
  Keys("{F4}");
  const draw::Rect list = form_.OpenedPopup()->Bounds();
  EXPECT_EQ(list.bottom, 260);
  EXPECT_EQ(list.Height(), ComboBox::kDropDownRows * RowHeight() + 2);
  Keys("{End}~");
  EXPECT_EQ(combo_.ListIndex(), combo_.ListCount() - 1);
  // The scroll bar at the list's right: a press on its down arrow scrolls without choosing.
  Keys("{Home}{F4}");
  EXPECT_EQ(combo_.HighlightedIndex(), 0);
  Click(list.right - 5, list.bottom - 5);
  EXPECT_TRUE(combo_.DroppedDown());
  Click(60, list.top + 1 + RowHeight() / 2);  // the first row shown is now item 1
  EXPECT_EQ(combo_.ListIndex(), 1);
}

TEST_F(DropDownTest, TheWheelAndAHeldArrowScrollTheOpenListWithoutMovingItsHighlight) {
  for (int i = 14; i < 30; ++i) combo_.AddItem("User" + std::to_string(i));
  Click(60, 30);
  Press(Kind::kMouseMove, 60, ItemY(2));
  ASSERT_EQ(combo_.HighlightedIndex(), 2);
  loop_.PostInput(form_, {.kind = Kind::kMouseWheel, .x = 60, .y = ItemY(2), .wheel = -1});
  loop_.DoEvents();
  EXPECT_EQ(combo_.HighlightedIndex(), 2) << "the wheel scrolls, the highlight stays";
  // The first row shown is now item 3: the highlight is scrolled out of sight.
  const draw::Surface shot = form_.Snapshot();
  EXPECT_EQ(shot.GetPixel(140, ItemY(0)), draw::GetSysColor(draw::COLOR_WINDOW));
  Keys("~");
  EXPECT_THAT(events_, ElementsAre("Click User12"));

  // The down arrow of the list's scroll bar, held: one row, then more after the delay.
  Click(60, 30);
  const draw::Rect list = form_.OpenedPopup()->Bounds();
  Press(Kind::kMouseDown, list.right - 5, list.bottom - 5);
  Press(Kind::kMouseMove, list.right - 5, list.bottom - 4);
  clock_.Advance(kPressRepeatDelay);
  loop_.DoEvents();
  clock_.Advance(kPressRepeatInterval);
  loop_.DoEvents();
  Press(Kind::kMouseUp, list.right - 5, list.bottom - 4);
  clock_.Advance(kPressRepeatDelay);
  loop_.DoEvents();
  EXPECT_TRUE(combo_.DroppedDown()) << "the scroll bar chooses nothing";
  EXPECT_EQ(combo_.HighlightedIndex(), 2);
  // It opened at its top line, scrolled back to show the selection: three rows below it now.
  Click(60, list.top + 1 + RowHeight() / 2);
  EXPECT_EQ(combo_.ListIndex(), 5);
}

TEST_F(DropDownTest, TheListOpensAtItsTopLineWhichStaysWithinTheListAndItsLastPage) {
  for (int i = 14; i < 30; ++i) combo_.AddItem("User" + std::to_string(i));  // 20 items
  combo_.SetListIndex(6);
  combo_.SetTopIndex(5);
  EXPECT_EQ(combo_.TopIndex(), 5);
  Click(60, 30);
  ASSERT_TRUE(combo_.DroppedDown());
  Click(60, ItemY(0));  // the first row shown is the top line
  EXPECT_THAT(events_, ElementsAre("Click User16", "Click User15"));

  // No further than the last page: 20 items, 8 a page.
  combo_.SetTopIndex(19);
  EXPECT_EQ(combo_.TopIndex(), 12);
  // A top line away from the selection: the list opens scrolled just enough to show it.
  combo_.SetTopIndex(0);
  combo_.SetListIndex(10);
  Click(60, 30);
  EXPECT_EQ(combo_.TopIndex(), 3);
  // Scrolling the open list moves the top line.
  loop_.PostInput(form_, {.kind = Kind::kMouseWheel, .x = 60, .y = ItemY(2), .wheel = -1});
  loop_.DoEvents();
  EXPECT_EQ(combo_.TopIndex(), 6);
  Keys("{Esc}");

  for (int index : {-1, 20}) {
    try {
      combo_.SetTopIndex(index);
      ADD_FAILURE() << index << " was taken";
    } catch (const text::RuntimeError& error) {
      EXPECT_EQ(error.Number(), 380) << index;
    }
  }
  EXPECT_EQ(combo_.TopIndex(), 6);
}

}  // namespace
}  // namespace platform::ui
