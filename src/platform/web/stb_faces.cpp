#include "platform/web/stb_faces.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/numeric.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wshadow"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace platform {
namespace {

using Coverage = std::vector<std::uint8_t>;

constexpr int floorDiv(int a, int b) { return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0); }

struct Face {
  std::string bytes;
  stbtt_fontinfo info{};
  bool open = false;
  bool emboldened = false;

  bool load(const std::string& file) {
    std::optional<std::string> read = readFile(file);
    if (!read) return false;
    bytes = std::move(*read);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const int offset = stbtt_GetFontOffsetForIndex(data, 0);
    open = offset >= 0 && stbtt_InitFont(&info, data, offset) != 0;
    return open;
  }

  [[nodiscard]] int glyph(char32_t character) const {
    return open ? stbtt_FindGlyphIndex(&info, static_cast<int>(character)) : 0;
  }
  [[nodiscard]] float scale(int pixelSize) const {
    return stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize));
  }
  /// How far emboldening widens the glyphs at the size.
  [[nodiscard]] int overhang(int pixelSize) const { return emboldened ? pixelSize / 10 : 0; }
};

/// A picture of coverage, with its upper left corner in pixels from the pen, y down.
struct Drawn {
  Coverage coverage;
  int width = 0, height = 0, left = 0, top = 0;
};

Drawn filled(const Face& face, int glyph, float scale) {
  Drawn drawn;
  int x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&face.info, glyph, scale, scale, &drawn.left, &drawn.top, &x1, &y1);
  drawn.width = x1 - drawn.left;
  drawn.height = y1 - drawn.top;
  if (drawn.width <= 0 || drawn.height <= 0) return {};
  drawn.coverage.resize(static_cast<std::size_t>(drawn.width) * drawn.height);
  stbtt_MakeGlyphBitmapSubpixel(&face.info, drawn.coverage.data(), drawn.width, drawn.height, drawn.width,
                                scale, scale, 0, 0, glyph);
  return drawn;
}

/// The squared distance from each pixel to the nearest pixel that is `near`, row by row and then column by
/// column, each pass the lower envelope of parabolas.
std::vector<float> squaredDistances(const Coverage& near, int width, int height) {
  constexpr float far = 1e20f;
  std::vector<float> distance(near.size());
  std::ranges::transform(near, distance.begin(), [](std::uint8_t is) { return is != 0 ? 0.f : far; });
  std::vector<float> line, result, bounds;
  std::vector<int> vertices;
  const auto pass = [&](int count, int stride, int lines, int step) {
    line.resize(count);
    result.resize(count);
    vertices.resize(count);
    bounds.resize(count + 1);
    for (int l = 0; l < lines; ++l) {
      float* first = distance.data() + static_cast<std::ptrdiff_t>(l) * step;
      for (int i = 0; i < count; ++i) line[i] = first[i * stride];
      int k = 0;
      vertices[0] = 0;
      bounds[0] = -far;
      bounds[1] = far;
      for (int q = 1; q < count; ++q) {
        const auto meet = [&](int v) {
          return ((line[q] + static_cast<float>(q * q)) - (line[v] + static_cast<float>(v * v))) /
                 static_cast<float>(2 * q - 2 * v);
        };
        float at = meet(vertices[k]);
        while (k > 0 && at <= bounds[k]) at = meet(vertices[--k]);
        vertices[++k] = q;
        bounds[k] = at;
        bounds[k + 1] = far;
      }
      k = 0;
      for (int q = 0; q < count; ++q) {
        while (bounds[k + 1] < static_cast<float>(q)) ++k;
        const auto offset = static_cast<float>(q - vertices[k]);
        result[q] = offset * offset + line[vertices[k]];
      }
      for (int i = 0; i < count; ++i) first[i * stride] = result[i];
    }
  };
  pass(width, 1, height, width);
  pass(height, width, width, 1);
  return distance;
}

/// A band along the shape's edge, reaching `outline` pixels to either side of it. The shape is drawn finer to
/// find its edge, and each pixel covered by as much of its fine pixels as lie in the band.
Drawn stroked(const Face& face, int glyph, float scale, int outline) {
  constexpr int fine = 3;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&face.info, glyph, scale * fine, scale * fine, &x0, &y0, &x1, &y1);
  if (x1 <= x0 || y1 <= y0) return {};
  const int rim = outline + 1;
  Drawn drawn{.left = floorDiv(x0, fine) - rim, .top = floorDiv(y0, fine) - rim};
  drawn.width = -floorDiv(-x1, fine) + rim - drawn.left;
  drawn.height = -floorDiv(-y1, fine) + rim - drawn.top;
  const int width = drawn.width * fine, height = drawn.height * fine;
  Coverage shape(static_cast<std::size_t>(width) * height);
  stbtt_MakeGlyphBitmapSubpixel(&face.info,
                                shape.data() + (y0 - drawn.top * fine) * width + (x0 - drawn.left * fine),
                                x1 - x0, y1 - y0, width, scale * fine, scale * fine, 0, 0, glyph);

  // The nearest pixel of the other side is always one on that side's edge, next to this side; so one walk
  // from the pixels on either side of the edge serves both, at one fine pixel less of distance.
  const auto isInside = [&](int x, int y) { return shape[static_cast<std::size_t>(y) * width + x] >= 128; };
  Coverage edge(shape.size());
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const bool in = isInside(x, y);
      edge[static_cast<std::size_t>(y) * width + x] =
          (x > 0 && isInside(x - 1, y) != in) || (x + 1 < width && isInside(x + 1, y) != in) ||
          (y > 0 && isInside(x, y - 1) != in) || (y + 1 < height && isInside(x, y + 1) != in);
    }
  const std::vector<float> toEdge = squaredDistances(edge, width, height);

  // The true edge lies half a fine pixel beyond the centres of the pixels beside it, and the side across it
  // one pixel further than the pixels on this side's edge.
  const float reach = static_cast<float>(outline * fine) - 0.5f;
  const float reachSquared = reach * reach;
  std::vector<int> inBand(static_cast<std::size_t>(drawn.width) * drawn.height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * width + x;
      if (toEdge[i] <= reachSquared) ++inBand[(y / fine) * drawn.width + x / fine];
    }
  drawn.coverage.resize(inBand.size());
  std::ranges::transform(inBand, drawn.coverage.begin(),
                         [](int count) { return static_cast<std::uint8_t>(count * 255 / (fine * fine)); });
  return drawn;
}

/// Widens the glyph to the right by `pixels`, as a heavier pen would.
void embolden(Drawn& drawn, int pixels) {
  if (pixels <= 0 || drawn.width <= 0) return;
  const int width = drawn.width + pixels;
  Coverage wider(static_cast<std::size_t>(width) * drawn.height);
  for (int y = 0; y < drawn.height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t most = 0;
      for (int from = std::max(x - pixels, 0); from <= std::min(x, drawn.width - 1); ++from)
        most = std::max(most, drawn.coverage[y * drawn.width + from]);
      wider[y * width + x] = most;
    }
  drawn.coverage = std::move(wider);
  drawn.width = width;
}

class StbFaces final : public Fonts::Faces {
 public:
  explicit StbFaces(const std::string& folder) {
    for (const auto& [face, name] :
         {std::pair{&regular_, "regular"}, {&bold_, "bold"}, {&fallback_, "fallback"}}) {
      const std::string file = fmt::format("{}/{}", folder, name);
      if (!face->load(file)) logError(fmt::format("missing font {}", file));
    }
    // The fallback is lighter than the faces that it stands beside.
    fallback_.emboldened = true;
  }

  [[nodiscard]] bool has(char32_t character) const override {
    return regular_.glyph(character) != 0 || fallback_.glyph(character) != 0;
  }

  int advance(char32_t character, bool bold, int pixelSize) override {
    const auto [face, glyph] = select(character, bold);
    if (!face) return 0;
    int width = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&face->info, glyph, &width, &bearing);
    return toInt(std::round(static_cast<float>(width) * face->scale(pixelSize))) + face->overhang(pixelSize);
  }

  GlyphInk draw(const Fonts::GlyphKey& key) override {
    const auto [face, glyph] = select(key.character, key.bold);
    if (!face) return {};
    const float scale = face->scale(key.pixelSize);
    Drawn drawn = key.outline > 0 ? stroked(*face, glyph, scale, key.outline) : filled(*face, glyph, scale);
    embolden(drawn, face->overhang(key.pixelSize));
    return inkOf(drawn);
  }

 private:
  /// The face that has the character and its glyph there; a null face when there is none.
  std::pair<const Face*, int> select(char32_t character, bool bold) const {
    for (const Face* face : facesFor(character, bold ? &bold_ : &regular_, &fallback_))
      if (const int glyph = face->glyph(character); glyph != 0) return {face, glyph};
    return {nullptr, 0};
  }

  static GlyphInk inkOf(const Drawn& drawn) {
    int left = drawn.width, right = 0, top = drawn.height, bottom = 0;
    for (int y = 0; y < drawn.height; ++y)
      for (int x = 0; x < drawn.width; ++x) {
        if (drawn.coverage[y * drawn.width + x] == 0) continue;
        left = std::min(left, x);
        right = std::max(right, x + 1);
        top = std::min(top, y);
        bottom = y + 1;
      }
    if (right <= left) return {};
    GlyphInk ink{.width = right - left, .height = bottom - top};
    ink.coverage.reserve(static_cast<std::size_t>(ink.width) * ink.height);
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) ink.coverage.push_back(drawn.coverage[y * drawn.width + x]);
    ink.corner = toVec2(drawn.left + left, -(drawn.top + bottom));
    return ink;
  }

  Face regular_, bold_, fallback_;
};

}  // namespace

std::unique_ptr<Fonts::Faces> openStbFaces(const std::string& folder) {
  return std::make_unique<StbFaces>(folder);
}

}  // namespace platform
