/*
 * Checks EditBuffer on its own, mostly through tables of cases. Play turns a short step notation
 * into calls on the buffer. Each table row builds a fresh buffer, configures it, plays its steps,
 * and compares the text and the selection. The other tests check what the edits return, and that
 * SetText and SetSelectedText leave nothing to undo and pass the length limit. They also check the
 * UTF-8 with line feeds that CopyText yields, the word positions that caret moves and double
 * clicks use, and how a UTF-8 buffer replaces invalid bytes.
 */
#include "platform/ui/parts/edit_buffer.h"

#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

namespace platform::ui {
namespace {

using text::Coding;

// One step of the user's, in a short notation: "type TEXT" (UTF-8, a character at a time),
// "back", "del", "cut", "paste TEXT", "undo", "caret N", "extend N" (the caret moves to N
// stretching the selection), "select A C".
void Play(EditBuffer& buffer, std::string_view step) {
  // The verb runs up to the first blank. With no blank, find gives npos and substr(0, npos) takes
  // the whole step, as for "undo" or "back".
  const std::size_t blank = step.find(' ');
  const std::string_view verb = step.substr(0, blank);
  // Everything after the first blank is the argument, further blanks included, so "paste Zo x"
  // pastes "Zo x". A step with no blank gets an empty argument.
  const std::string_view rest = blank == std::string_view::npos ? "" : step.substr(blank + 1);
  // from_chars reads leading decimal digits and leaves n at 0 when there are none, so a missing
  // number becomes position 0.
  const auto number = [](std::string_view digits) {
    std::size_t n = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), n);
    return n;
  };
  if (verb == "type") {
    // The index is advanced by NextCharacter, not by the loop header, so each pass hands Type one
    // whole character: the three bytes "\xE6\x97\xA5" make one call. Steps are always read as
    // UTF-8, whatever the buffer's coding, and the ANSI rows expect a character the buffer lacks
    // to come out as '?'.
    for (std::size_t at = 0; at < rest.size();) {
      buffer.Type(text::NextCharacter(Coding::kUtf8, rest, at));
    }
  } else if (verb == "back") {
    buffer.DeleteBackward();
  } else if (verb == "del") {
    buffer.DeleteForward();
  } else if (verb == "cut") {
    buffer.Cut();
  } else if (verb == "paste") {
    // The argument goes to Paste as it stands, line breaks included, so rows can check how
    // one-line and multi-line buffers take "\n", "\r\n" and "\r".
    buffer.Paste(rest);
  } else if (verb == "undo") {
    buffer.Undo();
  } else if (verb == "caret" || verb == "extend") {
    // "caret" collapses the selection at N. "extend" passes true and keeps the other end, so
    // "caret 3" then "extend 1" selects [1, 3) with the caret at its start.
    buffer.MoveCaret(number(rest), verb == "extend");
  } else if (verb == "select") {
    const std::size_t space = rest.find(' ');
    // The first number is passed first: "select 1 4" on "hello" selects "ell", and the rows expect
    // SelectionStart 1 and SelectionEnd 4.
    buffer.Select(number(rest.substr(0, space)), number(rest.substr(space + 1)));
  } else {
    // FAIL() returns from Play only, so the row's remaining steps and checks still run and the
    // failure is reported.
    FAIL() << "no such step: " << step;
  }
}

// Fields after selection_end default to an ANSI, one-line, writable buffer with max_length 0,
// which in these rows never stops typing.
TEST(EditBufferTest, TheUsersEditsAndUndo) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> steps;
    std::string expected;
    std::size_t selection_start;
    std::size_t selection_end;
    Coding coding = Coding::kAnsi;
    int max_length = 0;
    bool multi_line = false;
    bool read_only = false;
  };
  // clang-format off
  const Case cases[] = {
      {"typing", "", {"type abc"}, "abc", 3, 3},
      {"typing replaces the selection", "hello", {"select 1 4", "type a"}, "hao", 2, 2},
      {"typing over a leftward selection", "abc", {"caret 3", "extend 1", "type x"}, "ax", 2, 2},
      {"Backspace at the start", "ab", {"back"}, "ab", 0, 0},
      {"Backspace", "abc", {"caret 2", "back"}, "ac", 1, 1},
      {"Delete", "abc", {"caret 1", "del"}, "ac", 1, 1},
      {"Delete at the end", "ab", {"caret 2", "del"}, "ab", 2, 2},
      {"Backspace takes CR LF as one", "a\r\nb", {"caret 3", "back"}, "ab", 1, 1,
       Coding::kAnsi, 0, true},
      {"Delete takes CR LF as one", "a\r\nb", {"caret 1", "del"}, "ab", 1, 1,
       Coding::kAnsi, 0, true},
      {"Enter breaks a multi-line text", "ab", {"caret 1", "type \r"}, "a\r\nb", 3, 3,
       Coding::kAnsi, 0, true},
      {"Enter types nothing on one line", "ab", {"caret 1", "type \r"}, "ab", 1, 1},
      {"Backspace takes a UTF-8 character whole", "\xE6\x97\xA5\xE6\x9C\xAC",
       {"caret 6", "back"}, "\xE6\x97\xA5", 3, 3, Coding::kUtf8},
      {"ANSI types ? for a character it lacks", "", {"type \xE6\x97\xA5\xC3\xA9"}, "?\xE9", 2, 2},
      {"UTF-8 types any character", "", {"type \xE6\x97\xA5\xC3\xA9"}, "\xE6\x97\xA5\xC3\xA9",
       5, 5, Coding::kUtf8},
      {"the limit stops typing", "ab", {"caret 2", "type cde"}, "abc", 3, 3, Coding::kAnsi, 3},
      {"the limit counts UTF-8 characters", "",
       {"type \xE6\x97\xA5\xE6\x9C\xAC\xE6\x9D\xB1"}, "\xE6\x97\xA5\xE6\x9C\xAC", 6, 6,
       Coding::kUtf8, 2},
      {"a paste is cut to the limit, the selection's room counted", "hello",
       {"select 0 2", "paste WXYZ"}, "WXllo", 2, 2, Coding::kAnsi, 5},
      {"one line pastes the first line", "", {"paste one\ntwo"}, "one", 3, 3},
      {"a multi-line paste breaks lines with CR LF", "", {"paste a\nb\r\nc\rd"},
       "a\r\nb\r\nc\r\nd", 10, 10, Coding::kAnsi, 0, true},
      {"an ANSI paste marks what the code page lacks", "",
       {"paste Zo\xC3\xAB \xE6\x9D\xB1\xE4\xBA\xAC"}, "Zo\xEB ??", 6, 6},
      {"a read-only text never changes", "abc",
       {"caret 1", "type x", "back", "del", "paste y", "select 0 3", "cut", "undo"}, "abc", 0, 3,
       Coding::kAnsi, 0, false, true},
      {"undo takes back a run of typing", "", {"type abc", "undo"}, "", 0, 0},
      {"undo again takes back the undo", "", {"type abc", "undo", "undo"}, "abc", 0, 3},
      {"undo takes back a run of Backspace", "abcd", {"caret 4", "back", "back", "undo"},
       "abcd", 2, 4},
      {"undo takes back a run of Delete", "abcd", {"caret 0", "del", "del", "undo"},
       "abcd", 0, 2},
      {"undo puts back what typing replaced", "hello", {"select 1 4", "type a", "type b", "undo"},
       "hello", 1, 4},
      {"undo takes back a paste", "ab", {"caret 1", "paste XY", "undo"}, "ab", 1, 1},
      {"undo takes back a cut", "abcd", {"select 1 3", "cut", "undo"}, "abcd", 1, 3},
      {"typing elsewhere starts a new edit", "xyz", {"caret 3", "type a", "caret 1", "type b",
       "undo"}, "xyza", 1, 1},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Trace of the row "a paste is cut to the limit, the selection's room counted": "hello" has
    // limit 5, and selecting [0, 2) frees two characters. So only "WX" of "WXYZ" goes in, giving
    // "WXllo" with the caret at 2.
    EditBuffer buffer(c.coding);
    // Multi-line is set before the text, so rows holding "\r\n" load it under the line mode they
    // test.
    buffer.SetMultiLine(c.multi_line);
    buffer.SetText(c.text);
    buffer.SetMaxLength(c.max_length);
    // Read-only comes last, after the text is loaded, so only the steps meet it.
    buffer.SetReadOnly(c.read_only);
    for (const std::string& step : c.steps) Play(buffer, step);
    // Streaming c.what names the row in a failure, since one TEST runs every row.
    EXPECT_EQ(buffer.Text(), c.expected) << c.what;
    EXPECT_EQ(buffer.SelectionStart(), c.selection_start) << c.what;
    // Undo rows expect the restored text to be selected: "abcd" with two Backspaces from 4,
    // undone, gives back "cd" as [2, 4).
    EXPECT_EQ(buffer.SelectionEnd(), c.selection_end) << c.what;
  }
}

// Each edit returns true only when the text changed. The caret starts at 0, so Backspace does
// nothing, and 'x' makes "xab", which undo turns back into "ab". With limit 2 and the caret after
// both characters, typing is refused.
TEST(EditBufferTest, EditsAnswerWhetherTheTextChanged) {
  EditBuffer buffer;
  EXPECT_TRUE(buffer.SetText("ab"));
  EXPECT_FALSE(buffer.SetText("ab"));
  EXPECT_FALSE(buffer.DeleteBackward()) << "at the start";
  EXPECT_TRUE(buffer.Type(U'x'));
  EXPECT_FALSE(buffer.Cut()) << "nothing selected";
  EXPECT_FALSE(buffer.Paste("")) << "an empty clipboard";
  EXPECT_TRUE(buffer.Undo());
  buffer.SetMaxLength(2);
  buffer.MoveCaret(2, false);
  EXPECT_FALSE(buffer.Type(U'y')) << "the limit is reached";
}

// SetText drops the undo kept for the typed 'a'. Then 'b' at caret 0 makes "bhello", Select(1, 3)
// covers "he", and SetSelectedText puts "XYZ" in its place although the limit is 1. The result has
// 7 characters, the caret sits at 1 + 3 = 4, and there is still nothing to undo.
TEST(EditBufferTest, TheProgramsChangesLeaveNothingToUndo) {
  EditBuffer buffer;
  buffer.Type(U'a');
  ASSERT_TRUE(buffer.CanUndo());
  buffer.SetText("hello");
  EXPECT_FALSE(buffer.CanUndo());
  buffer.Type(U'b');
  buffer.Select(1, 3);
  buffer.SetMaxLength(1);
  EXPECT_TRUE(buffer.SetSelectedText("XYZ")) << "beyond the user's limit";
  EXPECT_EQ(buffer.Text(), "bXYZllo");
  EXPECT_EQ(buffer.Caret(), 4u);
  EXPECT_FALSE(buffer.CanUndo());
}

TEST(EditBufferTest, TheClipboardGetsUtf8WithLineFeeds) {
  EditBuffer ansi;
  ansi.SetMultiLine(true);
  ansi.SetText("Zo\xEB\r\n\x80 1");
  // 9 reaches past the 8 bytes, and the whole text is copied: CR LF becomes one LF, and each byte
  // above 0x7F becomes a multi-byte UTF-8 sequence.
  ansi.Select(0, 9);
  EXPECT_EQ(ansi.CopyText(), "Zo\xC3\xAB\n\xE2\x82\xAC 1");
  ansi.Select(1, 3);
  EXPECT_EQ(ansi.CopyText(), "o\xC3\xAB");

  EditBuffer unicode(Coding::kUtf8);
  unicode.SetText("\xE6\x9D\xB1\xE4\xBA\xAC");
  // The text is two three-byte characters. 4 falls inside the second, so the end snaps back to 3
  // and only the first is copied.
  unicode.Select(0, 4);
  EXPECT_EQ(unicode.SelectionEnd(), 3u) << "a position inside a character goes to its start";
  EXPECT_EQ(unicode.CopyText(), "\xE6\x9D\xB1");
}

TEST(EditBufferTest, WordMovesStopAtWordStartsAndLineEnds) {
  struct Case {
    const char* what;
    Coding coding;
    std::string text;
    std::size_t at;
    std::size_t next;
    std::size_t previous;
  };
  // Positions counted by hand.
  const Case cases[] = {
      {"from a word's start", Coding::kAnsi, "one two  three", 4, 9, 0},
      {"from inside a word", Coding::kAnsi, "one two  three", 5, 9, 4},
      {"from a blank", Coding::kAnsi, "one two  three", 3, 4, 0},
      {"from after the blanks", Coding::kAnsi, "one two  three", 9, 14, 4},
      {"from the start", Coding::kAnsi, "one two  three", 0, 4, 0},
      {"from the end", Coding::kAnsi, "one two  three", 14, 14, 9},
      {"over a tab", Coding::kAnsi, "a\tb", 0, 2, 0},
      {"to the line's end", Coding::kAnsi, "ab\r\n  cd", 0, 2, 0},
      {"over the line break and the indent", Coding::kAnsi, "ab\r\n  cd", 2, 6, 0},
      {"back to the line's start", Coding::kAnsi, "ab\r\n  cd", 6, 8, 4},
      {"back over the line break", Coding::kAnsi, "ab\r\n  cd", 4, 6, 2},
      {"accented letters belong to the word", Coding::kAnsi,
       "Montr\xE9"
       "al Qu\xE9"
       "bec",
       1, 9, 0},
      {"Unicode words", Coding::kUtf8, "Zo\xC3\xAB \xE6\x9D\xB1\xE4\xBA\xAC x", 5, 12, 0},
      {"back over a Unicode word", Coding::kUtf8, "Zo\xC3\xAB \xE6\x9D\xB1\xE4\xBA\xAC x", 12, 13,
       5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditBuffer buffer(c.coding);
    buffer.SetMultiLine(true);
    buffer.SetText(c.text);
    // Worked cases: in "one two  three", from 5 the next start skips "wo" and both blanks to 9,
    // and the previous one is 4. In "ab\r\n  cd", from 0 the next start stops at 2, the line's
    // end; from 2 it crosses CR LF and the indent to 6.
    EXPECT_EQ(buffer.NextWordStart(c.at), c.next);
    // In the UTF-8 rows, "Zo" plus a two-byte letter is 4 bytes, so the six-byte word starts at 5
    // and "x" at 12. From 12 the next start is the text's end, 13.
    EXPECT_EQ(buffer.PreviousWordStart(c.at), c.previous);
  }
}

TEST(EditBufferTest, ADoubleClickSelectsTheWordWithItsBlanksAsCtrlRightPassesThem) {
  struct Case {
    const char* what;
    Coding coding;
    std::string text;
    std::size_t at;  // the character under the pointer
    std::string selected;
  };
  const Case cases[] = {
      {"a word's first letter", Coding::kAnsi, "one two  three", 4, "two  "},
      {"inside a word", Coding::kAnsi, "one two  three", 5, "two  "},
      {"the text's first word", Coding::kAnsi, "one two  three", 0, "one "},
      {"the last word", Coding::kAnsi, "one two  three", 12, "three"},
      {"blanks: the word before them", Coding::kAnsi, "one two  three", 8, "two  "},
      {"blanks that start the text", Coding::kAnsi, "  one", 0, "  "},
      {"past the end: the last word", Coding::kAnsi, "one two", 7, "two"},
      {"a tab is a blank", Coding::kAnsi, "a\tb", 0, "a\t"},
      {"past a line's end: its last word", Coding::kAnsi, "ab cd\r\nef", 5, "cd"},
      {"an indented line's blanks", Coding::kAnsi, "ab\r\n  cd", 4, "  "},
      {"a word after a line break", Coding::kAnsi, "ab\r\n  cd", 7, "cd"},
      {"an empty line: nothing", Coding::kAnsi, "ab\r\n\r\ncd", 4, ""},
      {"accented letters belong to the word", Coding::kAnsi,
       "Montr\xE9"
       "al Qu\xE9"
       "bec",
       5,
       "Montr\xE9"
       "al "},
      {"a Unicode word", Coding::kUtf8, "Zo\xC3\xAB \xE6\x9D\xB1\xE4\xBA\xAC x", 8,
       "\xE6\x9D\xB1\xE4\xBA\xAC "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditBuffer buffer(c.coding);
    buffer.SetMultiLine(true);
    buffer.SetText(c.text);
    // WordAround gives a half-open byte span: the word and the blanks after it, or, for blanks,
    // the word before them. At 5 in "ab cd\r\nef", on the CR, it gives "cd" without the line
    // break; on an empty line it gives an empty span.
    const EditBuffer::Span word = buffer.WordAround(c.at);
    EXPECT_EQ(c.text.substr(word.start, word.end - word.start), c.selected);
    // The Ctrl+Right check is skipped for an empty span, such as the empty line's, which has no
    // word to pass.
    if (word.start < word.end) {
      EXPECT_EQ(buffer.NextWordStart(word.start), word.end) << "as far as Ctrl+Right goes";
    }
  }
}

TEST(EditBufferTest, AUnicodeBufferKeepsItsTextValid) {
  EditBuffer buffer(Coding::kUtf8);
  // "a\xC3" ends inside a two-byte sequence, so "a" is kept and the broken byte becomes a
  // three-byte replacement sequence. The pasted "\xFF" is replaced the same way, and switching to
  // ANSI turns each replacement into '?'.
  buffer.SetText("a\xC3");
  EXPECT_EQ(buffer.Text(), "a\xEF\xBF\xBD");
  buffer.MoveCaret(4, false);
  buffer.Paste("\xFF!");
  EXPECT_EQ(buffer.Text(), "a\xEF\xBF\xBD\xEF\xBF\xBD!");
  buffer.SetCoding(Coding::kAnsi);
  EXPECT_EQ(buffer.Text(),
            "a?"
            "?!");
}

}  // namespace
}  // namespace platform::ui
