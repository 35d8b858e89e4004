/*
 * Runs a boss frame by frame: it publishes the position, checks for the end, waits out messages,
 * flies the entrance and then runs the phase that the hit points select. The early returns in step
 * depend on their order, and subclasses supply the attacks.
 */
#include "bosses/boss.h"

#include "battle/display/gauges.h"
#include "platform/scene.h"

namespace pelka {
namespace {

constexpr Vec2 bosshp_rev{1.2f, 0.5f};  // From the boss to its gauge.
constexpr float framesHeldAtEntrance = 250;

int phaseAt(float percent) {
  if (percent >= 75) return 0;
  return percent >= 50 ? 1 : 2;
}

}  // namespace

Boss::Boss(const Design& design)
    : enparam({design.figure, design.contact, design.diff, design.move}), phases_(design.phases) {
  tag = Tag::Boss;
  setScale(normalScale);
}

void Boss::setUp() {
  movehistory.fill({2, 5});
  bosshp_Obj = scene().find(bosshp_progress::path);
}

void Boss::step() {
  ps.bossX = X;
  ps.bossY = Y;
  if (ps.timestop || !isinit) return;
  if (!isload) enter();
  if (getBossHp() <= 0) {
    isinit = false;
    return destroyAfter(1);
  }
  if (ps.isBossMessage) return;

  dragGaugeAlong();
  if (bulletClearRuns()) {
    delay[0] = delay[1] = delay[2] = 0;
    ps.bossSpellBg = false;
  }
  if (movepointer == 0 && moverate > 0) {
    // Set again on every entrance frame, so the full 250 still stand when it ends and hold back
    // the first attack.
    ps.bossInvincible = ps.bossShotDelete = framesHeldAtEntrance;
    return domove(0);
  }
  ps.bossSpellBg = ps.bossEffectBossfield = true;
  // When one phase's drain ends it, the next runs in the same frame.
  for (phase_ = 0; phase_ < 3; ++phase_)
    if (phaseAt(getBossHp()) == phase_) runPhase(phase_);
}

void Boss::enter() {
  const float haste = 1 - 0.075f * tier();
  for (MoveRow& row : move) {
    row.frames *= haste;
    row.wait *= haste;
  }
  startMoving(pattern);
}

void Boss::dragGaugeAlong() {
  // The back holds the position of nine frames ago, so the gauge trails behind the boss.
  std::shift_right(movehistory.begin(), movehistory.end(), 1);
  movehistory.front() = position();
  if (bosshp_Obj) bosshp_Obj->setPosition(movehistory.back() + bosshp_rev);
}

void Boss::runPhase(int phase) {
  const auto& [label, drain] = phases_[phase];
  if (label) domove(*label);
  if (bulletClearRuns()) return;
  // The + 1 makes the drain felt even with few hit points: 10000 × 2e-5 is 0.2, which still costs
  // 1 a frame.
  ps.bossHP -= toInt(static_cast<float>(ps.bossHPmax) * drain) + 1;
  constexpr std::array attacks{&Boss::phase0, &Boss::phase1, &Boss::phase2};
  (this->*attacks[phase])();
}

// The exchange is reached only once bossStep is set, so an early call does not use up the single
// sending.
bool Boss::sendsOnce(bool& sent) const { return ps.bossStep[phase_] && !std::exchange(sent, true); }

}  // namespace pelka
