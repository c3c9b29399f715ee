// Scroll bars of the list box, the rich-text box and the multi-line text box: drawn where they
// are asked for and needed, and worked by the mouse, the keys and the wheel.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>

#include "platform/ui/automation/simulated_input.h"
#include "platform/ui/controls/list_box.h"
#include "platform/ui/controls/rich_text_box.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/draw/system_colors.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/form/form.h"
#include "platform/ui/parts/press_repeat.h"
#include "platform/ui/parts/scroll_bar.h"

namespace platform::ui {
namespace {

using Kind = InputMessage::Kind;
using namespace std::chrono_literals;
// The bar's thickness, used to aim clicks at the arrows and the track.
constexpr int kBar = ScrollBar::kThickness;

// Numbered lines "line 1" to "line n", joined by CR LF.
std::string NumberedLines(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i) text += (i > 1 ? "\r\n" : "") + ("line " + std::to_string(i));
  return text;
}

class ScrollingTest : public ::testing::Test {
 protected:
  ScrollingTest() {
    // Each test reads colours through GetSysColor, so all of them start from the reset palette.
    draw::ResetSysColors();
    // With pixel scale mode, the numbers given to the controls' Move are pixels; the form itself
    // is placed in twips.
    form_.SetScaleMode(vbPixels);
    form_.Move(0, 0, 400 * kTwipsPerPixel, 300 * kTwipsPerPixel);
  }

  void Click(int x, int y) {
    // Both messages are posted before the loop runs, so press and release are handled in one
    // DoEvents with no time passing on the virtual clock, and no repeat fires.
    PostMouse(form_, Kind::kMouseDown, x, y, vbLeftButton);
    PostMouse(form_, Kind::kMouseUp, x, y, vbLeftButton);
    loop_.DoEvents();
  }
  void Wheel(int x, int y, int notches) {
    // Positive notches scroll towards the start and negative ones towards the end, as the tests
    // below show: 2 moves TopIndex up by 6, and -1 moves ScrollTop down by three lines.
    loop_.PostInput(
        form_,
        {.kind = Kind::kMouseWheel, .x = x, .y = y, .wheel = static_cast<std::int16_t>(notches)});
    loop_.DoEvents();
  }
  void Key(std::int16_t key, std::int16_t shift = 0) {
    PostKey(form_, key, shift);
    loop_.DoEvents();
  }
  // Whether the strip at the control's right shows a scroll bar: button faces at both ends
  // with an arrow drawn on each, black (greyed when there is nothing to scroll).
  bool ShowsVerticalBar(const Control& control, int arrow_color = draw::COLOR_BTNTEXT,
                        int bottom_inset = 1) const {
    // Probes four pixels: a face pixel 5 left of the bar's centre column, 4 pixels in from each
    // end, and an arrow pixel on the centre column inside each triangle; bottom_inset lifts the
    // bottom probes, by a bar's thickness when a horizontal bar lies below.
    const draw::Surface shot = form_.Snapshot();
    const draw::Rect box = control.PixelBounds();
    const int x = box.right - 1 - kBar / 2;
    const auto face = draw::GetSysColor(draw::COLOR_BTNFACE);
    const auto arrow = draw::GetSysColor(arrow_color);
    const int top_arrow = box.top + 1 + kBar / 2 - 2;
    const int bottom_arrow = box.bottom - bottom_inset - kBar / 2 + 1;
    return shot.GetPixel(x - 5, box.top + 4) == face && shot.GetPixel(x, top_arrow) == arrow &&
           shot.GetPixel(x - 5, box.bottom - bottom_inset - 4) == face &&
           shot.GetPixel(x, bottom_arrow) == arrow;
  }

  // Time moves only when a test advances it, so repeats fire exactly when asked. The loop takes
  // the clock and the form takes the loop; members are built in declaration order, so this order
  // is needed.
  time::VirtualClock clock_;
  EventLoop loop_{clock_};
  Form form_{"frmScroll", loop_};
};

TEST_F(ScrollingTest, ListBoxKeepsTheSelectedRowInViewAndScrollsByEveryMeans) {
  auto& list = form_.Add<ListBox>("List1");
  list.Move(10, 10, 300, 122);
  for (int i = 0; i < 57; ++i) list.AddItem("CSIDL " + std::to_string(i));
  form_.Show();
  const int rows = list.VisibleRows();
  // The assert expects 120 of the box's 122 pixels of height to hold rows.
  ASSERT_EQ(rows, 120 / list.RowHeight());
  ASSERT_TRUE(list.HasScrollBar());
  EXPECT_TRUE(ShowsVerticalBar(list));

  list.SetListIndex(14);  // by code, as the installer's form does
  // Selecting a row below the view scrolls just enough to show it at the bottom: with 10 rows
  // visible, TopIndex becomes 5.
  EXPECT_EQ(list.TopIndex(), 14 - rows + 1);
  Key(vbKeyEnd);
  EXPECT_EQ(list.ListIndex(), 56);
  // End selects the last of the 57 rows and shows it at the bottom of the view.
  EXPECT_EQ(list.TopIndex(), 57 - rows);
  Key(vbKeyPageUp);
  // PageUp moves the selection up rows - 1; that row is above the view's top, so the view follows
  // it to the top.
  EXPECT_EQ(list.ListIndex(), 56 - (rows - 1));
  EXPECT_EQ(list.TopIndex(), 56 - (rows - 1));

  const draw::Rect box = list.PixelBounds();
  const int bar_x = box.right - 1 - kBar / 2;
  list.SetTopIndex(0);
  // box.bottom - 4 lies in the 16-pixel bottom arrow; the next click, 16 pixels higher, lands just
  // above it in the track, below a thumb that is near the top.
  Click(bar_x, box.bottom - 4);  // the down arrow: one row
  EXPECT_EQ(list.TopIndex(), 1);
  Click(bar_x, box.bottom - kBar - 4);  // the track below the thumb: one page
  EXPECT_EQ(list.TopIndex(), 1 + rows);
  Click(bar_x, box.top + 4);  // the up arrow
  EXPECT_EQ(list.TopIndex(), rows);
  // Dragging the thumb to the bottom of the track shows the last page.
  list.SetTopIndex(0);
  // Two pixels below the up arrow (inside a 1-pixel border) is the thumb while TopIndex is 0;
  // moving to the box's bottom clamps the thumb to the end of the track.
  PostMouse(form_, Kind::kMouseDown, bar_x, box.top + 1 + kBar + 2, vbLeftButton);
  PostMouse(form_, Kind::kMouseMove, bar_x, box.bottom, vbLeftButton);
  PostMouse(form_, Kind::kMouseUp, bar_x, box.bottom, vbLeftButton);
  loop_.DoEvents();
  EXPECT_EQ(list.TopIndex(), 57 - rows);
  EXPECT_EQ(list.ListIndex(), 56 - (rows - 1));  // scrolling selects nothing

  Wheel(box.left + 20, box.top + 20, 2);
  // Two notches up from the last page: 2 * 3 rows.
  EXPECT_EQ(list.TopIndex(), 57 - rows - 2 * kWheelScrollLines);
}

TEST_F(ScrollingTest, AHeldArrowOrTrackRepeatsAfterADelayWhileThePointerStaysOnIt) {
  auto& list = form_.Add<ListBox>("List1");
  list.Move(10, 10, 300, 122);
  for (int i = 0; i < 57; ++i) list.AddItem("CSIDL " + std::to_string(i));
  form_.Show();
  const int rows = list.VisibleRows();
  const draw::Rect box = list.PixelBounds();
  const int bar_x = box.right - 1 - kBar / 2;
  const int down_arrow = box.bottom - 4;
  const auto wait = [&](std::chrono::milliseconds time) {
    clock_.Advance(time);
    loop_.DoEvents();
  };
  const auto mouse = [&](Kind kind, int y) {
    PostMouse(form_, kind, bar_x, y, vbLeftButton);
    loop_.DoEvents();
  };

  // The press steps at once (TopIndex 1); the first repeat is due kPressRepeatDelay later, then
  // every kPressRepeatInterval.
  mouse(Kind::kMouseDown, down_arrow);
  EXPECT_EQ(list.TopIndex(), 1);
  wait(kPressRepeatDelay - 1ms);
  EXPECT_EQ(list.TopIndex(), 1) << "no repeat before the delay";
  wait(1ms);
  EXPECT_EQ(list.TopIndex(), 2);
  wait(kPressRepeatInterval);
  EXPECT_EQ(list.TopIndex(), 3);
  mouse(Kind::kMouseMove, box.top + 40);  // off the arrow: the repeat waits
  // The repeat still comes due and is rescheduled, only its step is skipped; back on the arrow,
  // the next interval steps with no new delay.
  wait(kPressRepeatInterval);
  EXPECT_EQ(list.TopIndex(), 3);
  mouse(Kind::kMouseMove, down_arrow);
  wait(kPressRepeatInterval);
  EXPECT_EQ(list.TopIndex(), 4);
  mouse(Kind::kMouseUp, down_arrow);
  // MouseUp stopped the repeat, so no amount of time brings another step.
  wait(kPressRepeatDelay);
  EXPECT_EQ(list.TopIndex(), 4) << "let go";

  // The track below the thumb pages until the thumb reaches the pointer, at the last page.
  list.SetTopIndex(0);
  // Each track step is a page: rows at the press, 2 * rows at the first repeat; SetPosition then
  // clamps the top at 57 - rows, and 20 intervals are more than enough to get there.
  mouse(Kind::kMouseDown, box.bottom - kBar - 3);
  EXPECT_EQ(list.TopIndex(), rows);
  wait(kPressRepeatDelay);
  EXPECT_EQ(list.TopIndex(), 2 * rows);
  for (int i = 0; i < 20; ++i) wait(kPressRepeatInterval);
  EXPECT_EQ(list.TopIndex(), 57 - rows);
  mouse(Kind::kMouseUp, box.bottom - kBar - 3);

  // Just below the thumb: one page brings the thumb over the pointer.
  list.SetTopIndex(0);
  // Sixteen pixels into the track, just below a thumb at the track's start: after one page the
  // thumb covers the pointer, PartAt answers kThumb and not kTrackAfter, and no repeat steps
  // again.
  mouse(Kind::kMouseDown, box.top + 1 + kBar + 16);
  for (int i = 0; i < 20; ++i) wait(kPressRepeatDelay);
  mouse(Kind::kMouseUp, box.top + 1 + kBar + 16);
  EXPECT_EQ(list.TopIndex(), rows);
}

TEST_F(ScrollingTest, ListBoxThatHoldsItsRowsShowsNoBar) {
  auto& list = form_.Add<ListBox>("List1");
  list.Move(10, 10, 300, 122);
  for (int i = 0; i < 3; ++i) list.AddItem("row");
  form_.Show();
  EXPECT_FALSE(list.HasScrollBar());
  EXPECT_FALSE(ShowsVerticalBar(list));
  // With no bar, the rows take the full width of the 300-pixel box instead of stopping a bar's
  // width short.
  EXPECT_EQ(list.RowBounds(2).right, 299);
  list.SetTopIndex(2);
  // With every row shown Max is 0, so a top of 2 is clamped to 0.
  EXPECT_EQ(list.TopIndex(), 0);
}

TEST_F(ScrollingTest, RichTextBoxShowsItsBarOnlyWhenAskedAndNeeded) {
  auto& pane = form_.Add<RichTextBox>("rtbStatus", 2);
  pane.Move(10, 10, 300, 89);
  pane.SetText(NumberedLines(3));
  form_.Show();
  EXPECT_FALSE(pane.HasVerticalBar());  // not asked for
  pane.SetScrollBars(vbVertical);
  EXPECT_FALSE(pane.HasVerticalBar());  // nothing to scroll
  pane.SetText(NumberedLines(40));
  EXPECT_TRUE(pane.HasVerticalBar());
  EXPECT_TRUE(ShowsVerticalBar(pane));
  pane.SetScrollBars(vbSBNone);
  EXPECT_FALSE(pane.HasVerticalBar());
  EXPECT_FALSE(ShowsVerticalBar(pane));
}

TEST_F(ScrollingTest, RichTextBoxFollowsItsCaretScrollsByWheelAndMouseAndShowsANewTextsTop) {
  auto& pane = form_.Add<RichTextBox>("rtbStatus", 2);
  pane.Move(10, 10, 300, 89);
  pane.SetScrollBars(vbVertical);
  pane.SetText(NumberedLines(40));
  form_.Show();
  pane.SetFocus();
  const int line = draw::TextExtent(pane.Font(), "X").cy;
  const int shown = (89 - 4) / line;  // whole lines in view
  ASSERT_EQ(pane.ScrollTop(), 0);
  // Going down shown - 1 times reaches the last whole line in view; one more key forces a scroll
  // of exactly one line.
  for (int i = 1; i < shown; ++i) Key(vbKeyDown);
  EXPECT_EQ(pane.ScrollTop(), 0) << "the caret is still in view";
  Key(vbKeyDown);
  EXPECT_EQ(pane.ScrollTop(), line) << "the view follows the caret a line";
  Key(vbKeyEnd, vbCtrlMask);
  const int bottom = pane.ScrollTop();
  EXPECT_GT(bottom, 30 * line);
  Key(vbKeyPageUp);
  EXPECT_LT(pane.ScrollTop(), bottom);
  // PageUp moves the view by at most the pane's height.
  EXPECT_GE(pane.ScrollTop(), bottom - 89);
  Key(vbKeyHome, vbCtrlMask);
  EXPECT_EQ(pane.ScrollTop(), 0);

  const draw::Rect box = pane.PixelBounds();
  Wheel(box.left + 20, box.top + 20, -1);
  // ScrollTop counts pixels, so one notch towards the end moves three line heights.
  EXPECT_EQ(pane.ScrollTop(), kWheelScrollLines * line);
  Click(box.right - 1 - kBar / 2, box.top + 4);  // the up arrow
  EXPECT_EQ(pane.ScrollTop(), (kWheelScrollLines - 1) * line);

  // A text that differs brings the view back to its top.
  pane.SetText(NumberedLines(41));
  EXPECT_EQ(pane.ScrollTop(), 0);
}

TEST_F(ScrollingTest, AHiddenRichTextBoxShowsTheTopOfANewSource) {
  auto& pane = form_.Add<RichTextBox>("rtbStatus", 1);
  pane.Move(10, 10, 300, 89);
  pane.SetScrollBars(vbVertical);
  const auto lines = [](std::string_view source) {
    rtf::RichText content;
    content.text = source;
    content.runs.push_back({0, source.size(), {}});
    return content;
  };
  pane.SetContentSource(NumberedLines(40), lines);
  form_.Show();
  pane.SetFocus();
  Key(vbKeyEnd, vbCtrlMask);
  const int bottom = pane.ScrollTop();
  ASSERT_GT(bottom, 0);
  pane.SetVisible(false);
  pane.SetContentSource(NumberedLines(40), lines);  // the same: stays where it is
  pane.SetVisible(true);
  EXPECT_EQ(pane.ScrollTop(), bottom);
  pane.SetVisible(false);
  // A different source set while hidden shows its top once the pane is visible again, and the text
  // follows the new source.
  pane.SetContentSource(NumberedLines(41), lines);
  pane.SetVisible(true);
  EXPECT_EQ(pane.ScrollTop(), 0);
  EXPECT_EQ(pane.Text(), NumberedLines(41));
}

TEST_F(ScrollingTest, MultiLineTextBoxShowsTheBarsItAsksForAndFollowsItsCaret) {
  auto& box = form_.Add<TextBox>("txtQuenlor");
  box.Move(10, 10, 232, 156);
  box.SetMultiLine(true);
  box.SetScrollBars(vbBoth);
  form_.Show();
  // Both bars show while there is nothing to scroll, greyed.
  EXPECT_TRUE(ShowsVerticalBar(box, draw::COLOR_GRAYTEXT, 1 + kBar));
  const draw::Surface empty = form_.Snapshot();
  const draw::Rect bounds = box.PixelBounds();
  EXPECT_EQ(empty.GetPixel(bounds.left + 5, bounds.bottom - 5),
            draw::GetSysColor(draw::COLOR_BTNFACE));  // the horizontal bar's left arrow

  // Thirty short lines and one line of 80 characters, so both directions have something to scroll.
  box.SetText(NumberedLines(30) + "\r\n" + std::string(80, 'w'));
  EXPECT_TRUE(ShowsVerticalBar(box, draw::COLOR_BTNTEXT, 1 + kBar));
  const int lines = static_cast<int>(box.Lines().size());
  ASSERT_EQ(lines, 31);  // no word wrap with a horizontal bar
  box.SetFocus();
  Key(vbKeyEnd, vbCtrlMask);
  EXPECT_EQ(box.SelStart(), static_cast<int>(box.Text().size()));
  // A page is the box's height, less 2 pixels of frame and the horizontal bar, in whole lines.
  const int page = (156 - 2 - kBar) / draw::TextExtent(box.Font(), "X").cy;
  // Ctrl+End puts the last line at the bottom of the view.
  EXPECT_EQ(box.FirstVisibleLine(), lines - page);
  EXPECT_GT(box.HorizontalOffset(), 0);  // the long last line's end shows
  Key(vbKeyHome);
  EXPECT_EQ(box.HorizontalOffset(), 0);
  Key(vbKeyHome, vbCtrlMask);
  EXPECT_EQ(box.FirstVisibleLine(), 0);
  Key(vbKeyPageDown);
  // PageDown from the top takes the caret a page of lines down, to the start of line `page`; Up
  // then takes it to the start of the line before.
  EXPECT_EQ(box.SelStart(), static_cast<int>(box.Lines()[static_cast<std::size_t>(page)].start));
  Key(vbKeyUp);
  EXPECT_EQ(box.SelStart(),
            static_cast<int>(box.Lines()[static_cast<std::size_t>(page - 1)].start));

  box.SetSelStart(0);
  Wheel(bounds.left + 20, bounds.top + 20, -2);
  // Two notches towards the end move the first visible line down 2 * 3 lines.
  EXPECT_EQ(box.FirstVisibleLine(), 2 * kWheelScrollLines);
  Click(bounds.right - 1 - kBar / 2, bounds.top + 4);  // the up arrow
  EXPECT_EQ(box.FirstVisibleLine(), 2 * kWheelScrollLines - 1);
}

TEST_F(ScrollingTest, MultiLineTextBoxWithoutAHorizontalBarWrapsItsWords) {
  auto& box = form_.Add<TextBox>("txtNote");
  // At 60 pixels wide, "one two three" does not fit on one line, so it wraps into at least two,
  // with "four" after them.
  box.Move(10, 10, 60, 100);
  box.SetMultiLine(true);
  box.SetText("one two three\r\nfour");
  ASSERT_GE(box.Lines().size(), 3u);
  EXPECT_EQ(box.Lines().front().start, 0u);
  EXPECT_EQ(box.Lines().back().start, 15u);  // "four" after CR LF
  box.SetScrollBars(vbBoth);
  // A horizontal bar turns wrapping off: one line for each CR LF-separated line.
  EXPECT_EQ(box.Lines().size(), 2u);
}

}  // namespace
}  // namespace platform::ui
