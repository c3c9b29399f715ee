/*
 * Stores a region as rows sorted by y, each a sorted list of disjoint, non-touching spans of
 * pixels. Rows that would be empty are left out. The constructors build rows directly, one per
 * pixel line. Union, Intersect and Difference all go through Combine. Combine walks both row lists
 * in y order and, for each y, merges the two span lists with an edge sweep that keeps pixels by a
 * boolean rule. Lookups binary-search the sorted rows, and Bounds reads the first and last span of
 * each row.
 */
#include "platform/ui/draw/region.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace platform::ui::draw {
namespace {
constexpr int kMaxInt = std::numeric_limits<int>::max();
constexpr int kMinInt = std::numeric_limits<int>::min();
}  // namespace

Region Region::Rectangle(int left, int top, int right, int bottom) {
  // Crossed corners are swapped first, so every later step can assume left <= right and top <=
  // bottom.
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  Region region;
  // A zero width would give empty spans, which would break the no-empty-rows rule. A zero height
  // needs no check because the loop below does not run.
  if (left == right) return region;
  region.rows_.reserve(static_cast<std::size_t>(bottom - top));
  for (int y = top; y < bottom; ++y) region.rows_.push_back({y, {{left, right}}});
  return region;
}

Region Region::RoundRectangle(int left, int top, int right, int bottom, int ellipse_width,
                              int ellipse_height) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  // The ellipse is clamped to the rectangle, and half of it is the corner radius. For example, 24
  // on a 642-wide rectangle gives rx = 12, and 800 on a 10-wide one gives rx = 5.
  const double rx = std::clamp(std::abs(ellipse_width), 0, right - left) / 2.0;
  const double ry = std::clamp(std::abs(ellipse_height), 0, bottom - top) / 2.0;
  Region region;
  for (int y = top; y < bottom; ++y) {
    // Distance of the pixel row's centre into the corner band, 0 outside the band.
    const double centre = y + 0.5;
    // dy is how far the row's centre lies inside the top or bottom corner band, or 0 in the
    // straight middle part.
    const double dy = std::max({0.0, top + ry - centre, centre - (bottom - ry)});
    int inset = 0;
    if (dy > 0 && ry > 0) {
      const double t = dy / ry;
      // The inset is rx minus the ellipse's half-width at that height. For rx = ry = 12 and row 0,
      // dy = 11.5, t ≈ 0.958 and sqrt(1 - t²) ≈ 0.286, so inset = lround(8.57) = 9. Row 2 gets an
      // inset of 5, and row 6 an inset of 1.
      inset = static_cast<int>(std::lround(rx * (1.0 - std::sqrt(std::max(0.0, 1.0 - t * t)))));
    }
    // A row whose insets meet or cross is skipped, which keeps the no-empty-rows rule.
    if (left + inset < right - inset) region.rows_.push_back({y, {{left + inset, right - inset}}});
  }
  return region;
}

Region Region::Union(const Region& other) const { return Combine(other, Op::kUnion); }
Region Region::Intersect(const Region& other) const { return Combine(other, Op::kIntersect); }
Region Region::Difference(const Region& other) const { return Combine(other, Op::kDifference); }

Region Region::Offset(int dx, int dy) const {
  Region moved = *this;
  for (Row& row : moved.rows_) {
    row.y += dy;
    for (Span& s : row.spans) {
      s.left += dx;
      s.right += dx;
    }
  }
  return moved;
}

namespace {

// Combines two sorted lists of disjoint spans by sweeping over their edges.
template <typename Span, typename Keep>
std::vector<Span> CombineSpans(const std::vector<Span>& a, const std::vector<Span>& b, Keep keep) {
  std::vector<Span> out;
  std::size_t i = 0;
  std::size_t j = 0;
  bool in_a = false;
  bool in_b = false;
  int x = 0;
  // Outside a span the next edge is its left side, and inside it is the right side. kMaxInt marks
  // a list with no spans left.
  auto next_edge = [&](const std::vector<Span>& spans, std::size_t k, bool inside) {
    if (k >= spans.size()) return kMaxInt;
    return inside ? spans[k].right : spans[k].left;
  };
  while (true) {
    const int ea = next_edge(a, i, in_a);
    const int eb = next_edge(b, j, in_b);
    const int edge = std::min(ea, eb);
    if (edge == kMaxInt) break;
    // The stretch from x to edge has one in/out state for both lists. A kept stretch that starts
    // where the last output span ends extends that span. For example, the union of [0,4) and [4,8)
    // becomes [0,8), so output spans never touch.
    if (keep(in_a, in_b) && x < edge) {
      if (!out.empty() && out.back().right == x) {
        out.back().right = edge;
      } else {
        out.push_back({x, edge});
      }
    }
    x = edge;
    // When both lists have an edge at the same x, both states flip in the same step. Otherwise a
    // zero-width stretch would be tested with a state that is half updated.
    if (ea == edge) {
      // Leaving a span moves on to the list's next span, while entering one stays on it until its
      // right edge.
      if (in_a) ++i;
      in_a = !in_a;
    }
    if (eb == edge) {
      if (in_b) ++j;
      in_b = !in_b;
    }
  }
  return out;
}

}  // namespace

Region Region::Combine(const Region& other, Op op) const {
  auto keep = [op](bool a, bool b) {
    switch (op) {
      case Op::kUnion: return a || b;
      case Op::kIntersect: return a && b;
      case Op::kDifference: return a && !b;
    }
    return false;
  };
  static const std::vector<Span> kNone;
  Region result;
  auto a = rows_.begin();
  auto b = other.rows_.begin();
  while (a != rows_.end() || b != other.rows_.end()) {
    int y;
    const std::vector<Span>* sa = &kNone;
    const std::vector<Span>* sb = &kNone;
    // This is a merge of two y-sorted row lists. A row present on one side only is combined with
    // kNone, the empty span list, so Union copies it and Intersect drops it.
    if (b == other.rows_.end() || (a != rows_.end() && a->y < b->y)) {
      y = a->y;
      sa = &(a++)->spans;
    } else if (a == rows_.end() || b->y < a->y) {
      y = b->y;
      sb = &(b++)->spans;
    } else {
      y = a->y;
      sa = &(a++)->spans;
      sb = &(b++)->spans;
    }
    std::vector<Span> spans = CombineSpans(*sa, *sb, keep);
    // Dropping rows that come out empty, such as those of a full Difference, keeps rows_ free of
    // empty rows. This lets IsEmpty test only whether rows_ is empty.
    if (!spans.empty()) result.rows_.push_back({y, std::move(spans)});
  }
  return result;
}

const Region::Row* Region::FindRow(int y) const {
  // The binary search relies on rows_ being sorted by y, and on each y appearing at most once.
  auto it = std::lower_bound(rows_.begin(), rows_.end(), y,
                             [](const Row& row, int value) { return row.y < value; });
  return it != rows_.end() && it->y == y ? &*it : nullptr;
}

bool Region::Contains(int x, int y) const {
  const Row* row = FindRow(y);
  if (row == nullptr) return false;
  return std::any_of(row->spans.begin(), row->spans.end(),
                     [x](const Span& s) { return x >= s.left && x < s.right; });
}

Rect Region::Bounds() const {
  if (rows_.empty()) return {};
  // The top and bottom come from the first and last rows. Because spans are sorted and rows are
  // never empty, each row's front span gives its leftmost pixel and its back span gives its
  // rightmost edge.
  Rect bounds{kMaxInt, rows_.front().y, kMinInt, rows_.back().y + 1};
  for (const Row& row : rows_) {
    bounds.left = std::min(bounds.left, row.spans.front().left);
    bounds.right = std::max(bounds.right, row.spans.back().right);
  }
  return bounds;
}

}  // namespace platform::ui::draw
