// Characters that a control's font lacks, drawn and measured from an installed font that has
// them (scripts/setup.sh installs one for Chinese, Japanese and Korean).

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/draw/font.h"
#include "platform/ui/draw/surface.h"
#include "support/ink.h"

namespace platform::ui::draw {
namespace {

// 24 points: 32 pixels, large enough for every stroke of an ideograph to stand apart.
const Font kLarge{"Arial", 24};
constexpr int kEm = 32;

// The picture of one character in the font, black on white.
Surface Drawn(const Font& font, std::string_view utf8) {
  Surface surface(2 * kEm, 2 * kEm, kWhite);
  surface.SetFont(font);
  surface.SetTextColor(kBlack);
  surface.DrawText(utf8, {kEm / 2, kEm / 2, 2 * kEm, 2 * kEm}, DT_SINGLELINE | DT_NOPREFIX,
                   text::Coding::kUtf8);
  return surface;
}

// The strokes across the middle of the ink in the whole picture.
int StrokesAcrossTheMiddle(const Surface& surface) {
  return testing_support::StrokesAcrossTheMiddle(surface,
                                                 {0, 0, surface.Width(), surface.Height()});
}

TEST(FontFallbackTest, IdeographsShowTheirStrokesInsteadOfBoxes) {
  // A box crosses the middle column twice for any character; these ideographs have the strokes
  // their shapes give them.
  struct Case {
    const char* utf8;
    int strokes;
  };
  const Case cases[] = {
      {"\u4E00", 1},  // 一
      {"\u4E09", 3},  // 三
      {"\u65E5", 3},  // 日
      {"\u76EE", 4},  // 目
  };
  for (const bool bold : {false, true}) {
    Font font = kLarge;
    font.bold = bold;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.utf8) + (bold ? " bold" : ""));
      EXPECT_EQ(StrokesAcrossTheMiddle(Drawn(font, c.utf8)), c.strokes);
    }
  }
}

TEST(FontFallbackTest, FullWidthCharactersTakeAnEmInTheControlsLineHeight) {
  for (const char* name : {"Arial", "MS Sans Serif", "Tahoma"}) {
    SCOPED_TRACE(name);
    const Font font{name, 24};
    // Ideographs, kana and hangul are full-width: one em each.
    for (const char* text : {"\u65E5\u672C", "\u3072\u3089", "\u30AB\u30CA", "\uD55C\uAE00"}) {
      SCOPED_TRACE(text);
      const Size extent = TextExtent(font, text, text::Coding::kUtf8);
      EXPECT_NEAR(extent.cx, 2 * kEm, 2);
      EXPECT_EQ(extent.cy, TextExtent(font, "").cy) << "the line keeps the control's font's height";
    }
  }
}

TEST(FontFallbackTest, LatinTextAndACharacterNoFontHasKeepTheControlsFont) {
  // Mixing in an ideograph changes nothing of the Latin letters around it.
  const Size latin = TextExtent(kLarge, "Zo\xC3\xAB", text::Coding::kUtf8);
  const Size ideograph = TextExtent(kLarge, "\u65E5", text::Coding::kUtf8);
  EXPECT_EQ(TextExtent(kLarge, "Zo\xC3\xAB\u65E5", text::Coding::kUtf8).cx,
            latin.cx + ideograph.cx);
  // A private-use character of plane 16 is in no installed font: the control's font's box.
  const Size missing = TextExtent(kLarge, "\U0010FFFD", text::Coding::kUtf8);
  EXPECT_GT(missing.cx, 0);
  EXPECT_EQ(StrokesAcrossTheMiddle(Drawn(kLarge, "\U0010FFFD")), 2);
}

}  // namespace
}  // namespace platform::ui::draw
