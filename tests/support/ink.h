#pragma once
// Test helper: the strokes of dark text on a light background, read from a picture, to tell a
// character's own shape from another (a missing glyph's box crosses any line through it twice).

#include <algorithm>

#include "platform/ui/draw/color.h"
#include "platform/ui/draw/rect.h"
#include "platform/ui/draw/surface.h"

namespace testing_support {

// Whether the pixel is ink: darker than middle grey.
inline bool IsInk(const platform::ui::draw::Surface& picture, int x, int y) {
  return platform::ui::draw::RedOf(picture.GetPixel(x, y)) < 128;
}

// The horizontal strokes that column `x` crosses in the rows of `area`, top to bottom.
inline int StrokesDown(const platform::ui::draw::Surface& picture, int x,
                       const platform::ui::draw::Rect& area) {
  int strokes = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    if (IsInk(picture, x, y) && (y == area.top || !IsInk(picture, x, y - 1))) ++strokes;
  }
  return strokes;
}

// The horizontal strokes that the column through the middle of the ink in `area` crosses; 0 when
// the area holds no ink.
inline int StrokesAcrossTheMiddle(const platform::ui::draw::Surface& picture,
                                  const platform::ui::draw::Rect& area) {
  int left = area.right;
  int right = area.left;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      if (!IsInk(picture, x, y)) continue;
      left = std::min(left, x);
      right = std::max(right, x + 1);
    }
  }
  return left < right ? StrokesDown(picture, (left + right) / 2, area) : 0;
}

}  // namespace testing_support
