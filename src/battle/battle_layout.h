#pragma once

#include "battle/display/background.h"
#include "battle/display/effects.h"
#include "battle/display/numbers.h"
#include "battle/display/result_list.h"
#include "battle/tank.h"
#include "core/ui/settings.h"

namespace pelka {

class GameEventMgr;

/// The objects and widgets of the battle scene, with its buttons bound to the manager. Widgets are declared
/// from back to front.
struct BattleLayout {
  /// Where a boss may put widgets of its own.
  static constexpr std::string_view bossCanvasPath = "/Canvas_misc";

  /// The boss decides the scenery.
  BattleLayout(GameEventMgr& manager, int bossId);

  /// Fills the result panel in, ahead of the fight.
  void showBeatenBoss(int bossId, const Picture* figure) const;

  bgImageMgr& background;
  Sprite& spellBg;  ///< The background while the boss attacks.
  Sprite& damageHitEffect;
  EffectBossfield& bossEffectBossfield;
  TankFigure& M_tank;
  Sprite& mainCursor;
  Sprite& StageNext;          ///< The stage banner.
  DigitStrip& StageNumberSR;  ///< Its digits.

  Widget& canvasmisc2;  ///< Holds the attack captions.
  Widget& hud;
  Stick& joystick;
  Slider& stageProgressSlider;
  std::array<Button*, 3> superswitchButton;  ///< By tank mode.
  Button& menuButton;

  ui::Dialog& s_r_configovl;  ///< The pause menu.
  ui::SettingsPanel& settings;
  ui::Curtain& nextstageAnim;
  Image& resultPelkaShowAnim;  ///< The heroine, driving off along the closed curtain.

  Widget& resultAnim;
  Text& looptext;  ///< The label of its retry button.
  ui::TextButton& loopButton;
  Widget& clashdetailAnim;
  ResultList& resultList;
};

}  // namespace pelka
