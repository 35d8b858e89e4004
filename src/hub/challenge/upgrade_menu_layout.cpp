/*
 * Lays out the upgrade shop: a board of eight cards on the left, and the guide with the status
 * button on the right. Card titles and prices start empty, and e_m_init() writes them through the
 * pointers saved in cards_. The buttons only forward to the methods that buy, hold or show the
 * status.
 */
#include <fmt/format.h>

#include "hub/challenge/upgrade_menu.h"
#include "platform/scene.h"

namespace pelka {
namespace {

constexpr float boardWidth = 936, sideWidth = 296;
constexpr Vec2 cardSize{216, 268};

/// By `Upgrade::Index`.
constexpr std::array<std::string_view, upgradeCount> explanations{
    "たえられるダメージが\nふえる",   "ショット1発の\nダメージが上がる", "受けるダメージが\n小さくなる",
    "敵の弾を\n撃ち消しやすくなる",   "弾に当たる範囲が\nせまくなる",    "ショットの連射が\n速くなる",
    "重い弾を押し返す力が\n強くなる", "一度に撃つショットが\n1発ふえる"};

}  // namespace

UpgradeMenu::UpgradeMenu(std::function<void()> recalculateStatus)
    : recalculateStatus_(std::move(recalculateStatus)) {
  scene().preload("skills/");
  Image& board = ui::panel(*this, leftColumn(boardWidth), "ui/panel_dark");
  for (int id = 0; id < upgradeCount; ++id) addCard(board, id);
  addGuide();
  // Takes the same place as the board and is added after it, so an open panel covers the cards.
  statusPanel_ = &add<StatusPanel>(leftColumn(boardWidth));
}

void UpgradeMenu::addCard(Widget& board, int id) {
  // Four columns and two rows: with the 8 pixel gap the cards span 4 * 224 = 896 of the board's
  // 936 pixels.
  const Vec2 centre = gridCell(id, 4, 2, cardSize + Vec2{8, 8});
  Image& card = ui::image(board, {centre.x, centre.y + 1, cardSize.x, cardSize.y}, "ui/card");
  ui::image(card, {0, 86, 76, 76}, upgradeKinds[id].icon);
  Text& value = ui::label(card, {0, 28, cardSize.x - 18, 34}, "", {.size = 26});
  ui::label(card, {0, -17, cardSize.x - 12, 48}, std::string(explanations[id]),
            {.size = 18, .color = ui::faded});
  auto& buy = ui::button(card, {0, 49, cardSize.x - 16, 76, Anchor::Bottom}, "",
                         [this, id] { e_m_enhanceExecution(id); },
                         {.textSize = 22, .sound = Sfx::PowerUp, .wraps = true});
  buy.name = fmt::format("buy{}", id);
  // These two only start and stop the hold that repeatLongTap() counts; the callback given to
  // ui::button() buys a level.
  buy.pressed = [this, id] { e_m_PushDown(id); };
  buy.released = [this] { e_m_PushUp(); };
  // Plain pointers are kept, so both widgets have to live as long as the menu uses its cards.
  cards_[id] = {&value, &buy};
}

void UpgradeMenu::addGuide() {
  auto& side = add<Widget>(rightColumn(sideWidth));
  ui::image(side, {8, -82, 346, 280}, "heroine/ride");
  addSpeech(side, {0, 170, 284, 136},
            "<size=26>ペルカ号を強化！</size>\nボタンを長押しすると\n続けて強化できるよ。");
  ui::button(side, {0, 46, 280, 84, Anchor::Bottom}, "ステータス", [this] { e_m_showStatus(); },
             {.icon = "ui/icon_info"})
      .name = "status";
}

}  // namespace pelka
