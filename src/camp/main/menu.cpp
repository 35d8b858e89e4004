/*
 * Holds what the camp's menus and panels share: their frame, the opening and closing of panels,
 * and small helpers for pictures and titles.
 */
#include "camp/main/menu.h"

#include <fmt/format.h>

#include "core/ps.h"
#include "core/tables/tank.h"

namespace pelka::camp {

Menu::Menu(CampMgr& camp, std::string title) : Widget(area), maintl(camp) {
  animator.use(ui::slidingFromRight);
  ui::ribbon(*this, {130, 318, 260, 0, Anchor::Left}, std::move(title));
}

SubPanel::SubPanel(Vec2 cardSize, std::string title) : Dialog(cardSize, std::move(title), &ui::fading) {
  // The card is centred on the menu area, not on the screen, which keeps it beside the global
  // buttons.
  card.setPosition({Menu::area.x, -44});
  addCloseButton([this] { close(); });
}

void SubPanel::open() {
  if (!isOpen()) play("Show");
}

void SubPanel::close() {
  if (isOpen()) play("Hide");
}

std::string tankPicture() { return fmt::format("camp/tank{}", ps.P_tankRank); }

std::string statusIcon(int status) { return fmt::format("skills/s{}", tank::skillIcon[status]); }

// Nothing replaces the break, so "A\nB" becomes "AB".
std::string oneLine(std::string_view title) {
  std::string line{title};
  std::erase(line, '\n');
  return line;
}

}  // namespace pelka::camp
