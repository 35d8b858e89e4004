// The battle manager: the boss's phases, its defeat, and the tank's destruction.

#include "battle/game_event_mgr.h"
#include "core/bounds.h"
#include "core/tables/companions.h"
#include "platform/runtime.h"

namespace pelka {
namespace {

constexpr float bulletClearFrames = 250;
constexpr float bossInvincibleFrames = 450;

// Goes from the world to screen pixels, and from there back into layout units.
Vec2 onCanvas(Vec2 worldPoint) {
  const Screen& screen = runtime().screen();
  return screen.layoutToScreen().undo(scene().camera.worldToScreen(screen)(worldPoint));
}

// Keeps one word for each thousand stages and one bit for an area: area 5 sets bit 5, which is 32.
void markAreaCleared(int stage) {
  if (hasRow(ps.S_charExp, stage / 1000)) ps.S_charExp[stage / 1000] |= 1 << Util::areaOf(stage) % 32;
}

}  // namespace

void GameEventMgr::openPhases() {
  // The first phase opens when the boss arrives, the others when its value falls below 75 and
  // below 50.
  const std::array reached{ps.S_attr == BattleState::Boss, Util::getBossHp() < 75, Util::getBossHp() < 50};
  for (int phase = 0; phase < 3; ++phase) {
    // The flag is touched only once the phase is reached, and the exchange then lets it open a
    // single time. A fall from 80 to 40 within one frame opens the second and third together.
    if (!reached[phase] || std::exchange(ps.bossStep[phase], true)) continue;
    ps.bossShotDelete = bulletClearFrames;
    ps.bossInvincible = bossInvincibleFrames;
    DelayMethod(0, [] { effects::phaseStart(bossPoint()); });
    DelayMethod(0.6f, [] { playSe(Sfx::Charge); });
    // The id is taken now, because a win within these 1.8 seconds would already have moved the
    // stage number on.
    DelayMethod(1.8f, [this, phase, id = bossIdAt(ps.S_stageNumber)] { announcePhase(id, phase); });
  }
}

void GameEventMgr::announcePhase(int bossId, int phase) {
  playSe(Sfx::Caption);
  auto& caption = view.canvasmisc2.add<spellCardText>();
  caption.setPosition(onCanvas({4, -1}));
  caption.setparam(companions::spellCardName[bossId][phase]);
  // The boss may be gone by the time the caption appears, hence the test.
  if (bossObject) spawnAt<spellCardEffect>({0, 1}).setparam(bossObject->picture);
}

// The order matters. The lottery reads the stage number and C_isRew, so it runs before both
// change, and the area is marked before stageInc() leaves it. setItem() fills the list that the
// result rows are made from, and the save comes after all of these.
void GameEventMgr::defeatBoss() {
  ps.S_attr = BattleState::Won;
  --ps.C_interstitial;
  view.menuButton.active = false;
  setText();

  const std::vector<int> drops = ItemDrop::lottery(Rank::Boss);
  ItemDrop::setItem(drops);
  enparam::showDropItem(drops, {0, 1.5f}, 20);
  ps.C_isRew = false;
  markAreaCleared(ps.S_stageNumber);
  ps.S_tankLv[Upgrade::BossesBeaten] = saturatingAdd(ps.S_tankLv[Upgrade::BossesBeaten], 1);
  stageInc();

  frameClock.timeScale = 0.5f;
  clashAnim(Explosion::AtBoss, 0);
  playSe(Sfx::Explosion);
  // The key is ten times the id plus the quality, the form that the detail view expects. It is
  // copied into the callback, which outlives the loop.
  for (const auto& [key, count] : ps.C_getItemList)
    view.resultList.addRow(key, count, [this, key = key] { s_r_b_resultItemSelect(key); });
  Util::saveData(SaveOp::Save);

  // step() no longer reaches startAura() after a win, so the aura stays off whatever its flag in
  // ps says.
  DelayMethod(1.5f, [this] { view.bossEffectBossfield.active = false; });
  DelayMethod(2, [] { ps.bossSpellBg = false; });
  DelayMethod(3.5f, [] { frameClock.timeScale = 1; });
  DelayMethod(5, [this] {
    view.resultAnim.play("Show");
    view.resultPelkaShowAnim.play("Hide");
  });
  DelayMethod(6, [this] { view.nextstageAnim.play("Out"); });
}

void GameEventMgr::clash() {
  ps.C_isRew = false;
  soundController::soundStop();
  ps.S_attr = BattleState::Clashed;
  view.menuButton.active = false;
  // Done before the save, so that the saved run resumes at the first stage of its ten.
  ps.S_stageNumber -= clashStageDown();
  Util::saveData(SaveOp::Save);

  // The small blasts go off from 0 to 3.8 seconds, the large one follows at 4 and the closing
  // animation at 4.5.
  for (int i = 0; i < 20; ++i) clashAnim(Explosion::SmallAtTank, 0.2f * static_cast<float>(i));
  clashAnim(Explosion::LargeAtTank, 4);
  view.resultPelkaShowAnim.play("Hide");
  view.clashdetailAnim.play("Show");
  DelayMethod(4.5f, [this] { view.nextstageAnim.play("Clash"); });
  ps.timestop = true;
}

// Positions are read when the delay ends. Each small blast shifts the tank from where the last one
// left it, so the shifts add up.
void GameEventMgr::clashAnim(Explosion explosion, float delay) {
  DelayMethod(delay, [this, explosion] {
    switch (explosion) {
      case Explosion::SmallAtTank: {
        playSe(Sfx::TankHit);
        view.M_tank.setPosition(view.M_tank.position() + randomOffset(0.1f, 0.02f));
        const int look = randomInt(0, 2);
        return effects::smallBlast(tankPoint() + randomOffset(0.45f, 0.45f), look);
      }
      case Explosion::LargeAtTank: playSe(Sfx::Explosion); return effects::tankBlast(tankPoint());
      case Explosion::AtBoss: return effects::bossBlast(bossPoint());
    }
  });
}

// The distance back to the first stage of the current ten: 17 gives 6 and 20 gives 9, both leading
// to 11, and 11 gives 0.
int GameEventMgr::clashStageDown() { return (ps.S_stageNumber + 9) % 10; }

}  // namespace pelka
