/*
 * Builds everything that a battle shows and binds the buttons to the manager. The constructor runs
 * the helpers below one after another; each adds to a parent made earlier and hands back what the
 * battle has to reach later. Scenery that nobody needs again is spawned and let go. The button
 * actions hold a reference to the manager and run long after construction, so the manager has to
 * outlive the widgets.
 */
#include "battle/battle_layout.h"

#include <fmt/core.h>

#include "battle/display/drop_sprite.h"
#include "battle/display/gauges.h"
#include "battle/game_event_mgr.h"
#include "battle/res.h"
#include "core/tables/companions.h"
#include "platform/scene.h"

namespace pelka {
namespace {

constexpr Pose unseen{.opacity = 0};

const Animation bannerMotion{{"rest", {{0, unseen}}},
                             {"play",
                              {{0, {.offset = {0, 4}}},
                               {0.5f, {.angle = 2}, Ease::Overshoot},
                               {1.1f, {.angle = -1.5f}, Ease::InOut},
                               {1.7f, {}, Ease::InOut},
                               {2.1f, {.offset = {0, 4}, .opacity = 0}, Ease::In}}}};

const Animation drivingOff{{"Hide", {{0, unseen}}},
                           {"Start",
                            {{0, {.offset = {-700, 0}, .opacity = 0}},
                             {0.3f, {}},
                             {0.6f, {.offset = {500, 0}, .opacity = 0}, Ease::In}}}};

/// A panel that comes up `wait` seconds after its "Show".
Animation panelMotion(float wait) {
  constexpr Pose below{.offset = {0, -120}, .opacity = 0};
  return {{"Hidden", {{0, unseen}}, false},
          {"Show", {{wait, below}, {wait + 0.45f, {}, Ease::Overshoot}}},
          {"Out", {{0, {}}, {0.35f, below, Ease::In}}, false}};
}
const Animation resultMotion = panelMotion(0);
const Animation clashMotion = panelMotion(5);  // After the explosions and the curtain's fall.

/// Loads what every battle needs, and creates the objects that nothing has to hold on to.
bgImageMgr& addScenery(int bossId) {
  // Goes ahead of the party_progress objects, whose set-up takes their faces from Res::partyImage.
  spawn<Res>(bossId);
  for (const char* folder :
       {"tank/", "hud/", "effects/", "bullets/", "enemies/", "heroine/", "Sprites/MA/", "Sprites/BG/attack/"})
    scene().preload(folder);
  scene().defineTemplate(std::string(ItemDropPrefab::path),
                         []() -> Object& { return spawn<ItemDropPrefab>(); });
  // Empty seats get one too; it destroys itself in its set-up when S_nowparty holds 0 for its
  // seat.
  for (int seat = 0; seat < static_cast<int>(ps.S_nowparty.size()); ++seat) spawn<party_progress>(seat);
  return spawn<bgImageMgr>();
}

Widget& addCaptionCanvas() {
  // The constant is a path with a leading slash, while the canvas is created by its bare name,
  // "Canvas_misc".
  scene().addCanvas(std::string(BattleLayout::bossCanvasPath.substr(1)));
  return scene().addCanvas("Canvas_misc2");
}

Slider& addProgressGauge(Widget& hud) {
  auto& gauge = hud.add<Slider>(Place{0, 44, 440, 28, Anchor::Bottom},
                                Slider::Pictures{"ui/track", "ui/track_fill", "hud/gauge_tank"});
  gauge.setInteractable(false);
  gauge.setMaxValue(100);
  // The gauge is 440 wide about the middle, so its right end lies at 220 and the flag stands just
  // there.
  ui::image(hud, {224, 72, 0, 0, Anchor::Bottom}, "hud/goal_flag");
  return gauge;
}

std::array<Button*, 3> addModeButtons(Widget& hud, GameEventMgr& manager) {
  const auto add = [&](int mode, std::string text, std::string_view face, std::string_view icon) -> Button* {
    // All three buttons lie on this one spot, so they cover each other while more than one is
    // active. The mode is captured by value because the parameter is gone by the time of a click.
    return &ui::button(hud, {-132, 50, 208, 84, Anchor::BottomRight}, std::move(text),
                       [&manager, mode] { manager.changeTankMode(mode); },
                       {.face = face, .icon = icon, .sound = Sfx::WindUp});
  };
  return {add(TankMode::Normal, "通常", ui::Face::Plain, "ui/icon_tank"),
          add(TankMode::SuperAttack, "超攻撃", ui::Face::Danger, "ui/icon_sword"),
          add(TankMode::SuperDefence, "超防御", ui::Face::On, "ui/icon_shield")};
}

ui::Dialog& addPauseMenu(Widget& hud, GameEventMgr& manager) {
  auto& menu = hud.add<ui::Dialog>(Vec2{680, 560}, "ひとやすみ");
  ui::button(menu.card, {-160, 78, 300, 84, Anchor::Bottom}, "キャンプへ", [&manager] { manager.gotoMenu(); },
             {.icon = "ui/icon_home"});
  ui::button(menu.card, {160, 78, 300, 84, Anchor::Bottom}, "つづける",
             [&manager] { manager.menuOpen(false); }, {.face = ui::Face::Primary, .icon = "ui/icon_right"});
  return menu;
}

/// The card at the end of a battle: the heroine on the left, and on the right a way back to the camp.
Widget& addEndPanel(Widget& hud, GameEventMgr& manager, const Animation& motion, std::string title,
                    std::string_view heroine) {
  Image& card = ui::panel(hud, {0, -10, 1000, 540});
  card.animator.use(motion);
  ui::ribbon(card, {0, -6, 480, 0, Anchor::Top}, std::move(title));
  ui::image(card, {-290, -10, 0, 0}, heroine);
  // The right column of the card runs from -90 to 458. This button covers -90 to 182 and the retry
  // button 194 to 458, which leaves a gap of 12; a change of one width has to be made up in the
  // other.
  ui::button(card, {46, -184, 272, 96}, "キャンプへ", [&manager] { manager.gotoMenuResult(); },
             {.icon = "ui/icon_home"});
  return card;
}

Text& addRetryButton(Widget& card, std::function<void()> action) {
  // Hands back the caption and not the button, so that the result panel's label can be changed
  // later through looptext.
  return ui::button(card, {326, -184, 264, 96}, "RETRY", std::move(action),
                    {.face = ui::Face::Primary, .textSize = 34, .sound = Sfx::Sortie})
      .caption;
}

Widget& addResultPanel(Widget& hud, GameEventMgr& manager) {
  Widget& card = addEndPanel(hud, manager, resultMotion, "ステージクリア！", "heroine/cheer");
  ui::button(card, {106, -72, 392, 96}, "手に入れたもの", [&manager] { manager.showResult(); },
             {.icon = "ui/icon_bag"});
  return card;
}

Widget& addClashPanel(Widget& hud, GameEventMgr& manager) {
  Widget& card = addEndPanel(hud, manager, clashMotion, "ペルカ号、大破……", "heroine/sooty");
  Image& note = ui::image(card, {184, 48, 548, 312}, "ui/well");
  ui::label(note, {0, 92, 500, 60}, "まだまだ、これから！", {.size = 38, .color = ui::red});
  ui::label(note, {0, -40, 500, 180},
            "手に入れた点数は なくなりません。\nキャンプで戦車を強化して、\nもう一度ちょうせんしよう！",
            {.size = 28, .lineHeight = 1.5f});
  addRetryButton(card, [&manager] { manager.gotoRetryStage(); });
  return card;
}

}  // namespace

// The members are initialised in the order of their declaration, and later ones build on earlier
// ones: StageNumberSR on StageNext, the widgets on hud, settings on s_r_configovl, looptext and
// loopButton on resultAnim. Moving a declaration can therefore make an initialiser use a reference
// that is not bound yet.
BattleLayout::BattleLayout(GameEventMgr& manager, int bossId)
    : background(addScenery(bossId)),
      spellBg(spawn<Sprite>("Sprites/BG/attack/stage", Layer::AttackBack)),
      damageHitEffect(spawn<Sprite>("hud/damage_flash", Layer::Flash, Vec2{0.01f, 3})),
      bossEffectBossfield(spawn<EffectBossfield>()),
      M_tank(spawn<TankFigure>()),
      mainCursor(spawn<Sprite>("hud/cursor", Layer::Gauges)),
      StageNext(spawnAt<Sprite>({0, 1.8f}, "hud/stage_banner", Layer::Banner)),
      StageNumberSR(StageNext.add<DigitStrip>(
          DigitStrip::Style{.slots = 3, .pitch = 0.46f, .order = Layer::Banner + 1})),
      canvasmisc2(addCaptionCanvas()),
      hud(scene().addCanvas("Canvas")),
      joystick(
          hud.add<Stick>(Place{180, 56, 360, 112, Anchor::BottomLeft}, "hud/stick_base", "hud/stick_knob")),
      stageProgressSlider(addProgressGauge(hud)),
      superswitchButton(addModeButtons(hud, manager)),
      menuButton(ui::button(hud, {-56, -56, 80, 80, Anchor::TopRight}, "",
                            [&manager] { manager.menuOpen(true); }, {.icon = "ui/icon_pause"})),
      s_r_configovl(addPauseMenu(hud, manager)),
      settings(s_r_configovl.card.add<ui::SettingsPanel>(Vec2{0, 54}, true)),
      nextstageAnim(hud.add<ui::Curtain>()),
      resultPelkaShowAnim(ui::image(hud, {0, -60}, "heroine/ride")),
      resultAnim(addResultPanel(hud, manager)),
      looptext(addRetryButton(resultAnim, [&manager] { manager.gotoNextStage(); })),
      loopButton(ui::button(resultAnim, {386, -72, 144, 96}, "<size=24>LOOP</size>\nOFF",
                            [&manager] { manager.toggleLoopButton(); }, {.textSize = 32})),
      clashdetailAnim(addClashPanel(hud, manager)),
      resultList(hud.add<ResultList>()) {
  // The gauge keeps the reference and reads the button's place on its steps, so the button has to
  // exist first and stay.
  spawn<bosshp_progress>(menuButton);
  spellBg.active = damageHitEffect.active = false;
  // Activating spellBg is not enough to show it: its alpha has to be raised from 0 as well.
  spellBg.color.a = 0;
  StageNext.animator.use(bannerMotion);
  StageNumberSR.setPosition({1.02f, -0.07f});
  resultPelkaShowAnim.animator.use(drivingOff);
}

void BattleLayout::showBeatenBoss(int bossId, const Picture* figure) const {
  // Takes the space that addResultPanel() leaves free: it spans -8 to 204 in height, 16 above the
  // button for the items, whose top is at -24. Each call adds another set of widgets on top of the
  // last, so one call per battle is enough.
  Image& note = ui::image(resultAnim, {184, 98, 548, 212}, "ui/well");
  ui::image(note, {-170, 0, 190, 190}, "").picture = figure;
  ui::label(note, {80, 30, 350, 60}, std::string(companions::charName[bossId][companions::ShortName]),
            {.size = 48, .color = ui::red});
  ui::label(note, {80, -36, 350, 50}, "をたおした！", {.size = 32});
}

}  // namespace pelka
