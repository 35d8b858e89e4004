/*
 * Builds the camp's widgets once, in the constructor, and keeps pointers to those that change
 * later. Backdrops, pages and tab buttons all go into the same `tabs_.tabs` entries, so `addTabs`
 * has to create these before `addTabBar` indexes them. Texts that depend on the save start empty
 * here; `setUp` and the methods it calls fill them. Buttons act by calling back into the manager
 * through lambdas that hold `this`.
 */
#include "core/ui/settings.h"
#include "hub/challenge/camp_l_mgr.h"
#include "platform/scene.h"

namespace pelka {
namespace {

// `name` becomes the name of the tab's button and `title` its caption. The views point at
// literals, so they stay valid for the whole run.
struct TabLook {
  std::string_view name, title, icon, backdrop;
};

/// By `ps.C_menuindex`.
constexpr std::array<TabLook, 4> tabLooks{{{"tabStages", "ステージ", "ui/icon_flag", "backdrops/map_room"},
                                           {"tabUpgrades", "強化", "ui/icon_wrench", "backdrops/garage"},
                                           {"tabRanking", "ランキング", "ui/icon_trophy", "backdrops/hall"},
                                           {"tabSettings", "設定", "ui/icon_gear", "backdrops/campfire"}}};

struct BoostEffect {
  std::string_view icon, text;
};

// Wording for the dialogs alone. The factors in it are not derived from a value, so a change to an
// effect needs a change of text here too.
constexpr std::array<BoostEffect, 4> boostEffects{{{"skills/s4", "受けるダメージが\n半分に"},
                                                   {"skills/s5", "相殺力が\n1.3倍に"},
                                                   {"skills/s8", "連射が\nぐんと速く"},
                                                   {"skills/s17", "ドロップが\nもっと豪華に"}}};

constexpr std::string_view coin = "Sprites/MA/i0";
constexpr int debugTrophies = 27;
constexpr float debugConsoleHeight = 470;

/// A dialog that shows what the advert boost does, with room for buttons at its foot.
ui::Dialog& addBoostDialog(Widget& canvas, std::string title, std::string lead) {
  auto& dialog = canvas.add<ui::Dialog>(Vec2{820, 500}, std::move(title));
  ui::label(dialog.card, {0, 176, 740, 40}, std::move(lead), {.size = 28});
  // The four tiles stand in one row with a pitch of 184, so their centres are at -276, -92, 92 and
  // 276. At a width of 174, that leaves gaps of 10.
  for (int index = 0; const BoostEffect& effect : boostEffects) {
    Image& tile = ui::image(dialog.card,
                            {gridCell(index++, boostEffects.size(), 1, {184, 0}).x, 46, 174, 184}, "ui/well");
    ui::image(tile, {0, 32, 88, 88}, effect.icon);
    ui::label(tile, {0, -50, 162, 56}, std::string(effect.text), {.size = 20});
  }
  ui::label(dialog.card, {0, -80, 740, 32}, "効果は、ボスを倒すかペルカ号がこわれるまで続きます。",
            {.size = 22, .color = ui::faded});
  return dialog;
}

}  // namespace

// `tabs_` is a reference and has to be bound here, before the body runs `addTabs` and `addTabBar`,
// which write into it.
CampLMgr::CampLMgr(std::string rankingUrl) : tabs_(add<ui::Tabs>()) {
  scene().preload("hub/");
  scene().preload("heroine/");
  Widget& canvas = scene().addCanvas("CANVAS");
  addTabs(canvas, std::move(rankingUrl));
  addTabBar(canvas);
  d_DebugConsole = &canvas.add<ui::TrophyConsole>(debugTrophies, [this] { recalculateStatus(); });
  d_DebugConsole->card.size.y = debugConsoleHeight;
  addAdvertDialogs(canvas);
  addLoginBonus(canvas);
  nextstageAnim = &canvas.add<ui::Curtain>();
}

// Works in two passes: the first loop pushes one entry for each look with its backdrop, and once
// the pages exist the second fills in `gmenuAnimator` by the same index.
void CampLMgr::addTabs(Widget& canvas, std::string rankingUrl) {
  for (const TabLook& look : tabLooks) {
    scene().preload(look.backdrop);
    Image& background = ui::backdrop(canvas, look.backdrop);
    background.animator.use(ui::fading);
    tabs_.tabs.push_back({.bgAnimator = &background});
  }
  // The page knows nothing of the manager. It gets `gameStart` as a callback for its start button,
  // just as the upgrade page gets `recalculateStatus`.
  stages_ = &canvas.add<StageMenu>([this] { gameStart(); });
  upgrades_ = &canvas.add<UpgradeMenu>([this] { recalculateStatus(); });
  ranking_ = &canvas.add<RankingMenu>(std::move(rankingUrl));
  // The order must match `tabLooks`: stages 0, upgrades 1, ranking 2, settings 3. The array takes
  // its size from there, so a fifth look without a fifth page would leave a null pointer at the
  // end.
  const std::array<Page*, tabLooks.size()> pages{stages_, upgrades_, ranking_, &addSettings(canvas)};
  for (int index = 0; Page * page : pages) tabs_.tabs[index++].gmenuAnimator = page;
  tabs_.submenuAnimator = {&stages_->subPanel(), &upgrades_->subPanel()};
}

Page& CampLMgr::addSettings(Widget& canvas) {
  auto& page = canvas.add<Page>();
  Image& card = ui::panel(page, {0, -14, 640, 500});
  ui::ribbon(card, {0, -6, 360, 0, Anchor::Top}, "設定");
  card.add<ui::SettingsPanel>(Vec2{0, 66});
  Image& plate = ui::image(card, {0, 104, ui::SettingsPanel::rowSize.x, 124, Anchor::Bottom}, "ui/well");
  ui::image(plate, {66, 0, 92, 92, Anchor::Left}, "dolls/face/d5");
  idtext = &ui::label(plate, {58, 0, 376, 96}, "", {.size = 26, .align = Align::Left, .lineHeight = 1.5f});

  auto& debug =
      ui::button(page, {-36, 40, 72, 72, Anchor::BottomRight}, "",
                 [this] { d_DebugConsole->d_showDebugMenu(false); }, {.face = "", .icon = "ui/icon_key"});
  debug.name = "debug";
  debug.opacity = 0.3f;
  return page;
}

void CampLMgr::addTabBar(Widget& canvas) {
  // Wider and deeper than any screen shows, so that only its upper edge is seen.
  Image& bar = ui::panel(canvas, {0, 20, 2400, 160, Anchor::Bottom}, "ui/panel_dark");
  // Measured from the centre of the bar, which lies 20 above the bottom of the canvas. A button's
  // centre is therefore at 43 and the button spans 5 to 81, under the bar's upper edge at 100.
  constexpr float y = 23, height = 76;

  scene().preload(coin);
  Image& purse = ui::image(bar, {-490, y, 264, 60}, "ui/well");
  ui::image(purse, {30, 0, 44, 44, Anchor::Left}, coin);
  e_m_scoreValue = &ui::label(purse, {22, 0, 198, 40}, "", {.size = 26, .align = Align::Left});

  for (int index = 0; index < std::ssize(tabLooks); ++index) {
    const TabLook& look = tabLooks[index];
    // The shift of 42 fits the tabs between the purse and the boost button. Their centres are
    // -249, -55, 139 and 333, so they span -344 to 428, while the purse ends at -358 and the boost
    // button begins at 440.
    const float x = 42 + gridCell(index, tabLooks.size(), 1, {194, 0}).x;
    Button& button =
        ui::button(bar, {x, y, 190, height}, std::string(look.title), [this, index] { gmButton(index); },
                   {.icon = look.icon, .textSize = 22, .sound = std::nullopt});
    button.name = look.name;
    tabs_.tabs[index].button = &button;
  }

  boostButton_ = &ui::button(bar, {532, y, 184, height}, "ブースト", [this] { offerAdvert(); },
                             {.icon = "ui/icon_film", .textSize = 21});
  boostButton_->name = "boost";
}

// Nothing watches `ps.C_isRew`, so this has to run after each change to it: `setUp` calls it on
// entry and `OnUserEarnedReward` after granting the boost.
void CampLMgr::showBoost() {
  boostButton_->caption.setText(ps.C_isRew ? "ブースト中" : "ブースト");
  boostButton_->SetSprite(ps.C_isRew ? ui::Face::Primary : ui::Face::Danger);
}

void CampLMgr::addLoginBonus(Widget& canvas) {
  auto& dialog = canvas.add<ui::Dialog>(Vec2{820, 450}, "ログインボーナス");
  Widget& card = dialog.card;
  ui::image(card, {-226, -8, 340, 340}, "hub/rays");
  ui::image(card, {-226, -8, 294, 360}, "heroine/cheer");
  ui::label(card, {156, 110, 420, 84}, "<size=32>おかえりなさい！</size>\n留守のあいだに点数を集めたよ。",
            {.size = 24});
  Image& purse = ui::image(card, {156, -4, 420, 104}, "ui/well");
  ui::image(purse, {62, 0, 76, 76, Anchor::Left}, coin);
  // `checkLogin` writes the amount just before it shows the dialog.
  loginBonusText = &ui::label(purse, {46, 0, 296, 72}, "", {.size = 52, .color = ui::red});
  ui::button(card, {156, -132, 300, 84}, "受け取る", [this] { hideLoginBonusOvl(); },
             {.face = ui::Face::Primary, .textSize = 32, .sound = Sfx::Coin})
      .name = "closeLoginBonus";
  loginBonusOvl = &dialog;
}

// `offerAdvert` picks one of the two dialogs by `ps.C_isRew`. The button that starts the advert
// does not close the offer: `OnUserEarnedReward` does, so the offer stays up when no reward comes.
void CampLMgr::addAdvertDialogs(Widget& canvas) {
  // A button 84 high reaches up to -124 here, which leaves 28 below the note of `addBoostDialog`,
  // whose lower edge is at -96.
  constexpr float y = -166;
  auto& offer = addBoostDialog(canvas, "広告ブースト", "広告を最後まで見ると、ペルカ号がパワーアップ！");
  ui::button(offer.card, {-190, y, 240, 84}, "やめる", [this] { hideov(*rewardVideoOvl); },
             {.sound = Sfx::Cancel})
      .name = "declineAdvert";
  ui::button(offer.card, {130, y, 360, 84}, "広告を見る", [this] { watchAdvert(); },
             {.face = ui::Face::Primary, .icon = "ui/icon_film", .textSize = 32})
      .name = "watchAdvert";
  rewardVideoOvl = &offer;

  auto& success = addBoostDialog(canvas, "ブースト発動中！", "ペルカ号がパワーアップしています！");
  ui::button(success.card, {0, y, 300, 84}, "OK", [this] { hideov(*rewardedSuccess); },
             {.face = ui::Face::Primary, .textSize = 32})
      .name = "closeBoost";
  rewardedSuccess = &success;
}

}  // namespace pelka
