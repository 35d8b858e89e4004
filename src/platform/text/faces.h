#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/text/fonts.h"

namespace platform {

/// One glyph's coverage, cut down to its ink.
struct GlyphInk {
  std::vector<std::uint8_t> coverage;  ///< `width` × `height` bytes, the top row first.
  int width = 0, height = 0;
  Vec2 corner;  ///< The lower left corner of the ink, in pixels from the pen on the baseline.
};

/// What the fallback draws ahead of the face that it stands beside: Japanese text wants its ellipsis at
/// mid-height, and only the fallback draws it there. The browser's title keeps these in its cut of the
/// fallback.
inline constexpr std::u32string_view fallbackFirst = U"\u2026";

/// The faces to ask for a character, in turn: the regular or bold `face`, then the fallback, but the fallback
/// first for what it draws first.
template <class Face>
std::array<Face*, 2> facesFor(char32_t character, Face* face, Face* fallback) {
  if (fallbackFirst.find(character) != std::u32string_view::npos) return {fallback, face};
  return {face, fallback};
}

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
