/*
 * Round-trips a drawn surface through SavePng and LoadPng and checks that every byte of the RGBA
 * picture comes back. It also checks that write and read failures throw std::runtime_error, and
 * that the save failure's message contains the path.
 */
#include "platform/ui/draw/png.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/files/files.h"
#include "support/temp_dir.h"

namespace platform::ui::draw {
namespace {

TEST(PngTest, SavedPictureReadsBackPixelForPixel) {
  testing_support::TempDir dir;
  // Different colours in two opposite corners and an inner block catch a flipped, shifted or
  // transposed picture, which a plain fill would not.
  Surface surface(7, 5, Rgb(10, 20, 30));
  surface.SetPixel(0, 0, Rgb(255, 0, 0));
  surface.SetPixel(6, 4, Rgb(0, 0, 255));
  surface.FillRect({2, 1, 5, 3}, Rgb(1, 128, 254));
  const std::string path = dir / "snap.png";
  SavePng(surface, path);
  const Surface back = LoadPng(path);
  ASSERT_EQ(back.Width(), 7);
  ASSERT_EQ(back.Height(), 5);
  // Comparing the whole RGBA vectors checks the alpha bytes too, which the surface always holds at
  // 255.
  EXPECT_EQ(back.Rgba(), surface.Rgba());
}

TEST(PngTest, FailuresNameTheFile) {
  testing_support::TempDir dir;
  const std::string missing_folder = dir / "no/such/snap.png";
  try {
    // The folder below the temporary directory is never created, so the write must fail.
    SavePng(Surface(2, 2), missing_folder);
    FAIL() << "saved into a missing folder";
  } catch (const std::runtime_error& e) {
    // Only the path is checked, not the rest of the message's wording.
    EXPECT_NE(std::string(e.what()).find(missing_folder), std::string::npos);
  }
  const std::string not_png = dir / "text.png";
  ASSERT_TRUE(files::WriteWholeFile(not_png, "not a picture"));
  EXPECT_THROW(LoadPng(not_png), std::runtime_error);
  EXPECT_THROW(LoadPng(dir / "absent.png"), std::runtime_error);
  // A truncated picture is refused, not half read.
  const std::string whole = dir / "whole.png";
  SavePng(Surface(20, 20, Rgb(1, 2, 3)), whole);
  const std::string bytes = *files::ReadWholeFile(whole);
  // Half of a valid PNG keeps a good signature and header but cuts the image data short.
  ASSERT_TRUE(files::WriteWholeFile(not_png, bytes.substr(0, bytes.size() / 2)));
  EXPECT_THROW(LoadPng(not_png), std::runtime_error);
}

}  // namespace
}  // namespace platform::ui::draw
