/*
 * Saves a Surface as a PNG file and loads one back through libpng, doing all I/O in memory. Encode
 * streams rows through AppendToString into a string, which files::WriteWholeFile then stores.
 * Decode reads the whole file's bytes from a ReadCursor and converts any PNG colour type to 8-bit
 * RGBA. LoadPng then copies that RGBA into an opaque Surface. Failures of libpng or of the file
 * calls become std::runtime_error naming the path.
 */
#include "platform/ui/draw/png.h"

#include <png.h>

#include <cstring>
#include <stdexcept>
#include <string_view>

#include "platform/files/files.h"

namespace platform::ui::draw {
namespace {

// The whole file's bytes and how many of them have already been handed to libpng.
struct ReadCursor {
  std::string_view data;
  std::size_t position = 0;
};

void AppendToString(png_structp png, png_bytep bytes, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))
      ->append(reinterpret_cast<const char*>(bytes), length);
}

// Output goes into a string, so there is nothing to flush.
void FlushNothing(png_structp) {}

void ReadFromCursor(png_structp png, png_bytep bytes, png_size_t length) {
  auto* cursor = static_cast<ReadCursor*>(png_get_io_ptr(png));
  // Subtracting first cannot overflow, since position never passes the size. A short file calls
  // png_error, which long-jumps to Decode's setjmp.
  if (cursor->data.size() - cursor->position < length) png_error(png, "file ends too early");
  std::memcpy(bytes, cursor->data.data() + cursor->position, length);
  cursor->position += length;
}

// libpng reports errors by long jumps; these two keep every object with a destructor outside the
// jumping frames. Each answers false when libpng gave up.
bool Encode(const Surface& surface, std::string& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  // setjmp returns nonzero when a later libpng error jumps back here; both structs are then freed
  // and the call answers false.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, AppendToString, FlushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(surface.Width()),
               static_cast<png_uint_32>(surface.Height()), 8, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Each row is Width pixels of four 8-bit RGBA bytes, matching the header just written.
  const std::size_t stride = static_cast<std::size_t>(surface.Width()) * 4;
  for (int y = 0; y < surface.Height(); ++y) {
    png_write_row(png, surface.Rgba().data() + static_cast<std::size_t>(y) * stride);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool Decode(ReadCursor& cursor, png_uint_32& width, png_uint_32& height,
            std::vector<std::uint8_t>& rgba) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &cursor, ReadFromCursor);
  png_read_info(png, info);
  width = png_get_image_width(png, info);
  height = png_get_image_height(png, info);
  // The sides are limited to 16384 before the buffer is sized, so width * height * 4 is at most 1
  // GiB.
  constexpr png_uint_32 kMaxSide = 1 << 14;
  if (width > kMaxSide || height > kMaxSide) png_error(png, "picture too large");
  // These conversions turn palette, gray, low-bit and 16-bit images into 8-bit RGB, with an opaque
  // alpha byte added when the image has none, so every row is width * 4 bytes.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
  // An interlaced image needs several passes; each pass reads every row into the same buffer, and
  // libpng merges them.
  for (int pass = 0; pass < passes; ++pass) {
    for (png_uint_32 y = 0; y < height; ++y) {
      png_read_row(png, rgba.data() + static_cast<std::size_t>(y) * width * 4, nullptr);
    }
  }
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

void SavePng(const Surface& surface, const std::string& path) {
  std::string encoded;
  if (!Encode(surface, encoded)) {
    throw std::runtime_error("Cannot encode the PNG picture for " + path);
  }
  if (!files::WriteWholeFile(path, encoded)) {
    throw std::runtime_error("Cannot write the PNG file " + path);
  }
}

Surface LoadPng(const std::string& path) {
  const std::optional<std::string> data = files::ReadWholeFile(path);
  if (!data) throw std::runtime_error("Cannot read the PNG file " + path);
  // The cursor views the bytes held in data, which outlive the decoding.
  ReadCursor cursor{*data};
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  std::vector<std::uint8_t> rgba;
  if (!Decode(cursor, width, height, rgba)) {
    throw std::runtime_error("The file " + path + " is not a readable PNG picture");
  }
  // The surface is opaque: alpha is dropped.
  Surface surface(static_cast<int>(width), static_cast<int>(height));
  for (png_uint_32 y = 0; y < height; ++y) {
    for (png_uint_32 x = 0; x < width; ++x) {
      const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      // Rgb packs red into the low byte of the surface's colour value.
      surface.SetPixel(static_cast<int>(x), static_cast<int>(y), Rgb(p[0], p[1], p[2]));
    }
  }
  return surface;
}

}  // namespace platform::ui::draw
