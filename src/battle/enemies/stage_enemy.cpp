/*
 * Runs the frame-by-frame life of a wave enemy and supplies the attack timing that stage enemies
 * share. A step does nothing while time is stopped; otherwise it prepares and starts the chosen
 * move once, advances it and then lets the enemy attack from its new position.
 */
#include "battle/enemies/stage_enemy.h"

#include <fmt/core.h>

#include "core/sound.h"
#include "platform/log.h"

namespace pelka {

void WaveEnemy::step() {
  if (ps.timestop) return;
  if (ps.S_attr != BattleState::Stage) destroy();
  if (!isinit) return;
  if (!isload) {
    // Must come before `startMoving`, so that the move begins with the row as `prepare` left it.
    prepare(move[pattern % 10]);
    startMoving(pattern % 10);
  }
  domove(movepointer);
  if (mayAttack()) attack();
}

void WaveEnemy::onDestroy() {
  // Not through `se`: every kill is heard, however soon after the last.
  if (ps.S_attr == BattleState::Stage) ps.S_playSe[static_cast<std::size_t>(Sfx::EnemyDown)] = 2;
}

bool StageEnemy::mayAttack() const { return X > -6 && X < 6 && Y > -1.5f && Y < 3.5f; }

void StageEnemy::step() {
  WaveEnemy::step();
  // Some come to rest below the road, where a tall screen would show them among the controls.
  opacity = clamp01(Y + 3.4f);
}

void StageEnemy::reportUnknownStyle(std::string_view className) {
  logMessage(fmt::format("{}に想定外のパターンが指定されています。", className));
}

bool StageEnemy::burstFires(const Burst& burst) {
  if (!timersReady({0, 1})) return false;
  Util::playSe(Sfx::EnemyShot);
  delay[0] = std::trunc(tuned(burst.interval));
  scount += frameStep();
  if (scount >= tuned(burst.length)) {
    // With a length of 3 and a count of 3.4, carrying over starts the next burst at 0.4, which
    // keeps the average length right when frame steps are uneven.
    scount = burst.carriesOver ? scount - tuned(burst.length) : 0;
    delay[1] = std::trunc(tuned(burst.pause));
  }
  return true;
}

void StageEnemy::fireAimedBurst(const Burst& burst, const BulletTemplate& bullet, float scale) {
  if (burstFires(burst))
    CreateShot(bullet, {.from = onRing(aim()), .speed = 4 + 0.8f * tier(), .angle = aim(), .scale = scale});
}

bool StageEnemy::attackIsDue(int attacksDone) const {
  const float ahead = moverate / currentRow().frames;
  return (ahead < 0.7f && attacksDone == 0) || (ahead < 0.4f && attacksDone <= 1);
}

void StageEnemy::tumbleDown(MoveRow& row) {
  Angle = randomFloat(0, 360);
  row.p0 = {randomFloat(-8, 8), 4};
  row.p1 = {randomFloat(-8, 8), -4};
}

}  // namespace pelka
