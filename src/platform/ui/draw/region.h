#pragma once
// Regions: sets of pixels built from rectangles and rounded rectangles and combined by union,
// intersection and difference (CreateRectRgn, CreateRoundRectRgn, CombineRgn). A window region
// clips what a surface shows and which points hit the window.

#include <vector>

#include "platform/ui/draw/rect.h"

namespace platform::ui::draw {

class Region {
 public:
  // The empty region.
  Region() = default;

  // CreateRectRgn(left, top, right, bottom): right and bottom excluded; crossed corners are
  // put in order, as Windows does.
  static Region Rectangle(int left, int top, int right, int bottom);
  static Region Rectangle(const Rect& r) { return Rectangle(r.left, r.top, r.right, r.bottom); }

  // CreateRoundRectRgn(left, top, right, bottom, ellipse_width, ellipse_height): the rectangle
  // with each corner cut by a quarter of an ellipse of the given size.
  static Region RoundRectangle(int left, int top, int right, int bottom, int ellipse_width,
                               int ellipse_height);

  Region Union(const Region& other) const;
  Region Intersect(const Region& other) const;
  // The pixels of this region that are not in `other` (RGN_DIFF).
  Region Difference(const Region& other) const;

  Region Offset(int dx, int dy) const;

  bool Contains(int x, int y) const;
  bool IsEmpty() const { return rows_.empty(); }
  // The smallest rectangle holding every pixel; empty for the empty region.
  Rect Bounds() const;

  // Calls fn(y, left, right) for each horizontal run of pixels, top to bottom, left to right.
  template <typename Fn>
  void ForEachSpan(Fn&& fn) const {
    for (const Row& row : rows_) {
      for (const Span& s : row.spans) fn(row.y, s.left, s.right);
    }
  }

  bool operator==(const Region&) const = default;

 private:
  struct Span {
    int left;
    int right;
    bool operator==(const Span&) const = default;
  };
  struct Row {
    int y;
    std::vector<Span> spans;  // sorted, disjoint, not touching
    bool operator==(const Row&) const = default;
  };
  enum class Op { kUnion, kIntersect, kDifference };

  Region Combine(const Region& other, Op op) const;
  const Row* FindRow(int y) const;

  std::vector<Row> rows_;  // sorted by y, no empty rows
};

}  // namespace platform::ui::draw
