/*
 * Keeps picture pages and the glyph atlas as SDL textures and draws batches of quads with them.
 * prepare() comes before draw() with the same list: it drops pages that are no longer wanted when
 * the resource epoch changes, loads the missing ones and brings the glyphs up to date. draw()
 * loads nothing and skips a batch whose page has no texture. Worker threads only decode image
 * files; textures are touched on the calling thread alone.
 */
#include "platform/desktop/renderer.h"

#include <SDL_image.h>
#include <fmt/core.h>

#include <deque>
#include <future>

#include "platform/leak_detection.h"
#include "platform/log.h"

namespace platform {
namespace {

using Surface = Owned<SDL_Surface, SDL_FreeSurface>;

// Two triangles that share the diagonal from corner 0 to corner 2.
constexpr std::array quadCorners{0, 1, 2, 0, 2, 3};

SDL_Rect pixelsOf(const Rect& rect) {
  const int x = toInt(std::round(rect.min.x)), y = toInt(std::round(rect.min.y));
  return {x, y, std::max(toInt(std::round(rect.max.x)) - x, 1),
          std::max(toInt(std::round(rect.max.y)) - y, 1)};
}

/// A part of a page that is being decoded.
class Strip {
 public:
  // Decoding starts at once on another thread, with its own copy of the file name.
  Strip(const std::string& file, SDL_Texture* texture, SDL_Rect place)
      : file_(file),
        texture_(texture),
        place_(place),
        decoded_(std::async(std::launch::async, [file] { return Surface{IMG_Load(file.c_str())}; })) {}

  void upload() {
    // Waits for the decoder if need be, and works only once per strip. The size must match,
    // because the update reads as many rows and columns as the place has.
    const Surface pixels = decoded_.get();
    if (pixels && pixels->format->format == SDL_PIXELFORMAT_RGBA32 && pixels->w == place_.w &&
        pixels->h == place_.h)
      SDL_UpdateTexture(texture_, &place_, pixels->pixels, pixels->pitch);
    else
      logError(fmt::format("missing asset {}", file_));
  }

 private:
  std::string file_;
  SDL_Texture* texture_;
  SDL_Rect place_;
  std::future<Surface> decoded_;
};

}  // namespace

void Renderer::release(SDL_Texture* texture) {
  leak_detection::released(texture);
  SDL_DestroyTexture(texture);
}

// Returns an empty pointer on failure. Stored as a page, it counts as present, so prepare() does
// not try again every frame.
Renderer::Texture Renderer::createTexture(int width, int height) {
  Texture texture{
      SDL_CreateTexture(&target_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height)};
  if (!texture) {
    logError(fmt::format("cannot create a texture: {}", SDL_GetError()));
    return texture;
  }
  leak_detection::created(texture.get(), "texture");
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  return texture;
}

SDL_Texture* Renderer::texture(int page) const {
  const auto found = textures_.find(page);
  return found == textures_.end() ? nullptr : found->second.get();
}

// The glyph page goes as well, so the next prepare() uploads all glyphs in use.
void Renderer::reset() { textures_.clear(); }

void Renderer::prepare(const DrawList& list, Runtime& game) {
  std::set<int> wanted = game.scene().preloadedPages();
  list.forEachBatch([&](const Mesh::Batch& batch, const Quad*) { wanted.insert(batch.page); });
  // Old pages go before new ones are loaded, so the two sets need not share memory. While the
  // epoch stays the same, unused pages are kept.
  if (std::exchange(resourceEpoch_, game.scene().resourceEpoch()) != game.scene().resourceEpoch())
    std::erase_if(textures_, [&](const auto& entry) {
      return entry.first != glyphPage && !wanted.contains(entry.first);
    });
  std::erase_if(wanted, [this](int page) { return page == glyphPage || textures_.contains(page); });
  loadPages(wanted, game.pictures());
  uploadGlyphs(game.fonts());
}

void Renderer::loadPages(const std::set<int>& pages, const PictureCatalog& catalog) {
  // Decoding is most of a scene change, so other threads work some strips ahead.
  constexpr std::size_t stripsAhead = 12;
  std::deque<Strip> strips;
  // Uploads the oldest strips first until only `left` remain. This bounds the decoded images held
  // in memory, and 0 finishes them all.
  const auto uploadDownTo = [&strips](std::size_t left) {
    for (; strips.size() > left; strips.pop_front()) strips.front().upload();
  };
  for (const int number : pages) {
    const PictureCatalog::Page& page = catalog.page(number);
    const Texture& texture = textures_[number] = createTexture(page.width, page.height);
    ++pagesLoaded_;
    // A page 1000 high with strips of 256 has files 0 to 3, the last one 232 high.
    for (int top = 0; top < page.height; top += page.stripHeight) {
      strips.emplace_back(fmt::format("{}.{}.png", page.stem, top / page.stripHeight), texture.get(),
                          SDL_Rect{0, top, page.width, std::min(page.stripHeight, page.height - top)});
      uploadDownTo(stripsAhead);
    }
  }
  uploadDownTo(0);
}

void Renderer::uploadGlyphs(Fonts& fonts) {
  std::vector<Fonts::Region> changes = fonts.takeChanges();
  // A new texture has none of the earlier glyphs, so the whole used region replaces the list of
  // changes.
  if (!textures_.contains(glyphPage)) {
    textures_[glyphPage] = createTexture(Fonts::atlasSide, Fonts::atlasSide);
    changes = {fonts.usedRegion()};
  }
  std::vector<SDL_Color> pixels;
  for (const Fonts::Region& region : changes) {
    pixels.clear();
    // White pixels with the coverage as alpha let the vertex colour decide the colour of the text.
    for (int y = region.y; y < region.y + region.height; ++y)
      for (int x = region.x; x < region.x + region.width; ++x)
        pixels.push_back({255, 255, 255, fonts.coverage()[y * Fonts::atlasSide + x]});
    const SDL_Rect rect{region.x, region.y, region.width, region.height};
    SDL_UpdateTexture(texture(glyphPage), &rect, pixels.data(),
                      region.width * static_cast<int>(sizeof(SDL_Color)));
  }
}

void Renderer::draw(const DrawList& list) {
  list.forEachBatch([this](const Mesh::Batch& batch, const Quad* quads) {
    SDL_Texture* page = texture(batch.page);
    if (!page) return;
    // The index pattern is the same for every batch, so the list only grows and is reused. The
    // second quad starts with 6 indices present: first is 4, which adds 4, 5, 6, 4, 6, 7.
    while (indices_.size() < batch.count * quadCorners.size()) {
      const auto first = static_cast<int>(indices_.size() / quadCorners.size() * 4);
      for (const int corner : quadCorners) indices_.push_back(first + corner);
    }
    const SDL_Rect clip = batch.clip ? pixelsOf(*batch.clip) : SDL_Rect{};
    SDL_RenderSetClipRect(&target_, batch.clip ? &clip : nullptr);
    // The cast below also relies on the fields having the same order and types as SDL's; this
    // checks only the size.
    static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
    SDL_RenderGeometry(&target_, page, reinterpret_cast<const SDL_Vertex*>(quads),
                       static_cast<int>(batch.count * 4), indices_.data(),
                       static_cast<int>(batch.count * quadCorners.size()));
  });
  // The clip is state of the render target and would otherwise cut off whatever is drawn next.
  SDL_RenderSetClipRect(&target_, nullptr);
}

}  // namespace platform
