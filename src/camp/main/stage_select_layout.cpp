/*
 * Lays out the stage select, with the boss and its drops on the left and the slider with its step
 * buttons on the right. The pictures and most texts start empty and are filled by refresh. Moving
 * the slider only marks a refresh as due, and step carries it out, so several changes between two
 * steps cost one refresh.
 */
#include <fmt/format.h>

#include "camp/main/stage_select.h"

namespace pelka::camp {

StageSelect::StageSelect(CampMgr& camp) : SubPanel(fullSize, "ステージ選択"), maintl(camp) {
  buildBoss();
  buildSlider();
  ui::button(card, {190, -194, 400, 100}, "ここから出撃", [this] { wp_m_gamestart(); },
             {.face = ui::Face::Primary, .icon = "ui/icon_flag", .textSize = 34, .sound = {}});
}

void StageSelect::buildBoss() {
  Image& board = ui::image(card, {-310, -12, 350, 480}, "ui/panel_dark");
  ui::label(board, {0, 202, 280, 32}, "このステージのボス", ui::outlined(22));
  // Pressing the portrait passes 0, which puts the general caption back in place of a drop's name.
  Button& portrait = ui::button(board, {0, 86, 170, 170}, "", [this] { wp_m_setItemName(0); }, {.face = ""});
  portrait.name = "boss";
  wp_m_bossImage = &ui::image(portrait, Place::filling(), "");
  wp_m_bossNameText = &ui::label(board, {0, -38, 300, 48}, "", ui::outlined(36));
  wp_m_dropItemName = &ui::label(board, {0, -196, 310, 32}, "", ui::outlined(22));
  for (int num = 1; Image * &picture : wp_m_bossDrop) {
    // The buttons sit at -100, 0 and 100 for drops 1, 2 and 3. The lambda copies `num` before it
    // is raised below, so each button keeps its own number.
    Button& drop = ui::button(board, {100 * static_cast<float>(num - 2), -122, 92, 92}, "",
                              [this, num] { wp_m_setItemName(num); }, {.face = "ui/card"});
    drop.name = fmt::format("drop{}", num++);
    picture = &ui::image(drop, Place::filling(10, 10), "");
  }
}

void StageSelect::buildSlider() {
  constexpr float x = 190;
  wp_m_nowSelectStage =
      &ui::label(ui::image(card, {x, 164, 580, 116}, "ui/well"), Place::filling(20), "", {.size = 60});
  wp_m_selectStage = &ui::slider(card, {x, 52, 560, 72});
  // The slider counts runs, not stages: 0 stands for stages 1 to 5 and 1 for stages 6 to 10.
  wp_m_selectStage->wholeNumbers = true;
  wp_m_selectStage->changed = [this] { wp_m_changeSlider(); };
  wp_m_maxStageValue =
      &ui::label(card, {x, 6, 560, 30}, "", {.size = 22, .color = ui::faded, .align = Align::Right});

  // Five buttons at steps of 118 are centred on `x`, since the first lies two steps to its left.
  for (float buttonX = x - 236; const int runs : {-10, -1, 0, 1, 10}) {
    // The captions count stages.
    ui::button(card, {buttonX, -70, 110, 84}, runs == 0 ? "現在" : fmt::format("{:+}", 5 * runs),
               [this, runs] { wp_m_setStageNumber(runs); });
    buttonX += 118;
  }
}

}  // namespace pelka::camp
