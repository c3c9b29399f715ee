#pragma once
// Pixel geometry: rectangles as Windows writes them (left and top inside, right and bottom just
// outside), sizes, and twips.

#include <algorithm>
#include <cmath>

namespace platform::ui::draw {

// Pixels of a length in twips at 96 dpi (15 twips per pixel), halves to the even neighbour.
inline int TwipsToPixels(double twips) { return static_cast<int>(std::nearbyint(twips / 15.0)); }

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  // The rectangle [x, y, w, h]: x to x + w and y to y + h, right and bottom excluded.
  static constexpr Rect FromXywh(int x, int y, int w, int h) { return {x, y, x + w, y + h}; }

  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  // A crossed or zero-size rectangle holds no pixel.
  constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
  constexpr bool Contains(int x, int y) const {
    return x >= left && x < right && y >= top && y < bottom;
  }
  constexpr Rect Offset(int dx, int dy) const {
    return {left + dx, top + dy, right + dx, bottom + dy};
  }
  constexpr bool operator==(const Rect&) const = default;
};

// The pixels both rectangles hold (crossed, so empty, when they do not meet).
constexpr Rect Intersect(const Rect& a, const Rect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

// The smallest rectangle that holds both; an empty rectangle adds nothing.
constexpr Rect Union(const Rect& a, const Rect& b) {
  if (a.IsEmpty()) return b.IsEmpty() ? Rect{} : b;
  if (b.IsEmpty()) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

struct Size {
  int cx = 0;
  int cy = 0;
  constexpr bool operator==(const Size&) const = default;
};

}  // namespace platform::ui::draw
