/*
 * Copies the tank's derived values from ps into widgets that the constructor has already made.
 * Nothing here watches ps, so the panel shows the state at the last refresh(), and the values have
 * to be recalculated before that call.
 */
#include "hub/challenge/status_panel.h"

#include <fmt/format.h>

#include "core/digits.h"
#include "core/ps.h"
#include "core/status.h"
#include "core/util.h"

namespace pelka {
namespace {

/// In layout pixels, before any upgrade.
constexpr float hitCircleWidth = 85;

// Each line stands beside the row of the same index that addRows() makes, so the order must follow
// upgradeKinds, with the bosses beaten last.
std::string statusText() {
  const auto line = [](Status::Id status, auto value) {
    return Util::getStatusReadValue(status, static_cast<float>(value), true) + "\n";
  };
  const auto blueLine = [&](Status::Id status, auto value) {
    return "<color=#003399ff>" + line(status, value) + "</color>";
  };
  return line(Status::Hp, ps.P_maxhp) + blueLine(Status::Attack, ps.P_shotpower) +
         line(Status::Defence, ps.P_defence) + blueLine(Status::Cancel, ps.P_shotoffset) +
         line(Status::HitArea, ps.P_hitarea) + blueLine(Status::Interval, ps.P_shotintervalbonus) +
         line(Status::Knockback, ps.P_knockback) + blueLine(Status::ShotCount, ps.P_shotnumber) +
         fmt::format("\u00a0{}", ps.S_tankLv[Upgrade::BossesBeaten]);
}

}  // namespace

void StatusPanel::refresh() {
  // slot indexes the five images unchecked, so centredDigits() must yield no more than five
  // values.
  for (int slot = 0; const int digit : centredDigits(toInt(ps.P_maxhp)))
    e_s_i_tankHp[slot++]->SetSprite(digitPicture(digit));
  e_s_i_tankHitArea->size = Vec2{hitCircleWidth, hitCircleWidth} * ps.P_hitarea;
  e_s_t_statustext->setText(statusText());
}

}  // namespace pelka
