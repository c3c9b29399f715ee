/*
 * Turns SendKeys notation into keystrokes and keystrokes into input messages. ParseKeys runs a
 * one-use KeysParser whose cursor walks the text once. Sequence reads modifiers and keys and
 * recurses into each parenthesised group, Braces reads a braced name or character, and Add applies
 * the held modifiers and appends the strokes. Single characters go through KeyStrokeFor and its
 * tables, and braced names through KeyNamed. Each malformed text ends in Refuse.
 */
#include "platform/ui/input/keys.h"

#include <cctype>
#include <charconv>
#include <optional>
#include <string>

#include "platform/text/ansi.h"
#include "platform/text/runtime_error.h"
#include "platform/text/strings.h"
#include "platform/ui/input/input.h"

namespace platform::ui {
namespace {

// The punctuation keys of a US keyboard: key code, the character alone, with Shift.
struct PunctuationKey {
  std::int16_t key_code;
  char plain;
  char shifted;
};

// Each entry carries both characters of one key; KeyStrokeFor tries plain before shifted for each
// key, so '+' finds key 187 with Shift.
constexpr PunctuationKey kPunctuation[] = {
    {186, ';', ':'},  {187, '=', '+'}, {188, ',', '<'},  {189, '-', '_'},
    {190, '.', '>'},  {191, '/', '?'}, {192, '`', '~'},  {219, '[', '{'},
    {220, '\\', '|'}, {221, ']', '}'}, {222, '\'', '"'},
};

// The characters above the digit keys, "!" over 1 to ")" over 0.
constexpr std::string_view kShiftedDigits = ")!@#$%^&*(";

// A braced name with its key code and the character it types, 0 for a key that types none; several
// names may share one key, as BACKSPACE, BS and BKSP do.
struct NamedKey {
  std::string_view name;
  std::int16_t key_code;
  std::int16_t character;
};

constexpr NamedKey kNamedKeys[] = {
    {"BACKSPACE", vbKeyBack, vbKeyBack},
    {"BS", vbKeyBack, vbKeyBack},
    {"BKSP", vbKeyBack, vbKeyBack},
    {"DELETE", vbKeyDelete, 0},
    {"DEL", vbKeyDelete, 0},
    {"DOWN", vbKeyDown, 0},
    {"END", vbKeyEnd, 0},
    {"ENTER", vbKeyReturn, vbKeyReturn},
    {"ESC", vbKeyEscape, vbKeyEscape},
    {"HOME", vbKeyHome, 0},
    {"INSERT", vbKeyInsert, 0},
    {"INS", vbKeyInsert, 0},
    {"LEFT", vbKeyLeft, 0},
    {"PGDN", vbKeyPageDown, 0},
    {"PGUP", vbKeyPageUp, 0},
    {"RIGHT", vbKeyRight, 0},
    {"TAB", vbKeyTab, vbKeyTab},
    {"UP", vbKeyUp, 0},
};

// Every parse failure comes through here, so each is the same invalid-call run-time error (5 in
// the tests), with the whole key text and the reason in its message.
[[noreturn]] void Refuse(std::string_view keys, std::string_view why) {
  throw text::RuntimeError(text::kInvalidCall, "Invalid procedure call: the keys \"" +
                                                   std::string(keys) + "\" " + std::string(why));
}

// A key by its name in braces, or nullopt.
std::optional<KeyStroke> KeyNamed(std::string_view name) {
  for (const NamedKey& key : kNamedKeys) {
    if (text::EqualsIgnoringCase(name, key.name)) return KeyStroke{key.key_code, 0, key.character};
  }
  // A name not in the table may be a function key: 'F' or 'f' followed by a decimal number from 1
  // to 12 and nothing else. "F4" gives vbKeyF1 + 3 = 115, while "F", "F0", "F13" and "F4x" name no
  // key.
  if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
    int number = 0;
    const auto [end, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), number);
    if (ec == std::errc() && end == name.data() + name.size() && number >= 1 &&
        number <= vbKeyF12 - vbKeyF1 + 1) {
      return KeyStroke{static_cast<std::int16_t>(vbKeyF1 + number - 1), 0, 0};
    }
  }
  return std::nullopt;
}

class KeysParser {
 public:
  explicit KeysParser(std::string_view keys) : keys_(keys) {}

  std::vector<KeyStroke> Run() {
    Sequence(0, false);
    return strokes_;
  }

 private:
  // Keys up to the end, or up to the ")" that closes a group.
  void Sequence(std::int16_t held, bool in_group) {
    // Modifiers read but not yet applied; they go only to the next key or group, and one still
    // pending at a ')' or at the end is refused, as in "+" alone.
    std::int16_t pending = 0;
    while (at_ < keys_.size()) {
      const char c = keys_[at_];
      if (c == '+' || c == '^' || c == '%') {
        pending |= c == '+' ? vbShiftMask : c == '^' ? vbCtrlMask : vbAltMask;
        ++at_;
        continue;
      }
      if (c == ')') {
        if (!in_group) Refuse(keys_, "close a group that was not opened");
        if (pending != 0) Refuse(keys_, "hold a key with no key after it");
        ++at_;
        return;
      }
      // A key or group gets the enclosing group's held modifiers plus its own, so in "+(^a)" the
      // 'a' gets Shift | Ctrl.
      const std::int16_t shift = static_cast<std::int16_t>(held | pending);
      pending = 0;
      if (c == '(') {
        ++at_;
        // at_ is shared with the recursive call, so reading resumes right after the group's ')'.
        Sequence(shift, true);
      } else if (c == '{') {
        Braces(shift);
      } else {
        ++at_;
        Add(c == '~' ? KeyStroke{vbKeyReturn, 0, vbKeyReturn} : KeyStrokeFor(c), shift, 1);
      }
    }
    // Reaching the end inside a recursive call means a '(' was never closed, as in "(ab".
    if (in_group) Refuse(keys_, "leave a group open");
    if (pending != 0) Refuse(keys_, "hold a key with no key after it");
  }

  // "{NAME}", "{NAME COUNT}", or one character of the notation: "{+}", "{}}".
  void Braces(std::int16_t shift) {
    const std::size_t open = at_;
    // "}" itself is written "{}}": the search for the closing brace starts after it.
    const std::size_t close = keys_.find('}', open + 2);
    // "{}" at the end of the text also fails here, because the search starts past the last byte
    // and finds nothing.
    if (close == std::string_view::npos) Refuse(keys_, "leave a brace open");
    at_ = close + 1;
    std::string_view inside = keys_.substr(open + 1, close - open - 1);
    // A single character is taken literally, so "{+}" types '+' as key 187 with Shift instead of
    // holding Shift.
    if (inside.size() == 1) {
      Add(KeyStrokeFor(inside.front()), shift, 1);
      return;
    }
    // The text after the first blank must be all digits. A count of 0 is accepted and adds no
    // stroke, while "{Down x}" and "{Down }" are refused.
    int count = 1;
    if (const std::size_t blank = inside.find(' '); blank != std::string_view::npos) {
      const std::string_view digits = inside.substr(blank + 1);
      const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
      if (ec != std::errc() || end != digits.data() + digits.size() || count < 0) {
        Refuse(keys_, "repeat a key by \"" + std::string(digits) + "\", which is no count");
      }
      inside = inside.substr(0, blank);
    }
    const std::optional<KeyStroke> key = KeyNamed(inside);
    if (!key) Refuse(keys_, "name no key \"" + std::string(inside) + "\"");
    Add(*key, shift, count);
  }

  // The stroke with more shift keys held: Ctrl or Alt type nothing, Shift types capitals.
  void Add(KeyStroke stroke, std::int16_t shift, int count) {
    // The modifiers are added to the stroke's own Shift. So "%S" gives Shift | Alt and no
    // character, and "+a" types 'A'.
    stroke.shift |= shift;
    if ((stroke.shift & (vbCtrlMask | vbAltMask)) != 0) {
      stroke.character = 0;
    } else if ((stroke.shift & vbShiftMask) != 0 && stroke.character >= 'a' &&
               stroke.character <= 'z') {
      stroke.character = static_cast<std::int16_t>(stroke.character - 'a' + 'A');
    }
    strokes_.insert(strokes_.end(), static_cast<std::size_t>(count), stroke);
  }

  std::string_view keys_;
  std::size_t at_ = 0;
  std::vector<KeyStroke> strokes_;
};

}  // namespace

// Letters map to their upper-case code, with Shift only for capitals. A character above a digit
// maps to that digit's key with Shift; '$' sits at index 4, so it gives key '4'. A byte found
// nowhere, such as 0xE9, still types itself but has key code 0.
KeyStroke KeyStrokeFor(char character) {
  const auto byte = static_cast<unsigned char>(character);
  const auto typed = static_cast<std::int16_t>(byte);
  if (std::islower(byte)) return {static_cast<std::int16_t>(std::toupper(byte)), 0, typed};
  if (std::isupper(byte)) return {typed, vbShiftMask, typed};
  if (std::isdigit(byte) || byte == ' ') return {typed, 0, typed};
  if (const auto digit = kShiftedDigits.find(character); digit != std::string_view::npos) {
    return {static_cast<std::int16_t>('0' + digit), vbShiftMask, typed};
  }
  for (const PunctuationKey& key : kPunctuation) {
    if (key.plain == character) return {key.key_code, 0, typed};
    if (key.shifted == character) return {key.key_code, vbShiftMask, typed};
  }
  // Backspace, Tab, Enter and Escape are their own key codes; other bytes have no key.
  const bool own_key =
      byte == vbKeyBack || byte == vbKeyTab || byte == vbKeyReturn || byte == vbKeyEscape;
  return {own_key ? typed : std::int16_t{0}, 0, typed};
}

std::vector<KeyStroke> ParseKeys(std::string_view keys) { return KeysParser(keys).Run(); }

std::vector<InputMessage> MessagesOf(const KeyStroke& stroke) {
  using Kind = InputMessage::Kind;
  // Each message carries the stroke's shift. The character message turns the ANSI byte back into
  // its code point, so 0x80 arrives as U+20AC.
  std::vector<InputMessage> messages{
      {.kind = Kind::kKeyDown, .shift = stroke.shift, .key = stroke.key_code}};
  if (stroke.character != 0) {
    const char typed = static_cast<char>(stroke.character);
    messages.push_back(
        {.kind = Kind::kChar, .shift = stroke.shift, .character = text::CodePointOfAnsi(typed)});
  }
  messages.push_back({.kind = Kind::kKeyUp, .shift = stroke.shift, .key = stroke.key_code});
  return messages;
}

}  // namespace platform::ui
