/*
 * Lays out a skinned form's frame in pixels: SkinForm reads the form's pixel size once, then moves
 * each named element through PlaceAt, which turns pixels into the form's scale units with
 * ScaleUnits and keeps any length left unset. RoundFormCorners clips the window to a rounded
 * rectangle of the same pixel size. The steps run in a fixed order and keep no state, so an
 * element missing late in the order leaves the earlier steps applied.
 */
#include "widgets/skin/skin.h"

#include <algorithm>
#include <optional>

#include "platform/ui/controls/label.h"
#include "platform/ui/draw/region.h"

namespace pellumar {
namespace {

namespace ui = platform::ui;

constexpr std::optional<int> kKeep;  // a length the form keeps
constexpr int kCornerSize = 24;      // the ellipse that rounds each corner
constexpr int kTitleHeight = 30;
constexpr int kBorderWidth = 19;
constexpr int kEdgeHandle = 5;
constexpr int kCornerHandle = 11;

// Sets a control's place from pixels; kKeep keeps a length, a negative length becomes 0.
void PlaceAt(ui::Control& control, int top, int left, std::optional<int> width = kKeep,
             std::optional<int> height = kKeep) {
  const ui::Form& form = control.Parent();
  const auto length = [&form](std::optional<int> pixels, int kept) {
    // A given length is clamped at 0 before scaling. A kept length is the control's current one,
    // already in scale units, so it is not scaled again.
    return pixels ? ScaleUnits(form, std::max(*pixels, 0)) : kept;
  };
  control.Move(ScaleUnits(form, left), ScaleUnits(form, top), length(width, control.Width()),
               length(height, control.Height()));
}

ui::Control& Element(const ui::Form& form, const char* name, int index = -1) {
  return form.Get<ui::Control>(name, index);
}

}  // namespace

void SkinForm(ui::Form& form, bool showResizers) {
  // Read once for the whole layout. With w = 642 and h = 510, imgWindowLeft gets 510 - 60 = 450
  // pixels and the right edge handle sits at x = 637.
  const int w = form.PixelWidth();
  const int h = form.PixelHeight();
  form.SetBackColor(kSkinBackColor);
  auto& title = form.Get<ui::Label>("lblTitle");
  form.SetCaption(title.Caption());
  PlaceAt(title, 7, 16);
  RoundFormCorners(form);

  PlaceAt(Element(form, "imgTitleLeft"), 0, 0, w);
  PlaceAt(Element(form, "imgWindowLeft"), kTitleHeight, 0, kKeep, h - 2 * kTitleHeight);
  PlaceAt(Element(form, "imgWindowBottomLeft"), h - kTitleHeight, 0, w);
  // The right piece reaches 8 pixels further down than the left one.
  PlaceAt(Element(form, "imgWindowRight"), kTitleHeight, w - kBorderWidth, kKeep, h - 38);
  PlaceAt(Element(form, "imgTitleClose"), 8, w - 22);
  PlaceAt(Element(form, "imgTitleHelp"), 8, w - 39);
  if (!showResizers) return;

  // Each handle is looked up and shown before any is placed, so a missing index raises error 340
  // before any handle moves.
  for (int i = 0; i < 8; ++i) Element(form, "Resizer", i).SetVisible(true);
  const int edge_length = w - 2 * kBorderWidth - 1;  // from 19 pixels in to 20 before the end
  PlaceAt(Element(form, "Resizer", 0), kTitleHeight, 0, kKeep, h - 2 * kTitleHeight);
  PlaceAt(Element(form, "Resizer", 1), kTitleHeight, w - kEdgeHandle, kKeep, h - 2 * kTitleHeight);
  PlaceAt(Element(form, "Resizer", 2), 0, kBorderWidth, edge_length);
  PlaceAt(Element(form, "Resizer", 3), h - kEdgeHandle, kBorderWidth, edge_length);
  PlaceAt(Element(form, "Resizer", 4), h - kCornerHandle, w - kCornerHandle);
  PlaceAt(Element(form, "Resizer", 5), h - kCornerHandle, 0);
  PlaceAt(Element(form, "Resizer", 6), 0, w - kCornerHandle);
  PlaceAt(Element(form, "Resizer", 7), 0, 0);
}

int ScaleUnits(const ui::Form& form, int pixels) {
  // The cast truncates toward zero, so a fraction of a unit is dropped.
  return static_cast<int>(form.FromPixels(pixels));
}

void RoundFormCorners(ui::Form& form) {
  form.SetWindowRegion(platform::ui::draw::Region::RoundRectangle(
      0, 0, form.PixelWidth(), form.PixelHeight(), kCornerSize, kCornerSize));
}

}  // namespace pellumar
