#include "platform/text/fonts.h"

#include <SDL_ttf.h>
#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <utility>

#include "platform/draw_list.h"
#include "platform/log.h"
#include "platform/owned.h"

namespace platform {
namespace {

constexpr int measuringSize = 200;
constexpr int largestGlyph = 400;
constexpr char32_t standIn = U'□';

std::uint8_t coverageAt(const SDL_Surface& surface, int x, int y) {
  const auto* pixels = static_cast<const std::uint32_t*>(surface.pixels);
  return pixels[y * (surface.pitch / 4) + x] >> 24;
}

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

}  // namespace

class Fonts::Faces {
 public:
  explicit Faces(const std::filesystem::path& folder) {
    TTF_Init();
    for (const auto& [face, name] :
         {std::pair{&regular_, "regular"}, {&bold_, "bold"}, {&fallback_, "fallback"}}) {
      face->font.reset(TTF_OpenFont((folder / name).c_str(), face->size));
      if (face->font)
        TTF_SetFontHinting(face->font.get(), TTF_HINTING_NONE);
      else
        logError(fmt::format("missing font {}", (folder / name).string()));
    }
    // The fallback is lighter than the faces that it stands beside.
    if (fallback_.font) TTF_SetFontStyle(fallback_.font.get(), TTF_STYLE_BOLD);
  }

  ~Faces() {
    for (Face* face : {&regular_, &bold_, &fallback_}) face->font.reset();
    TTF_Quit();
  }
  Faces(const Faces&) = delete;
  Faces& operator=(const Faces&) = delete;

  [[nodiscard]] bool has(char32_t character) const {
    return regular_.has(character) || fallback_.has(character);
  }

  /// The font that has the character, set to the size; null when there is none.
  TTF_Font* select(const GlyphKey& key) {
    std::array faces{key.bold ? &bold_ : &regular_, &fallback_};
    // Japanese text wants its ellipsis at mid-height, and only the fallback draws it there.
    if (key.character == U'…') std::ranges::reverse(faces);
    for (Face* face : faces) {
      if (!face->has(key.character)) continue;
      TTF_Font* font = face->font.get();
      if (TTF_GetFontOutline(font) != key.outline) TTF_SetFontOutline(font, key.outline);
      if (std::exchange(face->size, key.pixelSize) != key.pixelSize) TTF_SetFontSize(font, key.pixelSize);
      return font;
    }
    return nullptr;
  }

 private:
  struct Face {
    Owned<TTF_Font, TTF_CloseFont> font;
    int size = measuringSize;

    [[nodiscard]] bool has(char32_t character) const {
      return font && TTF_GlyphIsProvided32(font.get(), character);
    }
  };

  Face regular_, bold_, fallback_;
};

Fonts::Fonts(const std::filesystem::path& folder)
    : faces_(std::make_unique<Faces>(folder)), coverage_(std::size_t{atlasSide} * atlasSide) {}

Fonts::~Fonts() = default;

bool Fonts::has(char32_t character) const { return faces_->has(character); }

float Fonts::advance(char32_t character, bool bold) {
  if (!has(character)) character = standIn;
  const auto [entry, isNew] = advances_.try_emplace({character, bold});
  if (isNew) {
    int pixels = 0;
    if (TTF_Font* font = faces_->select({character, measuringSize, 0, bold}))
      TTF_GlyphMetrics32(font, character, nullptr, nullptr, nullptr, nullptr, &pixels);
    // Emboldening widens the fallback's glyphs, but they belong on the same square grid as the others.
    entry->second = std::min(static_cast<float>(pixels) / measuringSize, character < 0x2000 ? 2.f : 1.f);
  }
  return entry->second;
}

Tile Fonts::glyph(const GlyphKey& key) {
  if (const auto known = glyphs_.find(key); known != glyphs_.end()) return known->second;

  GlyphKey drawn = key;
  drawn.character = has(key.character) ? key.character : standIn;
  drawn.pixelSize = std::clamp(key.pixelSize, 1, largestGlyph);
  TTF_Font* font = faces_->select(drawn);
  const Owned<SDL_Surface, SDL_FreeSurface> surface{
      font ? TTF_RenderGlyph32_Blended(font, drawn.character, {255, 255, 255, 255}) : nullptr};
  const Region ink = surface ? inkOf(*surface) : Region{};
  if (ink.width <= 0) return glyphs_[key] = {.page = glyphPage};

  // A clear rim keeps the filter from reaching into the neighbours.
  const Region place = allocate(ink.width + 2, ink.height + 2);
  for (int y = 0; y < ink.height; ++y)
    for (int x = 0; x < ink.width; ++x)
      coverage_[(place.y + 1 + y) * atlasSide + place.x + 1 + x] = coverageAt(*surface, ink.x + x, ink.y + y);
  changes_.push_back(place);

  int left = 0;
  TTF_GlyphMetrics32(font, drawn.character, &left, nullptr, nullptr, nullptr, nullptr);
  const int baseline = TTF_FontAscent(font) - key.outline;
  const Vec2 corner = toVec2(ink.x - 1 + std::min(left, 0) - key.outline, baseline - ink.y - ink.height - 1);
  return glyphs_[key] = {.page = glyphPage,
                         .source = {toVec2(place.x, place.y + place.height) / atlasSide,
                                    toVec2(place.x + place.width, place.y) / atlasSide},
                         .box = {corner, corner + toVec2(place.width, place.height)}};
}

Fonts::Region Fonts::allocate(int width, int height) {
  const int shelfHeight = (height + 7) / 8 * 8;
  auto shelf = std::ranges::find_if(shelves_, [&](const Region& used) {
    return used.height == shelfHeight && used.width + width <= atlasSide;
  });
  if (shelf == shelves_.end()) {
    if (usedRegion().height + shelfHeight > atlasSide) clearAtlas();
    shelf = shelves_.insert(shelves_.end(), {0, usedRegion().height, 0, shelfHeight});
  }
  shelf->width += width;
  return {shelf->width - width, shelf->y, width, height};
}

Fonts::Region Fonts::usedRegion() const {
  return {0, 0, atlasSide, shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height};
}

void Fonts::clearAtlas() {
  std::ranges::fill(coverage_, 0);
  glyphs_.clear();
  shelves_.clear();
  changes_.clear();
  ++generation_;
}

std::vector<Fonts::Region> Fonts::takeChanges() { return std::exchange(changes_, {}); }

}  // namespace platform
