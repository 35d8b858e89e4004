#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/text/fonts.h"

namespace platform {

/// One glyph's coverage, cut down to its ink.
struct GlyphInk {
  std::vector<std::uint8_t> coverage;  ///< `width` × `height` bytes, the top row first.
  int width = 0, height = 0;
  Vec2 corner;  ///< The lower left corner of the ink, in pixels from the pen on the baseline.
};

/// What `Fonts` needs of a font library. Each backend draws with the one that its system has.
class Fonts::Faces {
 public:
  /// Opens `regular`, `bold` and `fallback` in the folder; a missing one is logged, and draws nothing.
  static std::unique_ptr<Faces> open(const std::string& folder);

  virtual ~Faces() = default;

  [[nodiscard]] virtual bool has(char32_t character) const = 0;
  /// How far the pen moves at `pixelSize`, in pixels; 0 when no face has the character.
  virtual int advance(char32_t character, bool bold, int pixelSize) = 0;
  /// Empty when no face has the character or it has no ink.
  virtual GlyphInk draw(const GlyphKey& key) = 0;
};

}  // namespace platform
