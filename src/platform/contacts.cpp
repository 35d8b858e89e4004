/*
 * Turns the sprites entered with add() into sensor–target pairs and reports them to the sensors.
 * resolve() lays a grid over the sensors, walks each target through the cells it touches, and runs
 * the exact overlap test on the candidates. The sorted keys of one call's contacts are kept for
 * the next, which is how a first touch is told from a lasting one. Both input lists are emptied
 * before the callbacks run.
 */
#include "platform/contacts.h"

#include <numeric>

#include "platform/prefetch.h"

namespace platform {
namespace {

using Area = Contacts::Area;

constexpr float smallestCell = 0.4f;
constexpr float cellsPerSensor = 4;

Vec2 leftOf(Vec2 v) { return {-v.y, v.x}; }
// The zero axis doubles as the mark of a circle; a box's axis has length one, so the two cannot be
// confused.
bool isCircle(const Area& area) { return area.axis == Vec2{}; }

/// How far a box reaches from its centre along a unit vector.
float reach(const Area& box, Vec2 along) {
  // A square of half size 1 turned by 45° reaches 0.71 + 0.71 = 1.41 along x.
  return std::abs(dot(box.axis, along)) * box.half.x + std::abs(dot(leftOf(box.axis), along)) * box.half.y;
}

// Measures from the circle's centre to the nearest point of the box, in the box's own axes. With
// half sizes 2 and 1 and a gap of (5, 1) along them, outside is (3, 0), so a radius of 3 just
// touches. The sign of the gap does not matter.
bool circleMeetsBox(const Area& circle, const Area& box, Vec2 gap) {
  const Vec2 outside{std::max(std::abs(dot(gap, box.axis)) - box.half.x, 0.f),
                     std::max(std::abs(dot(gap, leftOf(box.axis))) - box.half.y, 0.f)};
  return squaredLength(outside) <= circle.half.x * circle.half.x;
}

bool overlap(const Area& a, const Area& b) {
  if (!a.bounds.overlaps(b.bounds)) return false;
  const Vec2 gap = b.bounds.centre() - a.bounds.centre();
  if (isCircle(a) && isCircle(b)) return length(gap) <= a.half.x + b.half.x;
  if (isCircle(a)) return circleMeetsBox(a, b, gap);
  if (isCircle(b)) return circleMeetsBox(b, a, gap);
  // Two boxes are apart exactly if a gap shows along one of their four side directions. The
  // comparison is strict, so boxes that only touch count as overlapping.
  return std::ranges::none_of(std::array{a.axis, leftOf(a.axis), b.axis, leftOf(b.axis)}, [&](Vec2 along) {
    return std::abs(dot(gap, along)) > reach(a, along) + reach(b, along);
  });
}

}  // namespace

void Contacts::add(Sprite& sprite, const Transform& transform) {
  const Collider& collider = sprite.collider;
  Area area{.sprite = &sprite};
  if (collider.shape == Collider::Shape::Circle) {
    // A circle stays a circle under uneven scaling: the longer axis sets its radius.
    const float scale = std::sqrt(std::max(squaredLength(transform.right), squaredLength(transform.up)));
    area.half = collider.half * scale;
    area.bounds = Rect::around(transform(collider.offset), area.half * 2);
  } else {
    const Vec2 scale{length(transform.right), length(transform.up)};
    area.half = collider.half * scale;
    area.axis = transform.right / scale.x;
    area.bounds = transform.bounds(Rect::around(collider.offset, collider.half * 2));
  }
  // Also drops a box whose scale.x is zero, for which the division above gives no usable axis.
  // Bounds that are not finite must not get into the grid, whose size is computed from them.
  const bool hasArea = area.half.x > 0 && area.half.y > 0 && std::isfinite(squaredLength(area.bounds.max));
  if (hasArea) (collider.isSensor ? sensors_ : targets_).push_back(area);
}

void Contacts::resolve() {
  pairs_.clear();
  if (!sensors_.empty()) {
    buildGrid();
    findPairs();
  }
  // The pairs hold sprite pointers, not areas, so the lists can go now, and whatever a callback
  // adds is kept for the next resolve().
  sensors_.clear();
  targets_.clear();

  // The old contacts must still be sorted for the binary search below; the sort at the end of the
  // previous call sees to that.
  std::swap(touching_, touchedBefore_);
  touching_.clear();
  for (std::size_t i = 0; i < pairs_.size(); ++i) {
    constexpr std::size_t lookAhead = 4;
    if (i + lookAhead < pairs_.size()) {
      prefetch(pairs_[i + lookAhead].first);
      prefetch(pairs_[i + lookAhead].second);
    }
    const auto [sensor, target] = pairs_[i];
    const PairKey key{target->serial_, sensor->serial_};
    if (!std::ranges::binary_search(touchedBefore_, key)) sensor->onContactEnter(*target);
    sensor->onContactStay(*target);
    // A pair with a destroyed sprite is not remembered as touching.
    if (!sensor->isDestroyed() && !target->isDestroyed()) touching_.push_back(key);
  }
  std::ranges::sort(touching_);
}

template <class Visit>
void Contacts::forEachCell(const Rect& bounds, const Visit& visit) const {
  // Offsets beyond the grid fall into its edge cells, so a target that sticks out still meets the
  // sensors there.
  const auto cell = [this](float offset, int count) {
    return std::clamp(toInt(offset * cellsPerUnit_), 0, count - 1);
  };
  const Vec2 low = bounds.min - covered_.min, high = bounds.max - covered_.min;
  const int firstColumn = cell(low.x, columns_), lastColumn = cell(high.x, columns_);
  for (int row = cell(low.y, rows_), lastRow = cell(high.y, rows_); row <= lastRow; ++row)
    for (int column = firstColumn; column <= lastColumn; ++column) visit(row * columns_ + column);
}

void Contacts::buildGrid() {
  covered_ = sensors_.front().bounds;
  for (const Area& sensor : sensors_) covered_ = covered_.joined(sensor.bounds);
  const Vec2 size = covered_.size();
  const float mostCells = cellsPerSensor * static_cast<float>(sensors_.size());
  // The cell side is the largest of four bounds, which keeps the grid below about three times
  // mostCells. 100 sensors spread over 40 by 10 units give mostCells = 400 and a side of 1, hence
  // 41 columns and 11 rows.
  cellsPerUnit_ = 1 / std::max({smallestCell, std::sqrt(size.x * size.y / mostCells), size.x / mostCells,
                                size.y / mostCells});
  columns_ = toInt(size.x * cellsPerUnit_) + 1;
  rows_ = toInt(size.y * cellsPerUnit_) + 1;

  // Each cell's entry first marks its end, and is counted back to its start as the cell is filled.
  cellStart_.assign(static_cast<std::size_t>(columns_) * rows_ + 1, 0);
  // Counts of 2, 0 and 1 add up to the ends 2, 2, 3; filling then moves them back to the starts 0,
  // 2, 2. The extra last entry stays at 3 and closes the last cell.
  for (const Area& sensor : sensors_) forEachCell(sensor.bounds, [&](int cell) { ++cellStart_[cell]; });
  std::partial_sum(cellStart_.begin(), cellStart_.end(), cellStart_.begin());
  cellSensors_.resize(cellStart_.back());
  for (std::size_t i = sensors_.size(); i-- > 0;)
    forEachCell(sensors_[i].bounds, [&](int cell) { cellSensors_[--cellStart_[cell]] = i; });
}

void Contacts::findPairs() {
  lastTested_.assign(sensors_.size(), nullptr);
  for (const Area& target : targets_) {
    // Without this, clamping would put a distant target into an edge cell and test it there for
    // nothing.
    if (!target.bounds.overlaps(covered_)) continue;
    forEachCell(target.bounds, [&](int cell) {
      for (std::size_t entry = cellStart_[cell]; entry < cellStart_[cell + 1]; ++entry) {
        const std::size_t i = cellSensors_[entry];
        // The mark is set before the test, so a pair that failed in one cell is not tested again
        // in the next.
        if (std::exchange(lastTested_[i], &target) != &target && overlap(sensors_[i], target))
          pairs_.emplace_back(sensors_[i].sprite, target.sprite);
      }
    });
  }
}

}  // namespace platform
