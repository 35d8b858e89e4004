/*
 * Lays out a grid of toggles that give or take bonus trophies directly in the stock. A press flips
 * the trophy, redraws the toggles from the stock and then reports the change to the owner. The
 * toggles keep no state of their own, so opening the console redraws them too.
 */
#include "core/ui/trophy_console.h"

#include <fmt/format.h>

#include "core/bounds.h"
#include "core/stock.h"
#include "core/tables/trophy.h"
#include "core/util.h"

namespace pelka::ui {
namespace {

constexpr Vec2 cardSize{1220, 620};
constexpr Vec2 parking{0, -2000};
constexpr int columns = 7;
constexpr Vec2 pitch{166, 90};
constexpr Color held{1, 1, 1, 1}, notHeld{0.9f, 0.9f, 0.9f, 0.6f};

std::string captionOf(StatusBonus bonus) {
  if (bonus.status == Status::None) return "効果なし";
  return Util::getIdToTitleText(bonus.status, bonus.value) + "\n" +
         Util::getStatusReadValue(bonus.status, static_cast<float>(bonus.value), false);
}

}  // namespace

TrophyConsole::TrophyConsole(int trophyCount, std::function<void()> changed)
    : Dialog(cardSize, "デバッグ：ボーナス実績"), changed_(std::move(changed)) {
  setPosition(parking);
  for (int num = 0; num < trophyCount; ++num) addToggle(num);
  addCloseButton([this] { d_showDebugMenu(true); });
}

void TrophyConsole::addToggle(int num) {
  // Columns run from -3 to 3 about the card's middle. Toggle 9 gets column -1 and row 1, which
  // puts its centre at x -166 and 202 px below the top.
  const int column = num % columns - columns / 2;
  const int row = num / columns;
  const Place place{static_cast<float>(column) * pitch.x, -112 - static_cast<float>(row) * pitch.y,
                    pitch.x - 4, pitch.y - 6, Anchor::Top};
  TextButton& toggle = button(card, place, captionOf(trophy::param.at(trophy::firstBonus + num)),
                              [this, num] { d_toggleDebugButton(num); }, {.textSize = 18});
  toggle.name = fmt::format("trophy{}", num);
  toggle.caption.size += {16, 4};
  toggles_.push_back(&toggle);
}

// Takes true to close and false to open. Opening an open console does nothing, so `opened` does
// not run twice; the toggles are redrawn before the card comes into view.
void TrophyConsole::d_showDebugMenu(bool close) {
  if (close) {
    setPosition(parking);
    debugFlg = false;
  } else if (!std::exchange(debugFlg, true)) {
    d_initDebugButton();
    setPosition({0, 0});
    if (opened) opened();
  }
}

void TrophyConsole::d_initDebugButton() {
  // Counts along with the toggles, which the constructor added in trophy order, so position and
  // trophy number agree.
  for (int num = 0; Button * toggle : toggles_) {
    const bool isHeld = Stock::hasBonusTrophy(num++);
    toggle->color = isHeld ? held : notHeld;
    toggle->SetSprite(isHeld ? Face::On : Face::Plain);
  }
}

void TrophyConsole::d_toggleDebugButton(int num) {
  if (!hasRow(toggles_, num)) return;
  Stock::setBonusTrophy(num, !Stock::hasBonusTrophy(num));
  d_initDebugButton();
  // Called without a check, unlike `opened`, so the constructor must be given a callable function.
  changed_();
}

}  // namespace pelka::ui
