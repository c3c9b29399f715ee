// The editing of text boxes and of a drop-down combo's edit part: the clipboard's keys, undo,
// the mouse, and the characters typed in either coding.

#include "platform/ui/parts/edit_control.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/time/clock.h"
#include "platform/ui/automation/simulated_input.h"
#include "platform/ui/controls/combo_box.h"
#include "platform/ui/controls/text_box.h"
#include "platform/ui/draw/surface.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/form/form.h"
#include "platform/ui/input/clipboard.h"

namespace platform::ui {
namespace {

using Selection = Clipboard::Selection;
using Kind = InputMessage::Kind;

// Each test gets a shown form in pixel scale holding one focused text box, 200 by 21 pixels at
// (10, 10), so posted keys and characters go to it.
class EditControlTest : public ::testing::Test {
 protected:
  EditControlTest() {
    form_.SetScaleMode(vbPixels);
    box_.Move(10, 10, 200, 21);
    form_.Show();
    box_.SetFocus();
  }

  // Returns an empty optional when the selection holds no text; the drag test expects that of the
  // clipboard.
  std::optional<std::string> Clipboard(Selection selection = Selection::kClipboard) {
    return loop_.Clipboard().Text(selection);
  }

  // Each code point is posted as its own character message, and DoEvents then dispatches them in
  // order.
  void Type(std::u32string_view characters) {
    for (const char32_t c : characters) {
      loop_.PostInput(form_, {.kind = Kind::kChar, .character = c});
    }
    loop_.DoEvents();
  }

  // x is measured from the box's left. y is 10 pixels down, inside the box's 21-pixel height.
  void Mouse(Kind kind, int x, std::int16_t button) {
    const draw::Rect bounds = box_.PixelBounds();
    PostMouse(form_, kind, bounds.left + x, bounds.top + 10, button);
    loop_.DoEvents();
  }

  // Members initialize in declaration order: the loop takes the clock, the form takes the loop,
  // and the box comes from the form.
  time::VirtualClock clock_;
  EventLoop loop_{clock_};
  Form form_{"frmEdit", loop_};
  TextBox& box_ = form_.Add<TextBox>("txtEdit");
};

// Each row sets up the box, posts its keys, and compares the text, the clipboard and the count of
// Change events. In the row "a paste is cut to MaxLength", "ab" with limit 4 takes only "Zo" of
// the held text.
TEST_F(EditControlTest, TheClipboardKeysCutCopyPasteAndUndo) {
  struct Case {
    const char* what;
    std::string text;
    int sel_start;
    int sel_length;
    std::vector<std::pair<std::int16_t, std::int16_t>> keys;  // key code, shift
    std::string expected_text;
    std::string expected_clipboard;  // UTF-8
    int changes;
    bool locked = false;
    int max_length = 0;
  };
  constexpr std::int16_t kCtrl = vbCtrlMask;
  constexpr std::int16_t kShift = vbShiftMask;
  // The clipboard holds "Zoë 東京" before each case.
  const std::string kHeld = "Zo\xC3\xAB \xE6\x9D\xB1\xE4\xBA\xAC";
  // clang-format off
  const Case cases[] = {
      {"Ctrl+C copies the selection as UTF-8", "Caf\xE9 1", 0, 4, {{'C', kCtrl}},
       "Caf\xE9 1", "Caf\xC3\xA9", 0},
      {"Ctrl+Insert copies", "abcd", 1, 2, {{vbKeyInsert, kCtrl}}, "abcd", "bc", 0},
      {"copying nothing leaves the clipboard", "abcd", 1, 0, {{'C', kCtrl}}, "abcd", kHeld, 0},
      {"Ctrl+X cuts", "abcd", 1, 2, {{'X', kCtrl}}, "ad", "bc", 1},
      {"Shift+Delete cuts", "abcd", 1, 2, {{vbKeyDelete, kShift}}, "ad", "bc", 1},
      {"Ctrl+V pastes, marking what ANSI lacks", "ab", 1, 0, {{'V', kCtrl}},
       "aZo\xEB ??b", kHeld, 1},
      {"Shift+Insert pastes over the selection", "abcd", 1, 2, {{vbKeyInsert, kShift}},
       "aZo\xEB ??d", kHeld, 1},
      {"a paste is cut to MaxLength", "ab", 2, 0, {{'V', kCtrl}}, "abZo", kHeld, 1, false, 4},
      {"Ctrl+Z undoes the paste", "ab", 1, 0,
       {{'V', kCtrl}, {'Z', kCtrl}}, "ab", kHeld, 2},
      {"Ctrl+Z undoes a cut", "abcd", 1, 2, {{'X', kCtrl}, {'Z', kCtrl}}, "abcd", "bc", 2},
      {"a locked box copies", "abcd", 1, 2, {{'C', kCtrl}}, "abcd", "bc", 0, true},
      {"a locked box cuts nothing away", "abcd", 1, 2, {{'X', kCtrl}}, "abcd", "bc", 0, true},
      {"a locked box takes no paste", "abcd", 1, 2, {{'V', kCtrl}, {vbKeyInsert, kShift}},
       "abcd", kHeld, 0, true},
      {"Ctrl+Shift+V is no paste", "ab", 1, 0, {{'V', kCtrl | kShift}}, "ab", kHeld, 0},
  };
  // clang-format on
  int changes = 0;
  box_.on_change = [&] { ++changes; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Resetting to kHeld lets a row that copies nothing, or only pastes, expect kHeld afterwards.
    loop_.Clipboard().SetText(Selection::kClipboard, kHeld);
    box_.SetLocked(c.locked);
    box_.SetMaxLength(c.max_length);
    box_.SetText(c.text);
    box_.SetSelStart(c.sel_start);
    box_.SetSelLength(c.sel_length);
    // The count starts after the setup, so only key-driven changes count. "Ctrl+Z undoes the
    // paste" counts 2: the paste and the undo.
    changes = 0;
    for (const auto& [key, shift] : c.keys) PostKey(form_, key, shift);
    loop_.DoEvents();
    EXPECT_EQ(box_.Text(), c.expected_text);
    EXPECT_EQ(Clipboard(), c.expected_clipboard);
    EXPECT_EQ(changes, c.changes);
  }
}

TEST_F(EditControlTest, AKeyDownHandlerThatCancelsTheKeyStopsThePaste) {
  loop_.Clipboard().SetText(Selection::kClipboard, "pasted");
  // Setting the key to 0 in KeyDown cancels it, so Ctrl+V never pastes.
  box_.on_key_down = [](std::int16_t& key, std::int16_t&) { key = 0; };
  PostKey(form_, 'V', vbCtrlMask);
  loop_.DoEvents();
  EXPECT_EQ(box_.Text(), "");
}

TEST_F(EditControlTest, AUnicodeBoxTakesAnyCharacterAndAnAnsiBoxMarksWhatItLacks) {
  std::vector<std::int16_t> key_press;
  box_.on_key_press = [&](std::int16_t& key) { key_press.push_back(key); };
  // The two characters the ANSI code page lacks reach KeyPress and the text as '?'. The others
  // arrive as single bytes: U+00E9 as 0xE9.
  Type(U"\u65E5\u672C \u00E9\u20AC");
  EXPECT_EQ(box_.Text(), "?? \xE9\x80");
  EXPECT_EQ(key_press, (std::vector<std::int16_t>{'?', '?', ' ', 0xE9, 0x80}))
      << "KeyPress gets the ANSI character";

  box_.SetText("");
  box_.SetCoding(text::Coding::kUtf8);
  Type(U"\u65E5\u672C \u00E9\u20AC");
  EXPECT_EQ(box_.Text(), "\xE6\x97\xA5\xE6\x9C\xAC \xC3\xA9\xE2\x82\xAC");
  // Ten bytes hold five characters, and SelStart counts characters, so the caret is at 5.
  EXPECT_EQ(box_.SelStart(), 5) << "positions count characters";
  box_.SetSelStart(1);
  box_.SetSelLength(2);
  // SelStart 1 with SelLength 2 covers the second character and the blank.
  EXPECT_EQ(box_.SelText(), "\xE6\x9C\xAC ");

  // A handler that puts another character in its place types that one.
  box_.on_key_press = [](std::int16_t& key) { key = 'x'; };
  // The 'x' from the handler replaces the selection [1, 3) set above, leaving four characters.
  Type(U"\u6771");
  EXPECT_EQ(box_.Text(), "\xE6\x97\xA5x\xC3\xA9\xE2\x82\xAC");
}

TEST_F(EditControlTest, AUnicodeBoxCopiesAndPastesUtf8) {
  box_.SetCoding(text::Coding::kUtf8);
  loop_.Clipboard().SetText(Selection::kClipboard, "\xE6\x9D\xB1\xE4\xBA\xAC\n2");
  // All three keys are queued before one DoEvents. The one-line box keeps the paste's first line,
  // Shift+Home selects back to 0, and Ctrl+C copies only those bytes.
  PostKey(form_, 'V', vbCtrlMask);
  PostKey(form_, vbKeyHome, vbShiftMask);
  PostKey(form_, 'C', vbCtrlMask);
  loop_.DoEvents();
  EXPECT_EQ(box_.Text(), "\xE6\x9D\xB1\xE4\xBA\xAC") << "one line takes the first line";
  EXPECT_EQ(Clipboard(), "\xE6\x9D\xB1\xE4\xBA\xAC");
}

TEST_F(EditControlTest, TheMouseSelectsAndTheMiddleButtonPastesThePrimarySelection) {
  box_.SetText("one two");
  const int one = draw::TextExtent(box_.Font(), "one").cx;
  // The text starts 2 pixels into the box, so a press at 2 plus the width of "one" falls between
  // "one" and " two".
  const int margin = 2;
  Mouse(Kind::kMouseDown, margin + one, vbLeftButton);
  EXPECT_EQ(box_.SelStart(), 3) << "the caret goes where the button is pressed";
  // 150 pixels lies past the text's end, so the drag stretches the selection to the end.
  Mouse(Kind::kMouseMove, 150, vbLeftButton);
  Mouse(Kind::kMouseUp, 150, vbLeftButton);
  EXPECT_EQ(box_.SelText(), " two");
  EXPECT_EQ(Clipboard(Selection::kPrimary), " two") << "the selection is offered";
  // Only the primary selection gets the dragged text; the clipboard stays empty.
  EXPECT_EQ(Clipboard(), std::nullopt);

  // The middle press puts the caret at 0 and pastes the primary text there.
  Mouse(Kind::kMouseDown, margin, vbMiddleButton);
  Mouse(Kind::kMouseUp, margin, vbMiddleButton);
  EXPECT_EQ(box_.Text(), " twoone two");

  box_.SetLocked(true);
  // A locked box ignores the middle press.
  Mouse(Kind::kMouseDown, margin, vbMiddleButton);
  EXPECT_EQ(box_.Text(), " twoone two");
}

TEST_F(EditControlTest, ADoubleClickSelectsTheWordUnderThePointerWithItsBlanks) {
  auto& lines = form_.Add<TextBox>("txtLines");
  lines.SetMultiLine(true);
  lines.Move(10, 40, 200, 60);
  auto& combo = form_.Add<ComboBox>("cboEdit", -1, vbComboDropdown);
  combo.Move(10, 110, 150, 21);
  // The font's line height. The multi-line box's second line is centred at 1 + line + line / 2.
  const int line = draw::TextExtent(box_.Font(), "X").cy;
  struct Case {
    Control* control;
    std::function<void(std::string_view)> set_text;
    std::string text;
    std::string before;  // the text before the character double-clicked
    int left;            // where the text starts in the control
    int y;               // the line's middle in the control
    std::string word;
  };
  const Case cases[] = {
      {&box_, [&](std::string_view t) { box_.SetText(t); }, "Rue de la Gare", "Rue d", 2, 10,
       "de "},
      {&box_, [&](std::string_view t) { box_.SetText(t); }, "Rue de la Gare", "Rue de la Ga", 2, 10,
       "Gare"},
      {&lines, [&](std::string_view t) { lines.SetText(t); }, "Rue de\r\nla Gare", "la G", 2,
       1 + line + line / 2, "Gare"},
      {&combo, [&](std::string_view t) { combo.SetText(t); }, "Rue de la Gare", "Ru", 3, 10,
       "Rue "},
  };
  int double_clicks = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control->Name() + " at \"" + c.before + "\"");
    c.control->on_dbl_click = [&] { ++double_clicks; };
    c.set_text(c.text);
    // The primary selection is emptied so that whatever it holds afterwards comes only from the
    // double click.
    loop_.Clipboard().SetText(Selection::kPrimary, "");
    double_clicks = 0;
    const draw::Rect bounds = c.control->PixelBounds();
    // One pixel past the width of `before` puts the pointer inside the next character. The combo's
    // text starts at 3 pixels, the boxes' at 2.
    const int x = bounds.left + c.left + draw::TextExtent(box_.Font(), c.before).cx + 1;
    const int y = bounds.top + c.y;
    // Press, release and press make one double click. The one-pixel move while held and the
    // release must still leave the word selected.
    for (const Kind kind : {Kind::kMouseDown, Kind::kMouseUp, Kind::kMouseDown}) {
      PostMouse(form_, kind, x, y, vbLeftButton);
    }
    PostMouse(form_, Kind::kMouseMove, x + 1, y, vbLeftButton);  // a tremble while held
    PostMouse(form_, Kind::kMouseUp, x + 1, y, vbLeftButton);
    loop_.DoEvents();
    EXPECT_EQ(double_clicks, 1);
    EXPECT_EQ(Clipboard(Selection::kPrimary), c.word) << "the selection is offered";
    // The clipboard is emptied so that the compared text is what Ctrl+C copied.
    loop_.Clipboard().SetText(Selection::kClipboard, "");
    PostKey(form_, 'C', vbCtrlMask);
    loop_.DoEvents();
    EXPECT_EQ(Clipboard(), c.word) << "Ctrl+C copies it";
  }
}

// Every row starts from Home, plays its keys, cuts with Ctrl+X and types "|" where the caret is
// left, so the cut shows the selection and the bar the caret. The same rows run for the box and
// for the combo's edit part, chosen by SetFocus.
TEST_F(EditControlTest, CtrlArrowsMoveAndSelectByWordInABoxAndADropDownsEditPart) {
  auto& combo = form_.Add<ComboBox>("cboEdit", -1, vbComboDropdown);
  combo.Move(10, 40, 120, 21);
  constexpr std::int16_t kCtrl = vbCtrlMask;
  constexpr std::int16_t kCtrlShift = vbCtrlMask | vbShiftMask;
  struct Case {
    const char* what;
    std::vector<std::pair<std::int16_t, std::int16_t>> keys;  // key code, shift; from the start
    // After Ctrl+X and typing "|": what the selection was, and where.
    std::string cut;
    std::string text;
  };
  // clang-format off
  const Case cases[] = {
      {"Ctrl+Right moves to the next word", {{vbKeyRight, kCtrl}}, "", "Rue |de la Gare"},
      {"Ctrl+Shift+Right selects a word and its blank", {{vbKeyRight, kCtrl}, {vbKeyRight, kCtrlShift}},
       "de ", "Rue |la Gare"},
      {"Ctrl+Shift+Right selects to the end",
       {{vbKeyRight, kCtrl}, {vbKeyRight, kCtrl}, {vbKeyRight, kCtrlShift}, {vbKeyRight, kCtrlShift}},
       "la Gare", "Rue de |"},
      {"Ctrl+Left moves to the word's start", {{vbKeyEnd, 0}, {vbKeyLeft, kCtrl}}, "",
       "Rue de la |Gare"},
      {"Ctrl+Shift+Left selects back by word",
       {{vbKeyRight, kCtrl}, {vbKeyRight, kCtrl}, {vbKeyLeft, kCtrlShift}}, "de ", "Rue |la Gare"},
  };
  // clang-format on
  const std::vector<std::pair<Control*, std::function<std::string()>>> boxes = {
      {&box_, [&] { return box_.Text(); }}, {&combo, [&] { return combo.Text(); }}};
  for (const auto& [control, text] : boxes) {
    for (const Case& c : cases) {
      SCOPED_TRACE(control->Name() + ": " + c.what);
      control->SetFocus();
      box_.SetText("Rue de la Gare");
      combo.SetText("Rue de la Gare");
      loop_.Clipboard().SetText(Selection::kClipboard, "");
      PostKey(form_, vbKeyHome);
      // In the row "selects to the end", two Ctrl+Right reach 7, the start of "la". Two
      // Ctrl+Shift+Right then stretch to 10 and then 14, the end, so "la Gare" is cut.
      for (const auto& [key, shift] : c.keys) PostKey(form_, key, shift);
      PostKey(form_, 'X', vbCtrlMask);
      PostText(form_, "|");
      loop_.DoEvents();
      // The clipboard was emptied, and value_or turns an empty one into "", which rows that cut
      // nothing expect.
      EXPECT_EQ(Clipboard().value_or(""), c.cut);
      EXPECT_EQ(text(), c.text);
    }
  }
}

// The box's pixels are cut out of a form snapshot and compared as RGBA, with "Mon" selected.
TEST_F(EditControlTest, OnlyTheBoxWithTheKeyboardShowsItsCaretAndSelection) {
  box_.SetText("Montreal");
  box_.SetSelLength(3);
  const draw::Rect place = box_.PixelBounds();
  const auto box_picture = [&] {
    const draw::Surface form = form_.Snapshot();
    draw::Surface picture(place.Width(), place.Height());
    picture.CopyFrom(form, place.left, place.top);
    return picture.Rgba();
  };
  // FocusOn(nullptr) leaves no control focused, giving the picture with no caret or selection.
  form_.FocusOn(nullptr);
  const auto unfocused = box_picture();
  box_.SetFocus();
  const auto focused = box_picture();
  ASSERT_NE(focused, unfocused);

  Form other("frmOther", loop_);
  other.Add<TextBox>("txtOther");
  // The box keeps its form's focus but loses the keyboard, and paints as if unfocused.
  other.Show();  // another form takes the keyboard
  EXPECT_TRUE(box_.HasFocus());
  EXPECT_FALSE(box_.HasKeyboard());
  EXPECT_TRUE(other.Get<TextBox>("txtOther").HasKeyboard());
  EXPECT_EQ(box_picture(), unfocused);

  draw::Surface window(form_.PixelWidth(), form_.PixelHeight());
  // Painting the whole form first resets its changed area. After Activate, that area must cover
  // the whole box, which is repainted with its caret.
  form_.Invalidate();
  form_.PaintChanges(window);
  loop_.Activate(form_);
  EXPECT_EQ(draw::Intersect(form_.ChangedArea(), place), place) << "the caret shows again";
  EXPECT_TRUE(box_.HasKeyboard());
  EXPECT_EQ(box_picture(), focused);
}

// Each typed character and the paste raise one Change. The text "Beta" picks that item, and Up
// moves to the item before it.
TEST_F(EditControlTest, ADropDownCombosEditPartEditsAndPastes) {
  auto& combo = form_.Add<ComboBox>("cboEdit", -1, vbComboDropdown);
  combo.Move(10, 40, 120, 21);
  combo.AddItem("Alpha");
  combo.AddItem("Beta");
  combo.SetFocus();
  std::vector<std::string> changes;
  combo.on_change = [&] { changes.push_back(combo.Text()); };
  loop_.Clipboard().SetText(Selection::kClipboard, "ta");
  PostText(form_, "Be");
  PostKey(form_, 'V', vbCtrlMask);
  loop_.DoEvents();
  EXPECT_EQ(combo.Text(), "Beta");
  EXPECT_EQ(changes, (std::vector<std::string>{"B", "Be", "Beta"}));
  EXPECT_EQ(combo.ListIndex(), 1) << "the item of that text";
  PostKey(form_, vbKeyUp);
  loop_.DoEvents();
  EXPECT_EQ(combo.Text(), "Alpha") << "Up moves the selection";
  PostKey(form_, vbKeyEnd, vbShiftMask);
  PostKey(form_, 'X', vbCtrlMask);
  loop_.DoEvents();
  // Shift+End has selected all of "Alpha". The cut empties the text, no item matches, and
  // ListIndex becomes -1.
  EXPECT_EQ(combo.Text(), "") << "the whole text was selected";
  EXPECT_EQ(Clipboard(), "Alpha");
  EXPECT_EQ(combo.ListIndex(), -1);

  // Added without a style, this combo takes neither typing nor a paste.
  auto& list = form_.Add<ComboBox>("cboList");
  list.Move(10, 70, 120, 21);
  list.AddItem("Alpha");
  list.SetFocus();
  PostText(form_, "x");
  PostKey(form_, 'V', vbCtrlMask);
  loop_.DoEvents();
  EXPECT_EQ(list.Text(), "") << "a drop-down list has no edit part";
}

}  // namespace
}  // namespace platform::ui
