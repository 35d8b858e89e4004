/*
 * Moves an enemy along its table of legs and counts down its fire timers. The spawner gives the
 * values through setValue(); startMoving() then puts the enemy on a row, and each call of domove()
 * advances it by one frame. A leg is a countdown of moverate from the row's frames, and the rest
 * that follows it is a countdown of movedelay. enterRow() reloads the state that a leg needs, and
 * nextRow() finds the leg to follow by its label.
 */
#include "battle/enparam.h"

#include "battle/display/drop_sprite.h"
#include "core/util.h"
#include "platform/scene.h"

namespace pelka {
namespace {

constexpr float restAtLabelSwitch = 30;

}  // namespace

enparam::enparam(const Design& design)
    : Shooter(design.figure, Layer::Enemies),
      move(design.move.begin(), design.move.end()),
      diff_(design.diff) {
  collider = design.contact;
  tag = Tag::Enemy;
}

void enparam::setValue(int series, int hitPoints, int difficultyTier, Rank spawnRank) {
  pattern = series;
  hp = hitPoints;
  lv = difficultyTier;
  rank = spawnRank;
  isinit = isDrop = true;
}

// Three items leave at 240, 260 and 280 degrees.
void enparam::showDropItem(std::span<const int> items, Vec2 from, float seconds) {
  float direction = 270 - 10 * static_cast<float>(items.size());
  for (const int code : items) {
    auto* drop = scene().instantiate<ItemDropPrefab>(ItemDropPrefab::path);
    if (!drop) return;
    drop->setPosition(from);
    drop->setParam(Util::itemDetail(code, ItemField::Id), Util::itemDetail(code, ItemField::Quality),
                   direction, seconds);
    direction += 20;
  }
}

float enparam::getBossHp() { return Util::getBossHp(); }

// With a step of 1, a timer loaded with 10 refuses nine calls and passes on the tenth. While one
// timer is pending, those that have run out go on falling too.
bool enparam::timersReady(std::initializer_list<int> timers) {
  if (std::ranges::all_of(timers, [this](int timer) { return delay[timer] <= 1; })) return true;
  for (const int timer : timers) delay[timer] -= frameStep();
  return false;
}

bool enparam::timerFires(int timer, float interval) {
  if (!timersReady({timer})) return false;
  delay[timer] = std::trunc(interval);
  return true;
}

void enparam::startMoving(int row) {
  isload = true;
  setPosition(move[row].p0);
  enterRow(row);
}

void enparam::enterRow(int row) {
  movepointer = row;
  startPosition = position();
  endPosition = currentRow().end();
  moverate = std::trunc(currentRow().frames);
}

// Looks at each row once, beginning at `from` and wrapping round: with 5 rows and `from` 3 the
// order is 3, 4, 0, 1, 2. Without a match the enemy repeats its current row.
int enparam::nextRow(int label, int from) const {
  const int rows = static_cast<int>(move.size());
  for (int row = from; row < from + rows; ++row)
    if (move[row % rows].label == label) return row % rows;
  return movepointer;
}

void enparam::domove(int label) {
  if (movepointer != 0 && currentRow().label != label) {
    enterRow(nextRow(label, 0));
    // Without this a curve would compute its start from p0, and the enemy would jump there.
    d3firstlock = true;
    movedelay = restAtLabelSwitch;
  }
  if (movedelay > 0) {
    movedelay -= frameStep();
    return;
  }

  const MoveRow& row = currentRow();
  // Grows from 0 to 1: a leg of 60 frames with 45 left is at 0.25.
  const float t = (row.frames - moverate) / row.frames;
  if (row.isCurve()) {
    // Both ends slide along the legs of the bend, so with a linear easing the point between them
    // draws a quadratic Bézier curve.
    if (!d3firstlock) startPosition = lerp(row.p0, row.p1, t);
    endPosition = lerp(row.p1, row.p2, t);
  }
  setPosition(lerp(startPosition, endPosition, Util::easing(row.easing, t)));

  // Tested after the move, so that the frame with nothing left still puts the enemy on its end
  // point.
  if (moverate > 0) {
    moverate -= frameStep();
    return;
  }
  movedelay = row.wait;
  d3firstlock = false;
  enterRow(nextRow(label, movepointer + 1));
}

}  // namespace pelka
