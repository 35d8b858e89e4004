// The battle manager: stage progress and waves.

#include "battle/enemies/stage_enemy.h"
#include "battle/game_event_mgr.h"
#include "core/tables/enemy.h"

namespace pelka {
namespace {

constexpr float stageLength = 2000;
constexpr float waveStart = 150;
constexpr Vec2 spawnPoint{12, 3};

// A bonus of 50 makes the stage pass 1.5 times as fast.
float progressThisFrame() { return frameStep() * ps.D_moveSpeed * (1 + ps.P_movespeedbonus / 100); }

// Of the stages 1 to 5, the third is elite, the fifth has the boss and the others are normal.
Rank rankOfStage(int stage) {
  if (stage % 5 == 0) return Rank::Boss;
  return stage % 5 == 3 ? Rank::Elite : Rank::Normal;
}

}  // namespace

void GameEventMgr::moveStage() {
  stageProgress += progressThisFrame();
  if (stageProgress <= stageLength) return;
  if (!ps.S_ismovenext) {
    // While a boss holds the stage, progress is kept just short of the end.
    stageProgress = stageLength - 1;
    return;
  }
  stageProgress = 0;
  stageInc();
  // Zero tells createEnemy() to build a new wave once progress has passed waveStart. Spawns left
  // over from the old stage wait until then and are cleared by buildWave().
  enemyCount = 0;
  playStageNext();
}

void GameEventMgr::stageInc() {
  ps.S_stageNumber = std::min(ps.S_stageNumber + 1, highestStageNumber);
  ps.S_laststage = std::max(ps.S_laststage, ps.S_stageNumber);
}

void GameEventMgr::playStageNext() {
  const int stage = std::max(ps.S_stageNumber, 0);
  // Shows the last three digits: 217 and 1217 both appear as 2, 1, 7.
  view.StageNumberSR.show(std::array{stage / 100 % 10, stage / 10 % 10, stage % 10});
  playSe(Sfx::Chime);
  view.StageNext.play("play");
}

// Builds at most one wave a stage, since buildWave() sets enemyCount to 1 and it stays above 0
// after the last normal or elite spawn.
void GameEventMgr::createEnemy() {
  const int stage = ps.S_stageNumber;
  if (stageProgress > waveStart && stage > 0 && enemyCount == 0 && ps.S_attr == BattleState::Stage)
    buildWave();
  if (enemylist.empty() || enemyCount <= 0) return;

  enemyCount += progressThisFrame();
  // A copy, because pop_front() destroys the entry while its values are still needed.
  const Spawn next = enemylist.front();
  // The count starts from 1, so a wait of 5 ends at 6.
  if (enemyCount < static_cast<float>(next.wait + 1)) return;
  enemylist.pop_front();
  enparam& spawned = next.make();
  spawned.setPosition(spawnPoint);
  spawned.setValue(next.series, Util::sTh(static_cast<int>(enemyPattern), stage), Util::sTl(stage),
                   enemyPattern);
  enemyCount = 1;

  if (enemyPattern != Rank::Boss) return;
  // The new state keeps the 0 in enemyCount from building a second wave, and S_ismovenext holds
  // the stage.
  ps.S_attr = BattleState::Boss;
  ps.S_ismovenext = false;
  enemyCount = 0;
  bossObject = &spawned;
}

void GameEventMgr::buildWave() {
  enemyCount = 1;
  enemyPattern = rankOfStage(ps.S_stageNumber);
  enemylist.clear();
  const auto& elites = enemy::stageConst[bossIdAt(ps.S_stageNumber)].elites;
  switch (enemyPattern) {
    case Rank::Normal: queueNormalWave(); break;
    case Rank::Elite:
      enemylist = {{eliteEnemyPrefab[elites[0]], 5, 1}, {eliteEnemyPrefab[elites[1]], 1000, 2}};
      break;
    case Rank::Boss:
      // Without a boss the queue stays empty, and the stage runs out like any other.
      if (const BossTemplate* boss = bossAt(ps.S_stageNumber)) enemylist = {{boss->make, 5, 0}};
      break;
  }
}

void GameEventMgr::queueNormalWave() {
  const auto& presets = enemy::stageConst[bossIdAt(ps.S_stageNumber)].presets;
  const int tier = Util::sTl(ps.S_stageNumber);
  int lastTime = 0;
  for (const auto& entry : enemy::normalEnemyPreset[randomOf(presets)]) {
    // Ends the wave at the first entry above the tier, so later entries are dropped even if their
    // own tier would do.
    if (entry.minTier > tier) break;
    // The table holds times from the start of the wave, the queue gaps between spawns. Times of
    // 100 and 200 give a gap of 125 at tier 0 and of 119 at tier 2. The first entry keeps its
    // time.
    const int wait = enemylist.empty() ? entry.time : entry.time - lastTime - 3 * tier + 25;
    enemylist.push_back({normalEnemyPrefab[entry.kind], wait, entry.series});
    lastTime = entry.time;
  }
}

}  // namespace pelka
