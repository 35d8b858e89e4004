#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "platform/color.h"
#include "platform/pictures.h"

namespace platform {

/// The page number that stands for the glyph atlas.
inline constexpr int glyphPage = -1;

/// A position in pixels from the upper left corner of the screen, as the renderer wants it.
struct Vertex {
  Vec2 position;
  std::array<std::uint8_t, 4> color;
  Vec2 source;
};

using Quad = std::array<Vertex, 4>;

/// Quads in drawing order, grouped into runs that need one call each.
struct Mesh {
  struct Batch {
    int page;
    std::optional<Rect> clip;
    std::size_t first, count;
  };

  std::vector<Quad> quads;
  std::vector<Batch> batches;
};

/// Everything that one frame shows, from back to front.
class DrawList {
 public:
  /// Keeps the memory for the next frame.
  void clear();

  /// Sprites of one order are gathered by page, so that mixed bullets do not break into many batches.
  Mesh& meshFor(int order, int page) {
    if (!last_ || lastKey_ != std::pair{order, page}) last_ = &meshes_[lastKey_ = {order, page}];
    return *last_;
  }

  template <class Visit>
  void forEachBatch(const Visit& visit) const {
    for (const auto& [key, mesh] : meshes_)
      for (const Mesh::Batch& batch : mesh.batches) visit(batch, mesh.quads.data() + batch.first);
  }

 private:
  std::map<std::pair<int, int>, Mesh> meshes_;
  std::pair<int, int> lastKey_;
  Mesh* last_ = nullptr;
};

/// Hides part of a bar: from its right end, or of a ring, counter-clockwise from the top.
struct Cutoff {
  enum class Shape { Bar, Ring };

  float hidden = 0;  ///< 0 shows all, 1 nothing.
  Shape shape = Shape::Bar;
};

/// Adds quads to a mesh.
struct Painter {
  Mesh& mesh;
  Transform transform;  ///< From the painted object's own space to that of `Vertex`.
  Color tint;
  std::optional<Rect> clip;

  void tile(const Tile& tile, Color color) const;
  /// Stretches the picture to `size`, with its idle motion as it is at `seconds`.
  void picture(const Picture& picture, Vec2 size, Color color, double seconds, Cutoff cutoff = {}) const;

 private:
  void quad(int page, const Quad& corners) const;
  void framed(const Picture& picture, Vec2 size, Color color) const;
  void wedge(const Tile& tile, Color color, float degrees) const;
};

}  // namespace platform
