#include "platform/ui/draw/font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>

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

// The pattern fontconfig matches and sorts fonts by for a family in a weight and slant, with the
// configuration's and the defaults' substitutions made.
FcPattern* PatternFor(const std::string& family, bool bold, bool italic) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  return pattern;
}

std::optional<FontFile> FileOf(FcPattern* font) {
  FcChar8* path = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &path) != FcResultMatch) return std::nullopt;
  int index = 0;
  FcPatternGetInteger(font, FC_INDEX, 0, &index);
  return FontFile{reinterpret_cast<const char*>(path), index};
}

FontFile MatchFontFile(FcPattern* pattern, const std::string& family) {
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::optional<FontFile> file;
  if (match != nullptr) {
    file = FileOf(match);
    FcPatternDestroy(match);
  }
  if (!file) throw std::runtime_error("No font file is installed for the family " + family);
  return *file;
}

// The fonts that draw what a face lacks, as the platform's text drawing falls back: the fonts
// fontconfig sorts for the face's pattern, best first; for a code point, the first of them that
// has it. The sorted set is made on the first character the face lacks; each code point's font
// is looked up once.
class FallbackFonts {
 public:
  explicit FallbackFonts(FcPattern* pattern) : pattern_(pattern) {}
  ~FallbackFonts() {
    if (sorted_ != nullptr) FcFontSetDestroy(sorted_);
    FcPatternDestroy(pattern_);
  }
  FallbackFonts(const FallbackFonts&) = delete;
  FallbackFonts& operator=(const FallbackFonts&) = delete;

  // The font file for the code point; nullopt when no installed font has it.
  const std::optional<FontFile>& For(char32_t code_point) {
    const auto [found, added] = found_.try_emplace(code_point);
    if (!added) return found->second;
    if (sorted_ == nullptr) {
      FcResult result = FcResultNoMatch;
      sorted_ = FcFontSort(nullptr, pattern_, FcTrue, nullptr, &result);
    }
    for (int i = 0; sorted_ != nullptr && i < sorted_->nfont; ++i) {
      FcCharSet* characters = nullptr;
      if (FcPatternGetCharSet(sorted_->fonts[i], FC_CHARSET, 0, &characters) == FcResultMatch &&
          FcCharSetHasChar(characters, code_point) == FcTrue) {
        found->second = FileOf(sorted_->fonts[i]);
        break;
      }
    }
    return found->second;
  }

 private:
  FcPattern* pattern_;
  FcFontSet* sorted_ = nullptr;
  std::unordered_map<char32_t, std::optional<FontFile>> found_;
};

// A font file opened at one pixel size.
class SizedFace {
 public:
  SizedFace(FT_Library library, const FontFile& file, int pixels) {
    if (FT_New_Face(library, file.path.c_str(), file.index, &face_) != 0) {
      throw std::runtime_error("Cannot open the font file " + file.path);
    }
    FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(std::max(1, pixels)));
  }
  ~SizedFace() { FT_Done_Face(face_); }
  SizedFace(const SizedFace&) = delete;
  SizedFace& operator=(const SizedFace&) = delete;

  FT_Face Get() const { return face_; }

 private:
  FT_Face face_ = nullptr;
};

class FaceSizeImpl final : public FaceSize {
 public:
  // `fallback` gives the face that draws a character the primary face lacks (nullptr: none).
  FaceSizeImpl(FT_Face primary, std::function<FT_Face(char32_t)> fallback)
      : face_(primary), fallback_(std::move(fallback)) {
    const FT_Size_Metrics& m = face_->size->metrics;
    metrics_.ascent = static_cast<int>((m.ascender + 63) >> 6);
    metrics_.height = metrics_.ascent + static_cast<int>((-m.descender + 63) >> 6);
    metrics_.average_width = PixelsOf(GlyphOf('x', 0).advance);
  }

  const LineMetrics& Metrics() const override { return metrics_; }

  int AccentRoom() override {
    if (!accent_room_) {
      // The code page's capitals with accents (U+00C0 to U+00DD), as drawn: the grid fitting
      // may lift an accent above the font's ascent.
      int room = 0;
      for (char32_t capital = 0xC0; capital <= 0xDD; ++capital) {
        if (FT_Get_Char_Index(face_, capital) == 0) continue;
        room = std::max(room, GlyphOf(capital, 0).top - metrics_.ascent);
      }
      accent_room_ = room;
    }
    return *accent_room_;
  }

  const Glyph& GlyphOf(char32_t code_point, int phase) override {
    const std::uint32_t key = code_point * kGlyphPhases + static_cast<std::uint32_t>(phase);
    std::optional<Glyph>& cached =
        key < latin_glyphs_.size() ? latin_glyphs_[key] : other_glyphs_[key];
    if (!cached) cached = Render(code_point, phase);
    return *cached;
  }

 private:
  Glyph Render(char32_t code_point, int phase) {
    Glyph glyph;
    if (code_point < 0x20) return glyph;  // control characters take no room
    FT_Face face = face_;
    if (FT_Get_Char_Index(face, code_point) == 0) {
      if (FT_Face other = fallback_(code_point)) face = other;  // else the primary's box
    }
    if (FT_Load_Char(face, code_point, FT_LOAD_TARGET_NORMAL) != 0) return glyph;
    const FT_GlyphSlot slot = face->glyph;
    // The advance as the font scales it (16.16), unrounded; a bitmap font's as it stands.
    glyph.advance = slot->linearHoriAdvance != 0
                        ? static_cast<int>((slot->linearHoriAdvance + 512) >> 10)
                        : static_cast<int>(slot->advance.x);
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
      FT_Outline_Translate(&slot->outline, phase * (64 / kGlyphPhases), 0);
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return glyph;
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

  FT_Face face_;
  std::function<FT_Face(char32_t)> fallback_;
  LineMetrics metrics_;
  std::optional<int> accent_room_;
  // By code point and phase: the code points below U+0100, then the others.
  std::array<std::optional<Glyph>, 256 * kGlyphPhases> latin_glyphs_;
  std::unordered_map<std::uint32_t, std::optional<Glyph>> other_glyphs_;
};

class Engine {
 public:
  Engine() {
    if (FcInit() == FcFalse) throw std::runtime_error("fontconfig did not start");
    if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("FreeType did not start");
  }
  ~Engine() {
    faces_.clear();
    opened_.clear();
    styles_.clear();
    FT_Done_FreeType(library_);
    FcFini();
  }
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  FaceSize& Get(const Font& font) {
    const std::string family = FamilyFor(font.name);
    auto style_it = styles_.find({family, font.bold, font.italic});
    if (style_it == styles_.end()) {
      FcPattern* pattern = PatternFor(family, font.bold, font.italic);
      auto fallbacks = std::make_unique<FallbackFonts>(pattern);
      style_it = styles_
                     .emplace(std::make_tuple(family, font.bold, font.italic),
                              Style{MatchFontFile(pattern, family), std::move(fallbacks)})
                     .first;
    }
    Style& style = style_it->second;
    const int pixels = PointsToPixels(font.size);
    auto& slot = faces_[{&style, pixels}];
    if (!slot) {
      slot = std::make_unique<FaceSizeImpl>(
          Opened(style.file, pixels), [this, &style, pixels](char32_t code_point) -> FT_Face {
            const std::optional<FontFile>& file = style.fallbacks->For(code_point);
            return file ? Opened(*file, pixels) : nullptr;
          });
    }
    return *slot;
  }

  static Engine& Instance() {
    static Engine engine;
    return engine;
  }

 private:
  // A family in a weight and slant: the file fontconfig matches and the fonts it falls back on.
  struct Style {
    FontFile file;
    std::unique_ptr<FallbackFonts> fallbacks;
  };

  FT_Face Opened(const FontFile& file, int pixels) {
    auto& slot = opened_[{file, pixels}];
    if (!slot) slot = std::make_unique<SizedFace>(library_, file, pixels);
    return slot->Get();
  }

  FT_Library library_ = nullptr;
  std::map<std::tuple<std::string, bool, bool>, Style> styles_;
  std::map<std::pair<FontFile, int>, std::unique_ptr<SizedFace>> opened_;
  std::map<std::pair<const Style*, int>, std::unique_ptr<FaceSizeImpl>> faces_;
};

}  // namespace

FaceSize& FaceFor(const Font& font) { return Engine::Instance().Get(font); }

int LineWidth(FaceSize& face, std::string_view text, text::Coding coding) {
  int pen = 0;
  for (std::size_t at = 0; at < text.size();) {
    pen += face.GlyphOf(text::NextCharacter(coding, text, at), 0).advance;
  }
  return PixelsOf(pen);
}

}  // namespace detail

Size TextExtent(const Font& font, std::string_view text, text::Coding coding) {
  detail::FaceSize& face = detail::FaceFor(font);
  return {detail::LineWidth(face, text, coding), face.Metrics().height};
}

std::vector<int> CharacterEdges(const Font& font, std::string_view text, text::Coding coding) {
  detail::FaceSize& face = detail::FaceFor(font);
  std::vector<int> edges{0};
  int pen = 0;
  for (std::size_t at = 0; at < text.size();) {
    pen += face.GlyphOf(text::NextCharacter(coding, text, at), 0).advance;
    edges.push_back(detail::PixelsOf(pen));
  }
  return edges;
}

int AccentRoom(const Font& font) { return detail::FaceFor(font).AccentRoom(); }

}  // namespace platform::ui::draw
