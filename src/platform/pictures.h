#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/geometry.h"

namespace platform {

/// The idle motion of one layer of a picture; assets/art/README.md describes the kinds.
struct Motion {
  enum class Kind { Still, Sway, Spin, Bob, Slide, Pulse, Flap, Wind, Flicker, Blink };

  Kind kind = Kind::Still;
  float amount = 0, period = 1, phase = 0;
  Vec2 pivot;

  struct Moment {
    Transform transform;
    float opacity = 1;
  };
  [[nodiscard]] Moment at(double seconds) const;
};

/// A piece of an atlas page, and the rectangle that it covers.
struct Tile {
  int page = 0;
  Rect source;  ///< In fractions of the page; `min` belongs to the lower left corner of `box`.
  Rect box;

  /// The same, cut down to `part` of its box.
  [[nodiscard]] Tile cut(const Rect& part) const {
    const Vec2 ratio = source.size() / box.size();
    return {
        page, {source.min + (part.min - box.min) * ratio, source.min + (part.max - box.min) * ratio}, part};
  }
};

/// Lengths are layout pixels from the picture's centre.
struct Picture {
  struct Layer {
    Tile tile;
    Motion motion;
  };

  std::string name;
  Vec2 size;
  float border = 0;  ///< The rim that keeps its size when the picture is stretched.
  std::vector<Layer> layers;
};

/// Knows every picture and where it lies, but holds no pixels: a game with no window needs none.
class PictureCatalog {
 public:
  explicit PictureCatalog(const std::string& folder);

  /// Null for the empty name, and for a missing picture, which is logged the first time.
  const Picture* find(std::string_view name);
  [[nodiscard]] std::set<int> pagesOf(std::string_view namePrefix) const;

  struct Page {
    std::string stem;  ///< The path of its files, which each hold a strip of it, up to their numbers.
    int width = 0, height = 0, stripHeight = 1;
  };
  [[nodiscard]] const Page& page(int number) const { return pages_[number]; }

 private:
  std::vector<Page> pages_;
  std::map<std::string, Picture, std::less<>> pictures_;
  std::set<std::string, std::less<>> missing_;
};

/// Looks a picture up in the running game's catalog.
const Picture* findPicture(std::string_view name);

}  // namespace platform
