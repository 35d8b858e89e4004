/*
 * Builds a real game already in battle, on top of GameDriver. The constructor fills the shared
 * state `ps` and only then opens the main scene, so stage, tank and speed are set beforehand. The
 * other helpers change `ps` or the scene directly between frames. BossFight chains them: it
 * derives the stage number, opens the battle and waits for the boss.
 */
#include "support/battle_driver.h"

#include "core/functions.h"
#include "core/status_grid.h"
#include "core/tables/enemyL.h"

namespace pelka {
namespace {

/// The boss stage of the boss's own area; the quiz boss has none, and takes the first.
int bossStage(int bossId, int tier) {
  const auto* area = std::ranges::find(enemyL::conv, bossId);
  // Tier 2 with the boss at index 3 of the table gives 1000 * 2 + 10 * 3 + 5 = 2035.
  return 1000 * tier + 10 * (area == enemyL::conv.end() ? 0 : static_cast<int>(area - enemyL::conv.begin())) +
         5;
}

}  // namespace

BattleDriver::BattleDriver(int stage, Setup setup) : GameDriver(std::move(setup)) {
  runtime().addScene("EnhanceL", [] { spawn<functions>(); });
  Util::saveData(SaveOp::Load);
  StatusGrid grid;
  grid.addUpgrades();
  grid.deriveTank(challengeCampSpeed);
  ps.C_config[Config::Loop] = false;
  ps.D_moveSpeed = 1.8f;
  ps.tankX = -3;
  ps.S_stageNumber = stage;
  open("Main");
}

void BattleDriver::aimAt(Vec2 worldPoint) {
  ps.cursorX = worldPoint.x;
  ps.cursorY = worldPoint.y;
}

enparam& BattleDriver::awaitBoss() {
  EXPECT_TRUE(runUntil([] { return ps.S_attr == BattleState::Boss; }, 300));
  return *scene().all<enparam>().back();
}

void BattleDriver::setBossHp(float percent) {
  // The product is taken in double, as a float keeps only about seven digits of a large maximum.
  ps.bossHP = toInt<std::int64_t>(static_cast<double>(ps.bossHPmax) * percent / 100);
}

void BattleDriver::enterPhase(int phase) {
  // `phase` must be 0, 1 or 2, as the index is not checked. Phase 2 with a maximum of 1000 sets
  // 450.
  setBossHp(std::array{100.f, 70.f, 45.f}[phase]);
  run(2);
  EXPECT_TRUE(runUntil([] { return ps.bossShotDelete <= 0; }, 600));
}

std::vector<basis*> BattleDriver::bullets(std::string_view look) {
  std::vector<basis*> found = scene().all<basis>();
  if (!look.empty())
    std::erase_if(found,
                  [&](basis* b) { return !b->picture || b->picture->name.find(look) == std::string::npos; });
  return found;
}

basis& BattleDriver::fire(const BulletTemplate& kind, const Shot& shot) {
  auto& firer = spawn<Shooter>();
  firer.destroy();
  return firer.CreateShot(kind, shot);
}

BossFight::BossFight(int bossId, int tier, Vec2 screen, std::uint64_t seed)
    : BattleDriver(bossStage(bossId, tier), {.options = {.bossId = bossId}, .screen = screen, .seed = seed}) {
  // Both come before awaitBoss(), which may run up to 300 frames of battle.
  toughenTank();
  holdFire();
  boss = &awaitBoss();
}

}  // namespace pelka
