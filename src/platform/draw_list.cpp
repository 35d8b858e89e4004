/*
 * Turns pictures into textured quads, gathered in meshes as batches that share a page and a clip.
 * `picture` sends a bordered picture to `framed` and draws others layer by layer, as whole tiles,
 * cut tiles or wedges. All of these end in `quad`, which alone adds to the mesh, so the order of
 * calls is the order of drawing.
 */
#include "platform/draw_list.h"

namespace platform {
namespace {

std::array<std::uint8_t, 4> bytesOf(Color color) {
  const auto byte = [](float channel) { return toInt<std::uint8_t>(channel * 255 + 0.5f); };
  return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

/// One stretch of a framed picture along one axis.
struct Band {
  // `sourceFrom` and `sourceTo` lie in the picture at its natural size, `from` and `to` in the
  // size wanted; both count from the centre.
  float sourceFrom, sourceTo, from, to;
  bool isRim;
};

/// The two rims, and between them the middle, repeated a whole number of times.
std::vector<Band> bandsOf(float natural, float border, float wanted, float rim) {
  const float inner = natural / 2 - border, reach = wanted / 2 - rim;
  // Rounds to the nearest count and then stretches the repeats to fit exactly. Natural 100, border
  // 20, wanted 256 and rim 20 give inner 30 and reach 108: 3.6 becomes 4 repeats, each 54 wide
  // where the natural middle is 60. A picture with no middle gets one repeat, which also avoids
  // dividing by zero.
  const int repeats = inner > 0 ? std::clamp(toInt(reach / inner + 0.5f), 1, 48) : 1;
  const float pitch = 2 * reach / static_cast<float>(repeats);
  std::vector<Band> bands{{-natural / 2, -inner, -wanted / 2, -reach, true}};
  for (int i = 0; i < repeats; ++i) {
    const auto count = static_cast<float>(i);
    bands.push_back({-inner, inner, pitch * count - reach, pitch * (count + 1) - reach, false});
  }
  bands.push_back({inner, natural / 2, reach, wanted / 2, true});
  return bands;
}

}  // namespace

void DrawList::clear() {
  for (auto& [key, mesh] : meshes_) {
    mesh.quads.clear();
    mesh.batches.clear();
  }
}

void Painter::quad(int page, const Quad& corners) const {
  // Only the last batch may grow. Joining an earlier one with the same page would change what
  // covers what, so pages 1, 2, 1 make three batches.
  if (mesh.batches.empty() || mesh.batches.back().page != page || mesh.batches.back().clip != clip)
    mesh.batches.push_back({page, clip, mesh.quads.size(), 0});
  ++mesh.batches.back().count;
  mesh.quads.push_back(corners);
}

void Painter::tile(const Tile& tile, Color color) const {
  const auto bytes = bytesOf(color * tint);
  const Vec2 corner = transform(tile.box.min);
  // The edges are taken as vectors, so a turned or skewed transform carries over to the corners.
  const Vec2 across = transform.right * tile.box.size().x, up = transform.up * tile.box.size().y;
  const Rect& source = tile.source;
  quad(tile.page, {{{corner, bytes, source.min},
                    {corner + across, bytes, {source.max.x, source.min.y}},
                    {corner + across + up, bytes, source.max},
                    {corner + up, bytes, {source.min.x, source.max.y}}}});
}

void Painter::picture(const Picture& picture, Vec2 size, Color color, double seconds, Cutoff cutoff) const {
  if (cutoff.hidden >= 1) return;
  if (picture.border > 0) return framed(picture, size, color);

  const Vec2 stretch = size / picture.size;
  const Transform stretched{transform.right * stretch.x, transform.up * stretch.y, transform.origin};
  for (const Picture::Layer& layer : picture.layers) {
    // A painter for each layer keeps one layer's motion and opacity from reaching the next.
    Painter painter{mesh, stretched, tint, clip};
    if (layer.motion.kind != Motion::Kind::Still) {
      const Motion::Moment moment = layer.motion.at(seconds);
      if (moment.opacity <= 0) continue;
      painter.transform = stretched * moment.transform;
      painter.tint.a *= moment.opacity;
    }
    if (cutoff.hidden <= 0) {
      painter.tile(layer.tile, color);
    } else if (cutoff.shape == Cutoff::Shape::Ring) {
      painter.wedge(layer.tile, color, 360 * (1 - cutoff.hidden));
    } else {
      Rect shown = layer.tile.box;
      // The right side is hidden and the left edge stays: a box 80 wide with 0.25 hidden shows 60.
      shown.max.x -= shown.size().x * cutoff.hidden;
      painter.tile(layer.tile.cut(shown), color);
    }
  }
}

void Painter::framed(const Picture& picture, Vec2 size, Color color) const {
  if (size.x <= 0 || size.y <= 0) return;
  const Tile& whole = picture.layers.front().tile;
  // Limits the rim to half the shorter side, so opposite rims never overlap: a border of 20 in a
  // size of 30 by 100 becomes 15.
  const float rim = std::min({picture.border, size.x / 2, size.y / 2});
  const auto columns = bandsOf(picture.size.x, picture.border, size.x, rim);
  const auto rows = bandsOf(picture.size.y, picture.border, size.y, rim);
  const auto piece = [&](const Band& column, const Band& row, const Rect& box) {
    Tile part = whole.cut({{column.sourceFrom, row.sourceFrom}, {column.sourceTo, row.sourceTo}});
    part.box = box;
    tile(part, color);
  };
  // One middle piece is stretched over the whole centre; only the edges repeat. Index 1 is always
  // a middle band, as `bandsOf` makes at least one.
  piece(columns[1], rows[1], Rect::around({}, size).grown({-rim, -rim}));
  for (const Band& row : rows)
    for (const Band& column : columns)
      if (row.isRim || column.isRim) piece(column, row, {{column.from, row.from}, {column.to, row.to}});
}

void Painter::wedge(const Tile& tile, Color color, float degrees) const {
  const auto bytes = bytesOf(color * tint);
  const auto vertexAt = [&](Vec2 fromCentre) {
    return Vertex{transform(tile.box.centre() + fromCentre * tile.box.size() / 2), bytes,
                  tile.source.centre() + fromCentre * tile.source.size() / 2};
  };
  // Dividing by the larger part pushes the ray out to the box's edge: 45 degrees lands on the
  // corner (1, 1). Angles past the end stop at the end.
  const auto onEdge = [&](float turned) {
    const Vec2 ray = polar(90 - std::min(turned, degrees));
    return vertexAt(ray / std::max(std::abs(ray.x), std::abs(ray.y)));
  };
  // Each quad covers a quarter turn clockwise from the top, with the box's corner as its third
  // point. For 120 degrees the second quad has points at 90, 120 and 120, and so shrinks to a
  // triangle.
  for (const float start : {0.f, 90.f, 180.f, 270.f})
    if (start < degrees)
      quad(tile.page, {vertexAt({}), onEdge(start), onEdge(start + 45), onEdge(start + 90)});
}

}  // namespace platform
