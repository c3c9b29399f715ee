/*
 * Table-driven tests of the key notation. Single characters are checked against the key that
 * carries them, and notation strings against the strokes they parse to. Malformed strings are
 * checked against run-time error 5, and strokes against the messages they produce. Each row is
 * checked on its own, with its input streamed into the failure message.
 */
#include "platform/ui/input/keys.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/input/input.h"
#include "support/runtime_errors.h"

namespace platform::ui {
namespace {

using testing_support::ErrorOf;

// Short names for the shift flags, so that each table row fits on one line.
constexpr std::int16_t kShift = vbShiftMask;
constexpr std::int16_t kCtrl = vbCtrlMask;
constexpr std::int16_t kAlt = vbAltMask;

// The last two rows cover a control byte that is its own key (CR, 13) and a byte that no US key
// carries (0xE9), which keeps its character with key code 0.
TEST(KeysTest, CharactersTypeWithTheKeyThatCarriesThem) {
  const struct {
    char character;
    KeyStroke stroke;
  } cases[] = {
      {'a', {'A', 0, 'a'}},      {'Z', {'Z', kShift, 'Z'}}, {'7', {'7', 0, '7'}},
      {' ', {32, 0, 32}},        {'.', {190, 0, '.'}},      {'-', {189, 0, '-'}},
      {'$', {'4', kShift, '$'}}, {'(', {'9', kShift, '('}}, {'"', {222, kShift, '"'}},
      {'\r', {13, 0, 13}},       {'\xE9', {0, 0, 0xE9}},
  };
  for (const auto& c : cases) EXPECT_EQ(KeyStrokeFor(c.character), c.stroke) << c.character;
}

// "%S" and "%s" show Alt suppressing the character while a capital still adds Shift. "{}}" and
// "{{}" show the notation's own braces typed literally.
TEST(KeysTest, ReadsTheNotationOfSendKeys) {
  const struct {
    const char* keys;
    std::vector<KeyStroke> strokes;
  } cases[] = {
      {"{Tab}", {{vbKeyTab, 0, vbKeyTab}}},
      {"+{TAB}", {{vbKeyTab, kShift, vbKeyTab}}},
      {"%S", {{'S', kShift | kAlt, 0}}},
      {"%s", {{'S', kAlt, 0}}},
      {"^{End}", {{vbKeyEnd, kCtrl, 0}}},
      {"%{Down}~", {{vbKeyDown, kAlt, 0}, {vbKeyReturn, 0, vbKeyReturn}}},
      {"{enter}{Esc}", {{vbKeyReturn, 0, vbKeyReturn}, {vbKeyEscape, 0, vbKeyEscape}}},
      {"{Down 3}", {{vbKeyDown, 0, 0}, {vbKeyDown, 0, 0}, {vbKeyDown, 0, 0}}},
      {"{F4}{PgDn}", {{vbKeyF4, 0, 0}, {vbKeyPageDown, 0, 0}}},
      {"+(ab)c", {{'A', kShift, 'A'}, {'B', kShift, 'B'}, {'C', 0, 'c'}}},
      {"{+}{}}{{}", {{187, kShift, '+'}, {221, kShift, '}'}, {219, kShift, '{'}}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseKeys(c.keys), c.strokes) << c.keys;
}

TEST(KeysTest, RefusesWhatTheNotationDoesNotAllow) {
  // "{}" fails as an unclosed brace, because the search for '}' starts two bytes after the '{'.
  for (const char* keys : {"{Nowhere}", "{Tab", "(ab", "ab)", "+", "{Down x}", "{}"}) {
    EXPECT_EQ(ErrorOf([&] { ParseKeys(keys); }), 5) << keys;
  }
}

// One input message as a keystroke makes it: its kind and the fields that kind uses.
struct KeyMessage {
  // Only the fields a key message uses are compared, so x, y, button, clicks and wheel are left
  // out.
  InputMessage::Kind kind;
  std::int16_t key;
  std::int16_t shift;
  char32_t character;

  bool operator==(const KeyMessage&) const = default;
  // Printing lets a failing comparison show the kind, key, shift and the code point in hex.
  friend std::ostream& operator<<(std::ostream& out, const KeyMessage& m) {
    return out << "{kind " << static_cast<int>(m.kind) << ", key " << m.key << ", shift " << m.shift
               << ", U+" << std::hex << static_cast<std::uint32_t>(m.character) << std::dec << "}";
  }
};

TEST(KeysTest, AKeystrokeIsItsKeyDownTheCharacterItTypesAndItsKeyUp) {
  constexpr auto kDown = InputMessage::Kind::kKeyDown;
  constexpr auto kChar = InputMessage::Kind::kChar;
  constexpr auto kUp = InputMessage::Kind::kKeyUp;
  const struct {
    KeyStroke stroke;
    std::vector<KeyMessage> messages;
  } cases[] = {
      {{'A', kShift, 'A'},
       {{kDown, 'A', kShift, 0}, {kChar, 0, kShift, U'A'}, {kUp, 'A', kShift, 0}}},
      {{vbKeyDown, kAlt, 0}, {{kDown, vbKeyDown, kAlt, 0}, {kUp, vbKeyDown, kAlt, 0}}},
      // ANSI bytes arrive as their code points: 0xE9 is é, 0x80 the euro sign.
      {{0, 0, 0xE9}, {{kDown, 0, 0, 0}, {kChar, 0, 0, U'\u00E9'}, {kUp, 0, 0, 0}}},
      {{0, 0, 0x80}, {{kDown, 0, 0, 0}, {kChar, 0, 0, U'\u20AC'}, {kUp, 0, 0, 0}}},
  };
  for (const auto& c : cases) {
    std::vector<KeyMessage> messages;
    for (const InputMessage& m : MessagesOf(c.stroke)) {
      messages.push_back({m.kind, m.key, m.shift, m.character});
    }
    EXPECT_EQ(messages, c.messages) << "key code " << c.stroke.key_code;
  }
}

}  // namespace
}  // namespace platform::ui
