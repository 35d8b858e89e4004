#pragma once

#include <SDL.h>

#include <map>
#include <set>

#include "platform/owned.h"
#include "platform/runtime.h"

namespace platform {

/// Draws draw lists with SDL, and holds the textures that the scene needs.
class Renderer {
 public:
  explicit Renderer(SDL_Renderer& target) : target_(target) {}

  /// Brings the textures up to date for the list: loads pages, releases unused ones, uploads new glyphs.
  void prepare(const DrawList& list, Runtime& game);
  void draw(const DrawList& list);
  /// Forgets every texture, after the graphics device has lost them.
  void reset();

  /// The texture of a page that `prepare` has loaded; otherwise null.
  [[nodiscard]] SDL_Texture* texture(int page) const;
  [[nodiscard]] SDL_Renderer& target() const { return target_; }
  /// How many pages have been read from disk so far.
  [[nodiscard]] int pagesLoaded() const { return pagesLoaded_; }

 private:
  static void release(SDL_Texture* texture);
  using Texture = Owned<SDL_Texture, release>;

  Texture createTexture(int width, int height);
  void loadPages(const std::set<int>& pages, const PictureCatalog& catalog);
  void uploadGlyphs(Fonts& fonts);

  SDL_Renderer& target_;
  std::map<int, Texture> textures_;
  std::vector<int> indices_;
  int resourceEpoch_ = -1;
  int pagesLoaded_ = 0;
};

}  // namespace platform
