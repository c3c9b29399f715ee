#include "platform/ui/draw/font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform/text/strings.h"
#include "platform/ui/draw/font_engine.h"

namespace platform::ui::draw {

int PointsToPixels(double points) { return static_cast<int>(std::lround(points * 96.0 / 72.0)); }

std::string FamilyFor(std::string_view face_name) {
  // MS Sans Serif, the dialogs' font, is drawn in Liberation Sans: at the dialogs' sizes its
  // letters are as wide and as high as the original's, so captions keep to their controls.
  if (text::EqualsIgnoringCase(face_name, "arial") ||
      text::EqualsIgnoringCase(face_name, "ms sans serif")) {
    return "Liberation Sans";
  }
  if (text::EqualsIgnoringCase(face_name, "arial narrow")) return "Liberation Sans Narrow";
  return "DejaVu Sans";
}

namespace detail {
namespace {

struct FontFile {
  std::string path;
  int index = 0;
  auto operator<=>(const FontFile&) const = default;
};

FontFile MatchFontFile(const std::string& family, bool bold, bool italic) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  std::optional<FontFile> file;
  if (match != nullptr) {
    FcChar8* path = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      file = FontFile{reinterpret_cast<const char*>(path), index};
    }
    FcPatternDestroy(match);
  }
  if (!file) throw std::runtime_error("No font file is installed for the family " + family);
  return *file;
}

class Engine;

class FaceSizeImpl final : public FaceSize {
 public:
  FaceSizeImpl(FT_Library library, const FontFile& file, int pixels) {
    if (FT_New_Face(library, file.path.c_str(), file.index, &face_) != 0) {
      throw std::runtime_error("Cannot open the font file " + file.path);
    }
    FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(std::max(1, pixels)));
    const FT_Size_Metrics& m = face_->size->metrics;
    metrics_.ascent = static_cast<int>((m.ascender + 63) >> 6);
    metrics_.height = metrics_.ascent + static_cast<int>((-m.descender + 63) >> 6);
    metrics_.average_width = GlyphOf('x').advance;
  }
  ~FaceSizeImpl() override { FT_Done_Face(face_); }
  FaceSizeImpl(const FaceSizeImpl&) = delete;
  FaceSizeImpl& operator=(const FaceSizeImpl&) = delete;

  const LineMetrics& Metrics() const override { return metrics_; }

  const Glyph& GlyphOf(char32_t code_point) override {
    std::optional<Glyph>& cached =
        code_point < latin_glyphs_.size() ? latin_glyphs_[code_point] : other_glyphs_[code_point];
    if (!cached) cached = Render(code_point);
    return *cached;
  }

 private:
  Glyph Render(char32_t code_point) {
    Glyph glyph;
    if (code_point < 0x20) return glyph;  // control characters take no room
    if (FT_Load_Char(face_, code_point, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) {
      return glyph;
    }
    const FT_GlyphSlot slot = face_->glyph;
    glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return glyph;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.rows = static_cast<int>(bitmap.rows);
    glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.rows);
    for (int y = 0; y < glyph.rows; ++y) {
      const unsigned char* src = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
      std::copy(src, src + glyph.width,
                glyph.coverage.begin() + static_cast<std::ptrdiff_t>(y) * glyph.width);
    }
    return glyph;
  }

  FT_Face face_ = nullptr;
  LineMetrics metrics_;
  std::array<std::optional<Glyph>, 256> latin_glyphs_;  // the code points below U+0100
  std::unordered_map<char32_t, std::optional<Glyph>> other_glyphs_;
};

class Engine {
 public:
  Engine() {
    if (FcInit() == FcFalse) throw std::runtime_error("fontconfig did not start");
    if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("FreeType did not start");
  }
  ~Engine() {
    sizes_.clear();
    FT_Done_FreeType(library_);
    FcFini();
  }
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  FaceSize& Get(const Font& font) {
    const std::string family = FamilyFor(font.name);
    const auto style = std::make_tuple(family, font.bold, font.italic);
    auto file_it = files_.find(style);
    if (file_it == files_.end()) {
      file_it = files_.emplace(style, MatchFontFile(family, font.bold, font.italic)).first;
    }
    const int pixels = PointsToPixels(font.size);
    auto& slot = sizes_[{file_it->second, pixels}];
    if (!slot) slot = std::make_unique<FaceSizeImpl>(library_, file_it->second, pixels);
    return *slot;
  }

  static Engine& Instance() {
    static Engine engine;
    return engine;
  }

 private:
  FT_Library library_ = nullptr;
  std::map<std::tuple<std::string, bool, bool>, FontFile> files_;
  std::map<std::pair<FontFile, int>, std::unique_ptr<FaceSizeImpl>> sizes_;
};

}  // namespace

FaceSize& FaceFor(const Font& font) { return Engine::Instance().Get(font); }

int LineWidth(FaceSize& face, std::string_view text, text::Coding coding) {
  int width = 0;
  for (std::size_t at = 0; at < text.size();) {
    width += face.GlyphOf(text::NextCharacter(coding, text, at)).advance;
  }
  return width;
}

}  // namespace detail

Size TextExtent(const Font& font, std::string_view text, text::Coding coding) {
  detail::FaceSize& face = detail::FaceFor(font);
  return {detail::LineWidth(face, text, coding), face.Metrics().height};
}

}  // namespace platform::ui::draw
