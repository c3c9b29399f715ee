#include "platform/ui/input/keys.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/input/input.h"
#include "support/runtime_errors.h"

namespace platform::ui {
namespace {

using testing_support::ErrorOf;

constexpr std::int16_t kShift = vbShiftMask;
constexpr std::int16_t kCtrl = vbCtrlMask;
constexpr std::int16_t kAlt = vbAltMask;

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
  for (const char* keys : {"{Nowhere}", "{Tab", "(ab", "ab)", "+", "{Down x}", "{}"}) {
    EXPECT_EQ(ErrorOf([&] { ParseKeys(keys); }), 5) << keys;
  }
}

}  // namespace
}  // namespace platform::ui
