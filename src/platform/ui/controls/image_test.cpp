// The image control is windowless: where its picture does not reach, what lies beneath shows.

#include "platform/ui/controls/image.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/controls/label.h"
#include "platform/ui/form/event_loop.h"
#include "platform/ui/form/form.h"

namespace platform::ui {
namespace {

constexpr draw::Color kRed = draw::Rgb(255, 0, 0);
constexpr draw::Color kBlue = draw::Rgb(0, 0, 255);
constexpr draw::Color kGrey = draw::Rgb(207, 207, 207);

TEST(ImageTest, ShowsWhatLiesBeneathWhereItsPictureDoesNotReach) {
  time::VirtualClock clock;
  EventLoop loop(clock);
  Form form("frmMain", loop);
  form.SetScaleMode(vbPixels);
  form.Move(0, 0, 100 * kTwipsPerPixel, 60 * kTwipsPerPixel);
  form.SetBackColor(kGrey);
  auto& below = form.Add<Label>("lblBelow");
  below.Move(0, 0, 40, 40);
  below.SetBackColor(kRed);
  auto& empty = form.Add<Image>("Resizer", 0);  // no picture, half over the label
  empty.Move(20, 10, 40, 10);
  empty.SetBackColor(kBlue);
  auto& icon = form.Add<Image>("imgTitleClose");  // natural size, smaller than the control
  icon.Move(30, 30, 20, 20);
  icon.SetPicture(std::make_shared<draw::Surface>(4, 4, kBlue));
  auto& edge = form.Add<Image>("imgEdge");  // reaching beyond the form's right edge
  edge.Move(90, 50, 30, 30);
  form.Show();

  const draw::Surface shot = form.Snapshot();
  const auto at = [&shot](int x, int y) { return shot.GetPixel(x, y) & 0xFFFFFF; };
  EXPECT_EQ(at(25, 15), kRed) << "the label under the empty image";
  EXPECT_EQ(at(50, 15), kGrey) << "the form under the empty image";
  EXPECT_EQ(at(31, 31), kBlue) << "the picture";
  EXPECT_EQ(at(36, 31), kRed) << "the label beside the picture";
  EXPECT_EQ(at(45, 45), kGrey) << "the form beside the picture";
  EXPECT_EQ(at(95, 55), kGrey) << "the form under the image at the edge";
}

}  // namespace
}  // namespace platform::ui
