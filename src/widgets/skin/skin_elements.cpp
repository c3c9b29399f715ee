#include "widgets/skin/skin_elements.h"

#include <array>
#include <memory>
#include <string>

#include "platform/ui/controls/label.h"
#include "platform/ui/draw/region.h"
#include "platform/ui/draw/surface.h"
#include "platform/ui/input/input.h"
#include "widgets/skin/skin.h"

namespace pellumar {
namespace {

namespace ui = platform::ui;
namespace draw = platform::ui::draw;

constexpr draw::Color kFrameLight = draw::Rgb(236, 236, 236);
constexpr draw::Color kFrameFace = draw::Rgb(207, 207, 207);
constexpr draw::Color kFrameShadow = draw::Rgb(128, 128, 128);

// The title strip's colour, which the title label takes as its back colour.
constexpr draw::Color kTitleFace = draw::Rgb(52, 78, 130);

ui::Picture TitleStrip() {
  auto strip = std::make_shared<draw::Surface>(375, 30, kTitleFace);
  strip->FillRect({0, 0, 375, 1}, draw::Rgb(112, 140, 190));
  strip->FillRect({0, 29, 375, 30}, kFrameShadow);
  return strip;
}

// A frame piece: the face with a light outer line and a shadow on the inner side (`inner_right`:
// the window's inside lies to the right).
ui::Picture FramePiece(int width, int height, bool horizontal, bool inner_right) {
  auto piece = std::make_shared<draw::Surface>(width, height, kFrameFace);
  if (horizontal) {
    piece->FillRect({0, 0, width, 1}, kFrameShadow);
    piece->FillRect({0, height - 1, width, height}, kFrameShadow);
  } else {
    piece->FillRect({0, 0, 1, height}, inner_right ? kFrameLight : kFrameShadow);
    piece->FillRect({width - 1, 0, width, height}, inner_right ? kFrameShadow : kFrameLight);
  }
  return piece;
}

// A round-cornered icon of 17 x 17 pixels in the colour, with its mark drawn by `mark`.
template <typename Mark>
ui::Picture Icon(draw::Color face, Mark&& mark) {
  auto icon = std::make_shared<draw::Surface>(17, 17, kTitleFace);
  draw::Region::RoundRectangle(0, 0, 17, 17, 6, 6).ForEachSpan([&](int y, int left, int right) {
    icon->FillRect({left, y, right, y + 1}, face);
  });
  mark(*icon);
  return icon;
}

ui::Picture CloseIcon() {
  return Icon(draw::Rgb(196, 64, 48), [](draw::Surface& s) {
    for (int i = 0; i < 2; ++i) {
      s.Line(4 + i, 4, 13 + i, 13, draw::kWhite);
      s.Line(12 + i, 4, 3 + i, 13, draw::kWhite);
    }
  });
}

ui::Picture HelpIcon() {
  return Icon(draw::Rgb(64, 104, 180), [](draw::Surface& s) {
    // A question mark: the hook, the stem and the dot.
    s.Line(6, 4, 11, 4, draw::kWhite);
    s.Line(11, 4, 11, 8, draw::kWhite);
    s.Line(11, 8, 8, 8, draw::kWhite);
    s.Line(8, 8, 8, 11, draw::kWhite);
    s.FillRect({8, 12, 10, 14}, draw::kWhite);
  });
}

struct Handle {
  int width;
  int height;
  int pointer;
};

// The resize handles by index: left, right, top and bottom edge, then the corners bottom-right,
// bottom-left, top-right, top-left. Edge handles are 5 pixels thick and 30 long by design.
constexpr std::array<Handle, 8> kHandles{{
    {5, 30, ui::vbSizeWE},
    {5, 30, ui::vbSizeWE},
    {30, 5, ui::vbSizeNS},
    {30, 5, ui::vbSizeNS},
    {11, 11, ui::vbSizeNWSE},
    {11, 11, ui::vbSizeNESW},
    {11, 11, ui::vbSizeNESW},
    {11, 11, ui::vbSizeNWSE},
}};

ui::Image& AddPicture(ui::Form& form, std::string name, const ui::Picture& picture, bool stretch) {
  auto& image = form.Add<ui::Image>(std::move(name));
  image.SetPicture(picture);
  image.SetStretch(stretch);
  image.Move(0, 0, ScaleUnits(form, picture->Width()), ScaleUnits(form, picture->Height()));
  return image;
}

}  // namespace

const SkinPictures& DefaultSkinPictures() {
  static const SkinPictures pictures{
      TitleStrip(),
      FramePiece(19, 30, false, true),
      FramePiece(375, 30, true, false),
      FramePiece(19, 30, false, false),
      CloseIcon(),
      HelpIcon(),
  };
  return pictures;
}

void AddSkinElements(ui::Form& form) {
  form.SetBorderStyle(ui::vbBSNone);
  const SkinPictures& pictures = DefaultSkinPictures();
  AddPicture(form, "imgTitleLeft", pictures.titleLeft, true);
  AddPicture(form, "imgWindowLeft", pictures.windowLeft, true);
  AddPicture(form, "imgWindowBottomLeft", pictures.windowBottomLeft, true);
  AddPicture(form, "imgWindowRight", pictures.windowRight, true);

  auto& title = form.Add<ui::Label>("lblTitle");
  title.SetBackColor(kTitleFace);
  title.SetForeColor(draw::kWhite);
  draw::Font font = title.Font();
  font.bold = true;
  title.SetFont(font);
  title.Move(0, 0, ScaleUnits(form, 400), ScaleUnits(form, 17));

  AddPicture(form, "imgTitleClose", pictures.titleClose, false);
  AddPicture(form, "imgTitleHelp", pictures.titleHelp, false);

  for (int i = 0; i < static_cast<int>(kHandles.size()); ++i) {
    auto& handle = form.Add<ui::Image>("Resizer", i);
    handle.Move(0, 0, ScaleUnits(form, kHandles[i].width), ScaleUnits(form, kHandles[i].height));
    handle.SetMousePointer(kHandles[i].pointer);
    handle.SetVisible(false);
  }
}

}  // namespace pellumar
