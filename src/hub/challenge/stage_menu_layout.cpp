/*
 * Builds the stage page: level buttons, area cards and tally on the board, and beside it the guide
 * and the boss panel. It stores the pointers that `s_m_init` and `s_m_stageSelect` write through,
 * so the constructor has to finish before either runs. The boss panel takes the same column as the
 * guide. `arrange` works out the chosen card's look from `ps` and the panel's state, which spares
 * the button handlers from doing so.
 */
#include <fmt/format.h>

#include "core/ps.h"
#include "core/tables/companions.h"
#include "core/util.h"
#include "hub/challenge/stage_menu.h"
#include "platform/scene.h"

namespace pelka {
namespace {

constexpr float boardWidth = 812, sideWidth = 416;
constexpr Vec2 cardSize{144, 148};

/// Each area's folder of boss pictures.
constexpr std::array<std::string_view, StageMenu::areaCount> bossFolders{
    "gusara", "zarumo", "yabone", "kesumi", "hebeza", "sabune", "betora",
    "henoha", "nobire", "rudaho", "obaku",  "doruki", "tobeni", "tesabu"};

// The second key is the resting state: the figure rises by 16, grows from 0.85 to full size and
// fades in on the way there.
const Animation entrance{
    {"Enter",
     {{0, {.offset = {0, -16}, .scale = {0.85f, 0.85f}, .opacity = 0}}, {0.3f, {}, Ease::Overshoot}}}};

// Cells are 152 by 156, so index 0 is centred at (-304, 118) and index 14 at (304, -194). The
// shift of 38 makes room for the level buttons: these reach down to 202 above the board's centre,
// and the top row of cards ends at 192.
Place cardPlace(int index) {
  const Vec2 centre = gridCell(index, 5, 3, cardSize + Vec2{8, 8});
  return {centre.x, centre.y - 38, cardSize.x, cardSize.y};
}

Image& addPlate(Widget& parent, Place place, Color color) {
  Image& plate = ui::image(parent, place, "ui/plate");
  plate.color = color;
  return plate;
}

}  // namespace

StageMenu::StageMenu(std::function<void()> gameStart) {
  scene().preload("dolls/face/");
  Image& board = ui::panel(*this, leftColumn(boardWidth), "ui/panel_dark");
  for (int level = 0; level < enemyL::tierCount; ++level) addLevelButton(board, level);
  for (int area = 0; area < areaCount; ++area) addAreaCard(board, area);
  addTally(board);
  addGuide();
  addSubPanel(std::move(gameStart));
}

void StageMenu::addLevelButton(Widget& board, int level) {
  const Place place{gridCell(level, enemyL::tierCount, 1, {95, 0}).x, -60, 90, 72, Anchor::Top};
  // The button covers this slot once its level is open.
  Image& slot = addPlate(board, {place.x, place.y, place.width - 10, place.height - 10, place.anchor},
                         Color::hex(0x281e45));
  ui::image(slot, {0, 1, 34, 34}, "ui/icon_lock").opacity = 0.45f;
  Button& button = ui::button(board, place, fmt::format("Lv{}", level + 1),
                              [this, level] { s_m_stageLvSelect(level); }, {.textSize = 26});
  button.name = fmt::format("level{}", level);
  s_m_b_selectLvButton[level] = &button;
}

void StageMenu::addAreaCard(Widget& board, int area) {
  // Two numberings meet here: the name and the face go by boss, while the printed number, the
  // widget's name and the callback go by area.
  const int boss = enemyL::conv[area];
  auto& card =
      ui::button(board, cardPlace(area), std::string(companions::charName[boss][companions::ShortName]),
                 [this, area] { s_m_stageSelect(area); }, {.face = "ui/card", .textSize = 22});
  card.name = fmt::format("area{}", area);
  card.caption.Y = -48;
  ui::image(card, {0, 16, 96, 96}, fmt::format("dolls/face/d{}", boss));
  ui::label(addPlate(card, {22, -21, 38, 34, Anchor::TopLeft}, ui::green), {0, 2, 34, 26},
            std::to_string(area + 1), {.size = 18, .color = ui::paper});
  Image& stamp = addPlate(card, {26, -11, 88, 32}, ui::red);
  stamp.Angle = 10;
  // The text is a child of the stamp, so `s_m_init` hides both when it switches the stamp off.
  areas_[area] = {&card, &stamp, &ui::label(stamp, {0, 2, 80, 26}, "", {.size = 18, .color = ui::paper})};
}

void StageMenu::addTally(Widget& board) {
  // The cards use cells 0 to 13 of the 5 by 3 grid, which leaves the last one, 14, for the tally.
  // One more area would need a larger grid.
  auto& cell = board.add<Widget>(cardPlace(areaCount));
  ui::image(cell, {0, 34, 56, 56}, "ui/icon_flag");
  tally_ = &ui::label(cell, {0, -16, 136, 36}, "", {.size = 28, .color = ui::gold});
  ui::label(cell, {0, -48, 136, 26}, "クリアした数", {.size = 18, .color = ui::paper});
}

void StageMenu::addGuide() {
  auto& side = add<Widget>(rightColumn(sideWidth));
  ui::image(side, {0, -78, 344, 420}, "heroine/stand");
  addSpeech(side, {0, 216, 384, 136},
            "<size=26>どのエリアへ行こうか？</size>\n"
            "1から10を全部か、11から先をひとつ\nクリアすると、次のレベルが開くよ！");
}

void StageMenu::addSubPanel(std::function<void()> gameStart) {
  // The panel exists from the start and is only played in and out. Level, title, name and figure
  // stay blank until `s_m_stageSelect` fills them for the chosen area.
  subPanel_ = &ui::panel(*this, rightColumn(sideWidth));
  Widget& card = *subPanel_;
  card.animator.use(ui::slidingFromRight);
  Image& theatre = ui::image(card, {.y = 92}, "hub/theatre");
  s_s_i_bossChar = &ui::image(theatre, {0, -10, 316, 316}, "");
  s_s_i_bossChar->animator.use(entrance);
  s_s_t_bossLv = &ui::label(addPlate(card, {-78, -104, 92, 42}, ui::red), {0, 2, 80, 34}, "",
                            {.size = 26, .color = ui::paper});
  areaTitle_ =
      &ui::label(card, {62, -103, 160, 36}, "", {.size = 26, .color = ui::faded, .align = Align::Left});
  s_s_t_bossName = &ui::label(card, {0, -151, 356, 42}, "", {.size = 30});
  ui::button(card, {0, 72, 352, 92, Anchor::Bottom}, "出撃！", std::move(gameStart),
             {.face = ui::Face::Primary, .icon = "ui/icon_tank", .textSize = 42, .sound = std::nullopt})
      .name = "start";
  // Leaving the "Show" state is enough to close: `isSubPanelUp` turns false, and `arrange` then
  // takes the gold off the chosen card.
  ui::button(card, {-32, -30, 72, 72, Anchor::TopRight}, "", [this] { subPanel_->play("Hide"); },
             {.icon = "ui/icon_close", .sound = Sfx::Cancel});
}

void StageMenu::showBoss(int area) {
  // All the figures together would take as much memory as the rest of the scene, so only one is held.
  s_s_i_bossChar->SetSprite(fmt::format("bosses/{}/figure", bossFolders[area]));
  // This has to follow `SetSprite`, since until then the figure shown before is still in use and
  // would not be released.
  scene().releaseUnusedResources();
  s_s_i_bossChar->play("Enter");
  areaTitle_->setText(fmt::format("エリア {}", area + 1));
}

void StageMenu::arrange() {
  for (int area = 0; const AreaCard& card : areas_) {
    // `ps.S_stageNumber` keeps its value after the panel is closed, so the area alone does not
    // tell whether a card is chosen.
    const bool isChosen = area++ == Util::areaOf(ps.S_stageNumber) && isSubPanelUp();
    card.button->SetSprite(isChosen ? "ui/card_gold" : "ui/card");
  }
}

}  // namespace pelka
