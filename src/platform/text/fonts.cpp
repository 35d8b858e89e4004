/*
 * Keeps the glyphs drawn so far in one square atlas of coverage bytes and hands out tiles that
 * point into it. A request looks in the cache first; otherwise the faces draw the ink, a shelf
 * gives it a place, the bytes are copied in and the region is noted as changed. When no new shelf
 * fits, the atlas is wiped and the generation goes up, so tiles from before must be asked for
 * again. Advances are cached apart from the tiles and outlive such a wipe.
 */
#include "platform/text/fonts.h"

#include <algorithm>
#include <utility>

#include "platform/draw_list.h"
#include "platform/text/faces.h"

namespace platform {
namespace {

constexpr int measuringSize = 200;
constexpr int largestGlyph = 400;
constexpr char32_t standIn = U'□';

}  // namespace

Fonts::Fonts(const std::string& folder)
    : folder_(folder), faces_(Faces::open(folder)), coverage_(std::size_t{atlasSide} * atlasSide) {}

Fonts::~Fonts() = default;

void Fonts::reopen() {
  faces_ = Faces::open(folder_);
  advances_.clear();
  clearAtlas();
}

bool Fonts::has(char32_t character) const { return faces_->has(character); }

float Fonts::advance(char32_t character, bool bold) {
  if (!has(character)) character = standIn;
  // One measurement serves all text sizes: 110 pixels at the measuring size of 200 are stored as
  // 0.55.
  const auto [entry, isNew] = advances_.try_emplace({character, bold});
  if (isNew) {
    const int pixels = faces_->advance(character, bold, measuringSize);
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
  const GlyphInk ink = faces_->draw(drawn);
  // A glyph without ink, such as a space, takes no room in the atlas, but its empty tile is cached
  // so that it is not drawn again.
  if (ink.width <= 0) return glyphs_[key] = {.page = glyphPage};

  // A clear rim keeps the filter from reaching into the neighbours.
  const Region place = allocate(ink.width + 2, ink.height + 2);
  // Ink starts one pixel in from the left and top of its place. The rim is not written here and
  // relies on the atlas having been zeroed.
  for (int y = 0; y < ink.height; ++y)
    std::ranges::copy_n(ink.coverage.begin() + y * ink.width, ink.width,
                        coverage_.begin() + (place.y + 1 + y) * atlasSide + place.x + 1);
  changes_.push_back(place);

  const Vec2 corner = ink.corner - Vec2{1, 1};
  // Stored only now, since allocate() may have emptied the cache. Rows run downwards but the box
  // upwards, so its lower left corner goes with the larger y of the source.
  return glyphs_[key] = {.page = glyphPage,
                         .source = {toVec2(place.x, place.y + place.height) / atlasSide,
                                    toVec2(place.x + place.width, place.y) / atlasSide},
                         .box = {corner, corner + toVec2(place.width, place.height)}};
}

Fonts::Region Fonts::allocate(int width, int height) {
  // Heights are rounded up to a multiple of 8, 17 to 24 for instance, so that glyphs of similar
  // height share a shelf.
  const int shelfHeight = (height + 7) / 8 * 8;
  auto shelf = std::ranges::find_if(shelves_, [&](const Region& used) {
    return used.height == shelfHeight && used.width + width <= atlasSide;
  });
  if (shelf == shelves_.end()) {
    if (usedRegion().height + shelfHeight > atlasSide) clearAtlas();
    // usedRegion() is asked again because a wipe has just set its height back to 0.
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
