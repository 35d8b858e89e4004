/*
 * Measures characters and renders them to coverage bitmaps from three font files. Both jobs go
 * through `select`, which picks a face that has the character and sets its size and outline, so
 * the fonts carry state from one call to the next. A font that cannot be opened is logged and
 * skipped from then on, and a character that no face has yields a zero advance and an empty
 * bitmap.
 */
#include <SDL_ttf.h>
#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <utility>

#include "platform/log.h"
#include "platform/owned.h"
#include "platform/text/faces.h"

namespace platform {
namespace {

constexpr int measuringSize = 200;

// The text is rendered in white, so only alpha, the top byte, tells pixels apart: 0x80ffffff gives
// 128. A row may be padded, hence the pitch in place of the width.
std::uint8_t coverageAt(const SDL_Surface& surface, int x, int y) {
  const auto* pixels = static_cast<const std::uint32_t*>(surface.pixels);
  return pixels[y * (surface.pitch / 4) + x] >> 24;
}

// The smallest box around all pixels with coverage. The right and bottom edges are exclusive: ink
// in columns 3 to 7 gives a width of 5. A blank surface 10 wide gives a width of -10, which `draw`
// takes as no ink.
Fonts::Region inkOf(const SDL_Surface& surface) {
  int left = surface.w, right = 0, top = surface.h, bottom = 0;
  for (int y = 0; y < surface.h; ++y) {
    for (int x = 0; x < surface.w; ++x) {
      if (coverageAt(surface, x, y) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x + 1);
      top = std::min(top, y);
      bottom = y + 1;
    }
  }
  return {left, top, right - left, bottom - top};
}

/// The faces as SDL_ttf draws them.
class TtfFaces final : public Fonts::Faces {
 public:
  explicit TtfFaces(const std::string& folder) {
    TTF_Init();
    for (const auto& [face, name] :
         {std::pair{&regular_, "regular"}, {&bold_, "bold"}, {&fallback_, "fallback"}}) {
      const std::string file = fmt::format("{}/{}", folder, name);
      face->font.reset(TTF_OpenFont(file.c_str(), face->size));
      if (face->font)
        TTF_SetFontHinting(face->font.get(), TTF_HINTING_NONE);
      else
        logError(fmt::format("missing font {}", file));
    }
    // The fallback is lighter than the faces that it stands beside.
    if (fallback_.font) TTF_SetFontStyle(fallback_.font.get(), TTF_STYLE_BOLD);
  }

  ~TtfFaces() override {
    // Fonts must be closed before SDL_ttf shuts down, but members are destroyed only after this
    // body has run.
    for (Face* face : {&regular_, &bold_, &fallback_}) face->font.reset();
    TTF_Quit();
  }
  TtfFaces(const TtfFaces&) = delete;
  TtfFaces& operator=(const TtfFaces&) = delete;

  [[nodiscard]] bool has(char32_t character) const override {
    return regular_.has(character) || fallback_.has(character);
  }

  int advance(char32_t character, bool bold, int pixelSize) override {
    int pixels = 0;
    if (TTF_Font* font = select({character, pixelSize, 0, bold}))
      TTF_GlyphMetrics32(font, character, nullptr, nullptr, nullptr, nullptr, &pixels);
    return pixels;
  }

  GlyphInk draw(const Fonts::GlyphKey& key) override {
    TTF_Font* font = select(key);
    const Owned<SDL_Surface, SDL_FreeSurface> surface{
        font ? TTF_RenderGlyph32_Blended(font, key.character, {255, 255, 255, 255}) : nullptr};
    const Fonts::Region ink = surface ? inkOf(*surface) : Fonts::Region{};
    if (ink.width <= 0) return {};

    GlyphInk drawn{.width = ink.width, .height = ink.height};
    drawn.coverage.reserve(static_cast<std::size_t>(ink.width) * ink.height);
    for (int y = 0; y < ink.height; ++y)
      for (int x = 0; x < ink.width; ++x)
        drawn.coverage.push_back(coverageAt(*surface, ink.x + x, ink.y + y));
    int left = 0;
    TTF_GlyphMetrics32(font, key.character, &left, nullptr, nullptr, nullptr, nullptr);
    const int baseline = TTF_FontAscent(font) - key.outline;
    // The corner is the lower left of the ink, measured from the pen with y upwards. With no
    // outline, an ascent of 30 and ink 25 high from row 10 give y = -5, so the glyph hangs 5
    // pixels below the baseline.
    drawn.corner = toVec2(ink.x + std::min(left, 0) - key.outline, baseline - ink.y - ink.height);
    return drawn;
  }

 private:
  struct Face {
    Owned<TTF_Font, TTF_CloseFont> font;
    // The size that the font is set to now; it must start as the size given to `TTF_OpenFont`, or
    // `select` could skip a needed change.
    int size = measuringSize;

    [[nodiscard]] bool has(char32_t character) const {
      return font && TTF_GlyphIsProvided32(font.get(), character);
    }
  };

  /// The font that has the character, set to the size; null when there is none.
  TTF_Font* select(const Fonts::GlyphKey& key) {
    for (Face* face : facesFor(key.character, key.bold ? &bold_ : &regular_, &fallback_)) {
      if (!face->has(key.character)) continue;
      TTF_Font* font = face->font.get();
      // Changing the outline or size makes SDL_ttf drop its cached glyphs, so both are set only
      // when they differ.
      if (TTF_GetFontOutline(font) != key.outline) TTF_SetFontOutline(font, key.outline);
      if (std::exchange(face->size, key.pixelSize) != key.pixelSize) TTF_SetFontSize(font, key.pixelSize);
      return font;
    }
    return nullptr;
  }

  Face regular_, bold_, fallback_;
};

}  // namespace

std::unique_ptr<Fonts::Faces> Fonts::Faces::open(const std::string& folder) {
  return std::make_unique<TtfFaces>(folder);
}

}  // namespace platform
