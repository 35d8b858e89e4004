#pragma once

#include <deque>
#include <optional>

#include "battle/battle_layout.h"
#include "battle/boss_template.h"
#include "core/functions.h"

namespace pelka {

/// The battle scene's manager. It runs every step of the battle in one fixed order.
class GameEventMgr : public functions {
 public:
  /// `bossId` puts that boss into the battle in place of the area's own.
  GameEventMgr(std::span<const BossTemplate> bosses, std::optional<int> bossId);

  // Bound to the scene's buttons (game_event_menus.cpp).
  void menuOpen(bool open);
  void toggleLoopButton();
  void gotoMenu();
  void gotoMenuResult();
  void gotoNextStage();
  void gotoRetryStage();
  void showResult();
  /// `itemindex` is ten times the item's id plus its quality.
  void s_r_b_resultItemSelect(int itemindex);
  /// The button of mode `pressed` leads to the next mode that the tank has.
  void changeTankMode(int pressed);

 protected:
  void setUp() override;
  void step() override;

 private:
  struct Spawn {
    EnemyTemplate make;
    int wait;  ///< Since the spawn before it, in units of stage progress.
    int series;
  };

  // The frame and its shared signals (game_event_mgr.cpp).
  [[nodiscard]] int bossIdAt(int stage) const { return forcedBossId_.value_or(Util::getBossId(stage)); }
  [[nodiscard]] const BossTemplate* bossAt(int stage) const;
  void preloadBoss();
  void fadeDamageFlash();
  static void playRequestedSounds();
  static void DoShake();
  static void runTimers();
  void fadeAttackBackground();
  void startAura();

  // Stages and waves (game_event_stage.cpp).
  void moveStage();
  static void stageInc();
  void playStageNext();
  void createEnemy();
  void buildWave();
  void queueNormalWave();

  // The tank (game_event_tank.cpp).
  void tankDoMove();
  void createMyShot();
  void followTouches();
  void setShotAngle();
  static bool IsExist(Vec2 screenPoint);
  void setRecovery();
  void showModeButton();

  // The boss's phases, its defeat and the tank's destruction (game_event_outcome.cpp).
  enum class Explosion { SmallAtTank, LargeAtTank, AtBoss };
  void openPhases();
  void announcePhase(int bossId, int phase);
  void defeatBoss();
  void clash();
  void clashAnim(Explosion explosion, float delay);
  static int clashStageDown();

  // LOOP and the exits (game_event_menus.cpp).
  void setText();
  void countDownLoop();
  void restartRun(Widget& panel);
  /// `panel` slides away before the scene changes.
  void leaveFromPanel(Widget& panel, std::string sceneName);

  std::span<const BossTemplate> bossEnemyPrefab;
  std::optional<int> forcedBossId_;
  BattleLayout view;

  float stageProgress = 0;  // 0 to 2000.
  float enemyCount = 0;     // Progress since the last spawn, from 1; 0 while the stage has no wave yet.
  Rank enemyPattern = Rank::Normal;  // Of the current wave.
  std::deque<Spawn> enemylist;
  Handle<enparam> bossObject;

  float counter = 0;           // Frames since the last volley.
  float recoveryProgress = 0;  // Frames towards the next regeneration.

  float loopcounter = 1200;  // Runs down at 90 a second once the run is won.
  bool moveset = false;      // LOOP has begun its reload.
};

}  // namespace pelka
