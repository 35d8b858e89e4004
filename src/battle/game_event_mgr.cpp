/*
 * Sets up the battle and runs its frame. setUp() resets the shared state in ps and announces the
 * first stage. From then on step() first serves the display, the sounds and the LOOP countdown,
 * which go on during a pause, and then the battle itself, which stops on timestop and once the run
 * is won or lost. Other code leaves its wishes in ps, such as a sound, a shake or a flash, and the
 * methods here carry them out and let them run down.
 */
#include "battle/game_event_mgr.h"

#include <fmt/core.h>

#include "battle/res.h"
#include "core/tables/companions.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace pelka {
namespace {

// A step larger than the rest leaves a negative value for one call; the next call makes it exactly
// 0.
void countDown(float& frames) { frames = frames > 0 ? frames - frameStep() : 0; }

}  // namespace

// view is built with bossIdAt(), which reads forcedBossId_, so that member has to be declared
// before view.
GameEventMgr::GameEventMgr(std::span<const BossTemplate> bosses, std::optional<int> bossId)
    : bossEnemyPrefab(bosses), forcedBossId_(bossId), view(*this, bossIdAt(ps.S_stageNumber)) {}

void GameEventMgr::setUp() {
  logMessage(std::to_string(ps.C_interstitial));
  openScene(Music::Battle);
  view.nextstageAnim.play("In");
  Util::lastaccess();

  ps.S_attr = BattleState::Stage;
  ps.S_ismovenext = true;
  ps.bossHP = ps.bossHPmax = Util::sTh(static_cast<int>(Rank::Boss), ps.S_stageNumber);
  ps.bossStep = {};
  ps.bossSpellBg = ps.bossEffectBossfield = ps.isBossMessage = ps.isHideBg = false;
  ps.S_permission = {};
  ps.doShakeCount = 0;
  ps.C_getItemList.clear();
  ps.P_nowhp = ps.P_maxhp;
  ++ps.S_loopCount;
  loopcounter = 1500;

  view.M_tank.setPosition({ps.tankX, TankFigure::standingY});
  view.background.setPictures(Res::backgroundImage[0], Res::backgroundImage[1]);
  setShotAngle();
  showModeButton();
  preloadBoss();
  DelayMethod(0.5f, [this] { playStageNext(); });
}

// Returns null, after logging the id, when the list has no such boss; callers have to test for it.
const BossTemplate* GameEventMgr::bossAt(int stage) const {
  const auto found = std::ranges::find(bossEnemyPrefab, bossIdAt(stage), &BossTemplate::id);
  if (found != bossEnemyPrefab.end()) return &*found;
  logError(fmt::format("no boss has the id {}", bossIdAt(stage)));
  return nullptr;
}

void GameEventMgr::preloadBoss() {
  // The boss waits at the last stage of the five: 11 to 15 all load the boss of 15.
  const BossTemplate* boss = bossAt((ps.S_stageNumber + 4) / 5 * 5);
  if (!boss) return;
  scene().preload(boss->folder);
  boss->prepare();
  // Hidden captions have their glyphs drawn now, and not in the middle of the fight.
  for (const std::string_view caption : companions::spellCardName[boss->id]) {
    auto& hidden = view.canvasmisc2.add<spellCardText>();
    hidden.setparam(caption);
    hidden.active = false;
  }
  view.showBeatenBoss(boss->id, findPicture(fmt::format("{}figure", boss->folder)));
}

void GameEventMgr::step() {
  // Progress runs to 2000, so this gives 0 to 100.
  view.stageProgressSlider.setValue(stageProgress / 20);
  fadeDamageFlash();
  playRequestedSounds();
  // Has to come before the returns below, since it does its work only in the won state.
  countDownLoop();
  if (ps.timestop) return;
  DoShake();
  if (ps.S_attr == BattleState::Won || ps.S_attr == BattleState::Clashed) return;

  moveStage();
  tankDoMove();
  createMyShot();
  followTouches();
  // Comes before openPhases(), which can then open the first phase in the same frame in which the
  // boss appears.
  createEnemy();
  setRecovery();
  runTimers();
  openPhases();
  fadeAttackBackground();
  startAura();
  if (ps.S_stageNumber % 5 != 0) ps.bossSpellBg = false;
  // defeatBoss() changes S_attr, which keeps it from running again.
  if (ps.S_attr == BattleState::Boss && ps.bossHP < 1) defeatBoss();
  if (ps.P_nowhp <= 0) clash();
}

// The strength sets everything at once: 100 is opaque, twice the height and at 1.2, and 50 is half
// opaque, 1.5 times the height and at 0.45. It loses 2 a frame, even during a pause.
void GameEventMgr::fadeDamageFlash() {
  Sprite& flash = view.damageHitEffect;
  flash.active = ps.S_damageHitEffect >= 1;
  if (!flash.active) return;
  const auto strength = static_cast<float>(ps.S_damageHitEffect);
  flash.color = {.a = strength * 0.01f};
  flash.ScaleX = 1280;
  flash.ScaleY = 1 + strength * 0.01f;
  flash.setPosition({0, strength * 0.015f - 0.3f});
  ps.S_damageHitEffect -= 2;
}

void GameEventMgr::playRequestedSounds() {
  for (std::size_t id = 0; id < ps.S_playSe.size(); ++id) {
    int& request = ps.S_playSe[id];
    if (request >= 1) playSe(static_cast<Sfx>(id));
    // A request of 1 sounds once and one of 3 in two frames running. The value then sinks to -10
    // or -11 and rests there.
    if (request >= -9) request -= 2;
  }
}

void GameEventMgr::DoShake() {
  if (ps.doShakeCount <= 0 || !showsEffects()) {
    ps.doShakeCount = 0;
    return;
  }
  ps.doShakeCount -= frameStep();
  // The sign flips each frame and the swing shrinks with the count: 20 frames left move the camera
  // by 0.3, 10 by 0.15.
  scene().camera.position = {0, ps.doShakeCount * (ps.doShakeFlg ? 0.015f : -0.015f)};
  ps.doShakeFlg = !ps.doShakeFlg;
}

void GameEventMgr::runTimers() {
  if (ps.P_invincible > 0) ps.P_invincible -= frameStep();
  // A bonus of 100 doubles the speed, just as it does for the stage progress.
  ps.S_bgspeed = frameStep() * (-0.006f - 0.00006f * ps.P_movespeedbonus);
  ps.S_fgspeed = 5 * ps.S_bgspeed;
  countDown(ps.bossShotDelete);
  countDown(ps.bossInvincible);
}

// Fades by 0.05 a frame, so a full change takes about 20 frames. isHideBg is set only when the
// backdrop is opaque, and is cleared before it begins to fade out.
void GameEventMgr::fadeAttackBackground() {
  Sprite& backdrop = view.spellBg;
  float& alpha = backdrop.color.a;
  if (!ps.bossSpellBg) {
    ps.isHideBg = false;
    alpha = std::max(alpha - 0.05f, 0.f);
    backdrop.active = alpha > 0;
  } else if (!backdrop.active) {
    backdrop.active = true;
  } else if (alpha < 1) {
    alpha += 0.05f;
  } else {
    ps.isHideBg = true;
  }
}

void GameEventMgr::startAura() {
  // The second test keeps the music and the animation from starting afresh in every frame.
  if (!ps.bossEffectBossfield || view.bossEffectBossfield.active) return;
  soundController::soundPlay(Music::Boss);
  view.bossEffectBossfield.active = true;
  view.bossEffectBossfield.playStart();
}

}  // namespace pelka
