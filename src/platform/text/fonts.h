#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/pictures.h"

namespace platform {

/// The faces `regular`, `bold` and `fallback` of a folder, and an atlas of the glyphs drawn from them so far.
class Fonts {
 public:
  static constexpr int atlasSide = 2048;

  struct GlyphKey {
    char32_t character;
    int pixelSize;
    int outline;  ///< Above 0, the glyph is only a stroke that reaches so many pixels beyond the shape.
    bool bold;
    auto operator<=>(const GlyphKey&) const = default;  // NOLINT(modernize-use-nullptr): a false alarm
  };

  explicit Fonts(const std::string& folder);
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  /// Opens the folder's faces again, as they are now, where a face has come whole that was cut down before:
  /// every text is laid out and drawn anew, and a character that had no glyph may have one now.
  void reopen();

  [[nodiscard]] bool has(char32_t character) const;
  /// How far the pen moves, as a fraction of the text size.
  float advance(char32_t character, bool bold);
  /// The tile's box is in screen pixels from the pen on the baseline.
  Tile glyph(const GlyphKey& key);

  /// Tiles from an earlier generation are void: the atlas starts afresh when it is full.
  [[nodiscard]] int generation() const { return generation_; }
  void clearAtlas();

  /// The atlas, one byte of coverage to a pixel.
  [[nodiscard]] const std::vector<std::uint8_t>& coverage() const { return coverage_; }
  struct Region {
    int x, y, width, height;
  };
  /// What has been drawn to the atlas since the last call.
  std::vector<Region> takeChanges();
  /// The part of the atlas that holds glyphs.
  [[nodiscard]] Region usedRegion() const;

  /// The font library that draws the glyphs: each backend has its own (faces.h).
  class Faces;

 private:
  Region allocate(int width, int height);

  std::string folder_;
  std::unique_ptr<Faces> faces_;
  std::map<std::pair<char32_t, bool>, float> advances_;
  std::map<GlyphKey, Tile> glyphs_;
  std::vector<std::uint8_t> coverage_;
  std::vector<Region> shelves_;  // The used part of each.
  std::vector<Region> changes_;
  int generation_ = 0;
};

}  // namespace platform
