/*
 * Checks the drawing surface by painting on small surfaces and reading the pixels back. Row turns
 * a row into a string of '#' and '.', and InkBounds finds the box of every pixel that is not the
 * background, so most checks compare shapes rather than single points. TextDrawingTest gives each
 * text test an 80 by 20 white surface with Arial 8.25 and black text. The system colour tests
 * change a table that lives for the whole process, so they reset it before they end.
 */
#include "platform/ui/draw/surface.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/draw/system_colors.h"

namespace platform::ui::draw {
namespace {

constexpr Color kRed = Rgb(255, 0, 0);
constexpr Color kBlue = Rgb(0, 0, 255);

// The pixels of one row that hold the colour, as a string of '#' and '.'.
std::string Row(const Surface& s, int y, Color color) {
  // A pixel counts only when it equals the colour exactly, so blended text pixels show as '.'. For
  // a 6-wide surface with red at x 1..3 this yields ".###..".
  std::string row;
  for (int x = 0; x < s.Width(); ++x) row += s.GetPixel(x, y) == color ? '#' : '.';
  return row;
}

// The smallest rectangle holding every pixel that is not the background.
Rect InkBounds(const Surface& s, Color background) {
  // Starts crossed, with left at the width and right at 0, so the first ink pixel sets all four
  // edges. A surface with no ink returns {width, height, 0, 0}, which the first test expects after
  // drawing crossed rectangles.
  Rect ink{s.Width(), s.Height(), 0, 0};
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) {
      if (s.GetPixel(x, y) == background) continue;
      // Right and bottom are one past the last ink pixel, matching the exclusive edges the
      // rectangle tests show.
      ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
             std::max(ink.bottom, y + 1)};
    }
  }
  return ink;
}

TEST(SurfaceTest, RectanglesExcludeRightAndBottomEdges) {
  Surface s(6, 5);
  // FromXywh(1, 1, 3, 2) covers x 1..3 and y 1..2. The right edge x=4 and the bottom edge y=3 stay
  // blank.
  s.FillRect(Rect::FromXywh(1, 1, 3, 2), kRed);
  EXPECT_EQ(Row(s, 0, kRed), "......");
  EXPECT_EQ(Row(s, 1, kRed), ".###..");
  EXPECT_EQ(Row(s, 2, kRed), ".###..");
  EXPECT_EQ(Row(s, 3, kRed), "......");
  s.Clear(kWhite);
  // A frame over the whole 6 by 5 surface puts its right column at x=5 and its bottom row at y=4,
  // inside the exclusive edges.
  s.FrameRect({0, 0, 6, 5}, kBlue);
  EXPECT_EQ(Row(s, 0, kBlue), "######");
  EXPECT_EQ(Row(s, 2, kBlue), "#....#");
  EXPECT_EQ(Row(s, 4, kBlue), "######");
  // Crossed rectangles draw nothing.
  s.Clear(kWhite);
  // Left 4 lies past right 2, so neither this call nor the next draws a pixel.
  s.FillRect({4, 1, 2, 3}, kRed);
  s.FrameRect({4, 1, 2, 3}, kRed);
  EXPECT_EQ(InkBounds(s, kWhite), (Rect{6, 5, 0, 0}));
}

TEST(SurfaceTest, LineStopsBeforeItsEndAndSetsTextColour) {
  Surface s(6, 6);
  s.SetTextColor(kBlue);
  // Drawing from (1,0) to (5,0) marks x 1..4 and leaves the end point out. The line also sets both
  // the fore colour and the text colour to red, replacing the blue set above.
  s.Line(1, 0, 5, 0, kRed);
  EXPECT_EQ(Row(s, 0, kRed), ".####.");
  EXPECT_EQ(s.ForeColor(), kRed);
  EXPECT_EQ(s.TextColor(), kRed);
  s.Line(0, 5, 0, 1, kRed);  // upwards: (0, 1) stays
  EXPECT_EQ(s.GetPixel(0, 5), kRed);
  EXPECT_EQ(s.GetPixel(0, 2), kRed);
  EXPECT_EQ(s.GetPixel(0, 1), kWhite);
  // Drawing from (2,2) to (5,5) marks the diagonal pixels up to (4,4) and leaves out (5,5), the
  // end point.
  s.Line(2, 2, 5, 5, kBlue);  // diagonal
  EXPECT_EQ(s.GetPixel(4, 4), kBlue);
  EXPECT_EQ(s.GetPixel(5, 5), kWhite);
  s.Line(2, 4, 2, 4, kBlue);  // zero length draws nothing
  EXPECT_EQ(s.GetPixel(2, 4), kWhite);
  // Reads off either side of the surface answer kInvalidColor.
  EXPECT_EQ(s.GetPixel(-1, 0), kInvalidColor);
  EXPECT_EQ(s.GetPixel(6, 0), kInvalidColor);
}

TEST(SurfaceTest, FocusRectangleIsDottedAndUndoesItself) {
  Surface s(8, 6, kWhite);
  s.FillRect({0, 0, 4, 6}, kRed);
  const std::vector<std::uint8_t> before = s.Rgba();
  // The frame inverts every other pixel starting at the left edge. On row 1, x=1 and x=3 fall on
  // red and turn cyan, and x=5 falls on white and turns black. On row 2 only the right column,
  // x=6, is touched.
  s.DrawFocusRect({1, 1, 7, 5});
  EXPECT_EQ(Row(s, 1, kBlack), ".....#..");            // inverted white is black
  EXPECT_EQ(Row(s, 1, Rgb(0, 255, 255)), ".#.#....");  // inverted red is cyan
  EXPECT_EQ(Row(s, 2, kBlack), "......#.");
  EXPECT_EQ(s.GetPixel(3, 3), kRed);  // inside untouched
  // A second identical call inverts the same pixels back, so the RGBA bytes equal the copy taken
  // before.
  s.DrawFocusRect({1, 1, 7, 5});
  EXPECT_EQ(s.Rgba(), before);
}

TEST(SurfaceTest, WindowRegionClipsDrawingAndHitTesting) {
  Surface s(10, 10, kWhite);
  // The rounded rectangle leaves its corners out. Fill, line and pixel drawing all stay white
  // there, and HitTest agrees with Contains for every pixel.
  const Region round = Region::RoundRectangle(0, 0, 10, 10, 6, 6);
  s.SetWindowRegion(round);
  s.FillRect({0, 0, 10, 10}, kRed);
  s.Line(0, 0, 10, 0, kBlue);
  s.SetPixel(9, 9, kBlue);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      EXPECT_EQ(s.HitTest(x, y), round.Contains(x, y));
      if (!round.Contains(x, y)) {
        EXPECT_EQ(s.GetPixel(x, y), kWhite) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(s.GetPixel(5, 0), kBlue);
  EXPECT_EQ(s.GetPixel(5, 5), kRed);
  // Pixels beyond the surface never hit, whatever the region holds.
  EXPECT_FALSE(s.HitTest(10, 5));
  EXPECT_FALSE(s.HitTest(-1, 5));
  // Clearing the region lets the corner pixel (0,0) be drawn again.
  s.SetWindowRegion(std::nullopt);
  s.SetPixel(0, 0, kBlue);
  EXPECT_EQ(s.GetPixel(0, 0), kBlue);
}

TEST(SurfaceTest, ViewportMovesOriginAndClips) {
  Surface s(10, 6, kWhite);
  // The viewport has left 2, top 1, right 6 and bottom 4, so Clear fills only x 2..5 and y 1..3.
  // The fill below counts from (2,1): top 1 and bottom 2 land on row 2, and its width is clipped
  // to x 2..5. Row 4 lies below the viewport and stays white.
  s.SetViewport({2, 1, 6, 4});
  s.Clear(kRed);  // fills the viewport only
  s.FillRect({-5, 1, 50, 2}, kBlue);
  s.ResetViewport();
  EXPECT_EQ(Row(s, 0, kRed), "..........");
  EXPECT_EQ(Row(s, 1, kRed), "..####....");
  EXPECT_EQ(Row(s, 2, kBlue), "..####....");
  EXPECT_EQ(Row(s, 4, kRed), "..........");
}

TEST(SurfaceTest, CopiesAnotherSurfaceThroughItsRegion) {
  Surface control(4, 3, kBlue);
  // The control's region leaves out its own top-left pixel.
  control.SetWindowRegion(Region::Rectangle(0, 0, 4, 3).Difference(Region::Rectangle(0, 0, 1, 1)));
  Surface form(8, 5, kWhite);
  form.SetWindowRegion(Region::Rectangle(0, 0, 5, 5));
  // The control's 4 by 3 pixels land at x 2..5 and y 1..3. The form's region stops at x=5, so row
  // 1 shows x 3..4 without the cut corner, row 2 shows x 2..4, and row 4 lies below the control.
  form.DrawSurface(control, 2, 1);
  EXPECT_EQ(Row(form, 1, kBlue), "...##...");  // corner cut, form region ends at 5
  EXPECT_EQ(Row(form, 2, kBlue), "..###...");
  EXPECT_EQ(Row(form, 4, kBlue), "........");
}

TEST(SystemColorsTest, TableCanBeChangedAndReset) {
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), 0xC0C0C0u);
  // 0x8000000F carries the system flag and index 15 (COLOR_BTNFACE), so it resolves through the
  // same table that SetSysColor changes.
  EXPECT_EQ(ResolveColor(0x8000000F), 0xC0C0C0u);
  SetSysColor(COLOR_BTNFACE, 0x123456);
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), 0x123456u);
  EXPECT_EQ(ResolveColor(0x8000000F), 0x123456u);
  ResetSysColors();
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), 0xC0C0C0u);
  EXPECT_EQ(GetSysColor(-1), kBlack);
  EXPECT_EQ(GetSysColor(kSystemColorCount), kBlack);
  SetSysColor(99, kRed);  // ignored
  EXPECT_EQ(ResolveColor(0x00FF8040), 0xFF8040u);
  // The flag with index 255 falls outside the table, so GetSysColor answers black.
  EXPECT_EQ(ResolveColor(0x800000FF), kBlack);
}

TEST(FontTest, FaceNamesMapToInstalledFamilies) {
  EXPECT_EQ(FamilyFor("Arial"), "Liberation Sans");
  EXPECT_EQ(FamilyFor("ARIAL narrow"), "Liberation Sans Narrow");
  EXPECT_EQ(FamilyFor("MS Sans Serif"), "Liberation Sans");
  EXPECT_EQ(FamilyFor("Tahoma"), "DejaVu Sans");
  EXPECT_EQ(FamilyFor(""), "DejaVu Sans");
  // These numbers fit 96 pixels an inch and 15 twips a pixel. 8.25 points give 11 pixels and 9630
  // twips give 642. 22.5 and 37.5 twips give 1.5 and 2.5 pixels, and both round to the even value
  // 2.
  EXPECT_EQ(PointsToPixels(8.25), 11);
  EXPECT_EQ(TwipsToPixels(9630), 642);
  EXPECT_EQ(TwipsToPixels(22.5), 2);  // halves to even
  EXPECT_EQ(TwipsToPixels(37.5), 2);
}

TEST(FontTest, ExtentsFollowFaceBoldAndSize) {
  const Font arial{"Arial", 8.25};
  const Font narrow{"Arial Narrow", 8.25};
  Font bold = arial;
  bold.bold = true;
  const Size plain = TextExtent(arial, "Verify Address");
  EXPECT_GT(plain.cx, 40);
  EXPECT_GE(plain.cy, 11);
  EXPECT_LE(plain.cy, 16);
  EXPECT_LT(TextExtent(narrow, "Verify Address").cx, plain.cx);
  EXPECT_GT(TextExtent(bold, "Verify Address").cx, plain.cx);
  EXPECT_GT(TextExtent(Font{"Arial", 12}, "Verify Address").cx, plain.cx);
  // Empty text has no width but still a full line height; a later test uses that height as one
  // line.
  EXPECT_EQ(TextExtent(arial, "").cx, 0);
  EXPECT_EQ(TextExtent(arial, "").cy, plain.cy);
  // "&" counts as a character here.
  EXPECT_GT(TextExtent(arial, "&Save").cx, TextExtent(arial, "Save").cx);
}

class TextDrawingTest : public testing::Test {
 protected:
  TextDrawingTest() : s_(80, 20, kWhite) {
    s_.SetFont(Font{"Arial", 8.25});
    s_.SetTextColor(kBlack);
  }
  Surface s_;
};

TEST_F(TextDrawingTest, AccessPrefixUnderlinesOneLetter) {
  // A single '&' is dropped and '&&' counts as one '&'. With DT_NOPREFIX the '&' is measured as
  // text.
  EXPECT_EQ(s_.MeasureText("&Save", 80, DT_SINGLELINE).cx, s_.TextExtent("Save").cx);
  EXPECT_EQ(s_.MeasureText("A&&B", 80, DT_SINGLELINE).cx, s_.TextExtent("A&B").cx);
  EXPECT_EQ(s_.MeasureText("&Save", 80, DT_SINGLELINE | DT_NOPREFIX).cx, s_.TextExtent("&Save").cx);

  Surface plain(80, 20, kWhite);
  plain.SetFont(s_.GetFont());
  plain.DrawText("Save", {0, 0, 80, 20}, DT_SINGLELINE);
  s_.DrawText("&Save", {0, 0, 80, 20}, DT_SINGLELINE);
  // The only difference is a solid line under "S", below the letters.
  const int s_width = s_.TextExtent("S").cx;
  const Rect letters = InkBounds(plain, kWhite);
  int underline_rows = 0;
  for (int y = 0; y < 20; ++y) {
    const std::string row = Row(s_, y, kBlack);
    // Rows that match the surface without the prefix are skipped. What is left must be one row, at
    // or below the last row of letter ink, inked from x 0 for the width of "S".
    if (row == Row(plain, y, kBlack)) continue;
    ++underline_rows;
    EXPECT_GE(y, letters.bottom - 1);
    EXPECT_EQ(row, std::string(s_width, '#') + std::string(80 - s_width, '.'));
  }
  EXPECT_EQ(underline_rows, 1);
}

TEST_F(TextDrawingTest, Utf8TextShowsTheCharactersItsAnsiFormShows) {
  // "Zoë Œ €" in both codings.
  const std::string_view ansi = "Zo\xEB \x8C \x80";
  const std::string_view utf8 = "Zo\xC3\xAB \xC5\x92 \xE2\x82\xAC";
  // Read as UTF-8, the text has the same size as its single-byte form. Read with the default
  // coding, each multibyte sequence counts as several characters, and the width differs.
  EXPECT_EQ(s_.TextExtent(utf8, text::Coding::kUtf8), s_.TextExtent(ansi));
  EXPECT_NE(s_.TextExtent(utf8).cx, s_.TextExtent(ansi).cx) << "its bytes as ANSI differ";
  Surface from_ansi(80, 20, kWhite);
  from_ansi.SetFont(s_.GetFont());
  from_ansi.DrawText(ansi, {0, 0, 80, 20}, DT_SINGLELINE);
  s_.DrawText(utf8, {0, 0, 80, 20}, DT_SINGLELINE, text::Coding::kUtf8);
  // Both codings give the same pixels.
  EXPECT_EQ(s_.Rgba(), from_ansi.Rgba());
  EXPECT_GT(s_.TextExtent("\xE6\x97\xA5", text::Coding::kUtf8).cx, 0)
      << "a character outside the code page takes room";
}

TEST_F(TextDrawingTest, CentredTextStaysInsideItsRectangleInTheTextColour) {
  s_.SetTextColor(kRed);
  const Rect box{10, 2, 70, 18};
  s_.DrawText("OK", box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  const Rect ink = InkBounds(s_, kWhite);
  // The text is centred within 2 pixels across and 3 pixels down, measured on its ink.
  EXPECT_LE(std::abs((ink.left - box.left) - (box.right - ink.right)), 2);
  EXPECT_LE(std::abs((ink.top - box.top) - (box.bottom - ink.bottom)), 3);
  // Every inked pixel is the text colour blended over white.
  for (int y = ink.top; y < ink.bottom; ++y) {
    for (int x = ink.left; x < ink.right; ++x) {
      const Color c = s_.GetPixel(x, y);
      // Red blended over white keeps red at 255 and moves green and blue together, so a pixel
      // passes when R is 255 and G equals B. Untouched white pixels pass as well.
      EXPECT_TRUE(RedOf(c) == 255 && GreenOf(c) == BlueOf(c)) << x << "," << y;
    }
  }

  // Text wider than its rectangle is clipped to it.
  Surface clipped(80, 20, kWhite);
  clipped.DrawText("WWWWWWWWWWWWWWWWWW", {5, 5, 25, 15}, DT_SINGLELINE);
  const Rect clip_ink = InkBounds(clipped, kWhite);
  EXPECT_GE(clip_ink.left, 5);
  EXPECT_LE(clip_ink.right, 25);
  EXPECT_GE(clip_ink.top, 5);
  EXPECT_LE(clip_ink.bottom, 15);
}

TEST_F(TextDrawingTest, LinesBreakAtLineEndsAndWordsWhenAsked) {
  // The height of one line, taken from the empty string.
  const int line = s_.TextExtent("").cy;
  EXPECT_EQ(s_.MeasureText("one\r\ntwo\nthree", 200, 0).cy, 3 * line);
  EXPECT_EQ(s_.MeasureText("one\r\ntwo", 200, DT_SINGLELINE).cy, line);
  const int word = s_.TextExtent("alpha").cx;
  // A width of word + 2 holds one "alpha" but not two, so three words wrap onto three lines no
  // wider than that.
  const Size wrapped = s_.MeasureText("alpha alpha alpha", word + 2, DT_WORDBREAK);
  EXPECT_EQ(wrapped.cy, 3 * line);
  EXPECT_LE(wrapped.cx, word + 2);
  EXPECT_EQ(s_.MeasureText("alpha beta", 1000, DT_WORDBREAK).cy, line);
  // A word wider than the rectangle keeps its own line.
  EXPECT_EQ(s_.MeasureText("extraordinarily x", 5, DT_WORDBREAK).cy, 2 * line);
  // Tabs expand to stops when asked.
  EXPECT_GT(s_.MeasureText("a\tb", 200, DT_SINGLELINE | DT_EXPANDTABS).cx,
            s_.MeasureText("a\tb", 200, DT_SINGLELINE).cx);
}

TEST_F(TextDrawingTest, WordsStandApartAsTheFontSpacesThemAlsoInItsSmallSizes) {
  Surface s(120, 20, kWhite);
  s.SetFont(Font{"Arial Narrow", 7.5});
  s.SetTextColor(kBlack);
  s.DrawText("Number of records:", {0, 0, 120, 20}, DT_SINGLELINE | DT_NOPREFIX);
  const Rect ink = InkBounds(s, kWhite);
  // Runs of two or more columns that hold no more than a trace of ink, between inked ones.
  int gaps = 0;
  int clear = 0;
  for (int x = ink.left; x < ink.right; ++x) {
    bool traced = true;
    // A column counts as clear when every pixel in the ink box keeps red at 0xC0 or more, which
    // leaves room for a faint trace of ink.
    for (int y = ink.top; y < ink.bottom; ++y) traced = traced && RedOf(s.GetPixel(x, y)) >= 0xC0;
    if (traced) {
      ++clear;
      continue;
    }
    // A run is counted only when an inked column ends it. InkBounds begins and ends on ink, so no
    // edge run is counted.
    gaps += clear >= 2 ? 1 : 0;
    clear = 0;
  }
  EXPECT_EQ(gaps, 2) << "the words' two spaces, and no gap inside a word";
}

TEST_F(TextDrawingTest, TextOutDrawsAtItsCornerWithoutPrefixes) {
  // TextOut answers the width it drew and draws "&" as a character, unlike DrawText. Its ink may
  // reach one pixel past that width.
  const int width = s_.TextOut(3, 4, "&x");
  EXPECT_EQ(width, s_.TextExtent("&x").cx);
  const Rect ink = InkBounds(s_, kWhite);
  EXPECT_GE(ink.left, 3);
  EXPECT_GE(ink.top, 4);
  EXPECT_LE(ink.right, 3 + width + 1);
}

}  // namespace
}  // namespace platform::ui::draw
