#pragma once
// PNG snapshots of a surface (libpng).

#include <string>

#include "platform/ui/draw/surface.h"

namespace platform::ui::draw {

// Writes the surface as an 8-bit RGBA PNG file, whole (temporary file, then rename). Throws
// std::runtime_error naming the file when it cannot be written.
void SavePng(const Surface& surface, const std::string& path);

// Reads a PNG file into a surface of its size (any PNG colour type, converted to RGBA). Throws
// std::runtime_error naming the file when it is missing or not a readable PNG.
Surface LoadPng(const std::string& path);

}  // namespace platform::ui::draw
