/*
 * Fills the status sheet from the tank's values in `ps`. ta_m_showStatus sets the portrait, then
 * the list of effects, and then the text, which needs the number of effects for its last line.
 * Nothing is kept between openings, so a change in `ps` shows the next time the sheet is opened.
 */
#include "camp/main/status_sheet.h"

#include <fmt/format.h>

#include "core/bounds.h"
#include "core/digits.h"
#include "core/ps.h"
#include "core/tables/tank.h"
#include "core/util.h"

namespace pelka::camp {
namespace {

constexpr float hitCircleSize = 85;

struct ShotShape {
  std::string_view picture, name;
};

// Indexed by `ps.P_shottype`; entry 0 also serves for values outside the table.
constexpr std::array<ShotShape, 3> shotShapes{
    {{"camp/shot_normal", "通常"}, {"camp/shot_focused", "集中"}, {"camp/shot_spread", "拡散"}}};

/// A value that is listed only while it differs from its neutral one.
struct Factor {
  Status::Id status;
  float value;
  float neutral = 0;
};

std::array<Factor, 12> factors() {
  const auto real = [](int value) { return static_cast<float>(value); };
  // The first two are multipliers, so they have no effect at 1; the others have none at 0.
  return {{{Status::HitArea, ps.P_hitarea, 1},
           {Status::SpiritBoost, ps.P_spiritboost, 1},
           {Status::Revival, ps.P_clash},
           {Status::Knockback, real(ps.P_knockback)},
           {Status::SpiritBurst, real(ps.P_spiritburstbonus)},
           {Status::SuperAttack, real(ps.P_superpower)},
           {Status::SuperDefence, real(ps.P_superdefence)},
           {Status::Reflection, ps.P_reflection},
           {Status::Drain, ps.P_drain},
           {Status::Freeze, ps.P_freeze},
           {Status::Exchange, real(ps.P_exchange)},
           {Status::Experience, real(ps.P_experience)}}};
}

std::string factorLine(const tank::SkillText& text, std::string_view amount) {
  return fmt::format("{} {}\n　<size=21>{}</size>", oneLine(text.title), amount, text.detail);
}

/// A bonus with its sign.
std::string gain(float value) { return (value < 0 ? "" : "+") + Util::numberText(value); }
// Zero gets a plus sign as well: "+0".
std::string gain(int value) { return fmt::format("{:+}", value); }

std::string statusText(int factorCount) {
  // Common spirit counts in tenths of a percent, so 25 stands for 2.5. The shot number is given as
  // the gain over 2, so 5 reads "+3".
  std::array lines{
      Util::numberText(ps.P_maxhp),       Util::numberText(ps.P_recovery) + "%",
      std::to_string(ps.P_shotpower),     std::to_string(ps.P_defence),
      std::to_string(ps.P_shotoffset),    gain(static_cast<float>(ps.P_commonspirit) * 0.1f) + "%",
      gain(ps.P_shotintervalbonus) + "%", gain(ps.P_shotnumber - 2),
      gain(ps.P_movespeedbonus) + "%",    gain(ps.P_dropBonus) + "pt",
      gain(ps.P_rareBonus) + "pt",        std::to_string(factorCount) + "個"};
  // Every second line is coloured, starting with the recovery, to tell neighbouring rows apart.
  for (std::size_t line = 1; line < lines.size(); line += 2)
    lines[line] = fmt::format("<color=#003399ff>{}</color>", lines[line]);
  return fmt::format("{}", fmt::join(lines, "\n"));
}

}  // namespace

void StatusSheet::ta_m_showStatus() {
  showPortrait();
  const int factorCount = fillFactorList();
  noFactors_->active = factorCount == 0;
  ta_s_t_statustext->setText(statusText(factorCount));
  // The effect list may have been left open, so it is put away before the sheet appears.
  factorPanel_->play("Hidden");
  open();
}

void StatusSheet::showPortrait() {
  ta_s_i_tankLv->SetSprite(tankPicture());
  // The shapes of equipment and of companions add up, possibly to one that has no picture.
  const ShotShape& shape = shotShapes[hasRow(shotShapes, ps.P_shottype) ? ps.P_shottype : 0];
  ta_s_i_shotType->SetSprite(shape.picture);
  shotName_->setText(std::string{shape.name});
  const auto digits = centredDigits(toInt(ps.P_maxhp));
  for (std::size_t slot = 0; slot < digits.size(); ++slot)
    ta_s_i_tankHp[slot]->SetSprite(digitPicture(digits[slot]));
  // The circle scales with the hit area: 1.5 gives a size of 127.5.
  ta_s_i_tankHitArea->size = Vec2{hitCircleSize, hitCircleSize} * ps.P_hitarea;
}

int StatusSheet::fillFactorList() {
  // The old lines go first, or each opening would add the whole list again.
  ta_s_g_factorList->content.destroyChildren();
  ta_s_g_factorList->setScrollPosition(1);
  int lines = 0;
  // Adding and counting happen in one place, so the returned number matches the lines in the list.
  const auto list = [&](int status, std::string line) {
    ta_s_showFactorListSub(status).setText(std::move(line));
    ++lines;
  };
  // Titles are offset by one, so bit 0 uses entry 1. The title table sets the end of the loop, and
  // `ps.P_spfactor` must hold an entry for each bit reached.
  for (int bit = 0; hasRow(tank::skilltitle_sptext, bit + 1); ++bit)
    if (const int sources = ps.P_spfactor[bit]; sources > 0)
      list(Status::Special, factorLine(tank::skilltitle_sptext[bit + 1], fmt::format("Lv{}", sources)));
  for (const auto& [status, value, neutral] : factors())
    if (value != neutral)
      list(status, factorLine(tank::skilltext[status], Util::getStatusReadValue(status, value, true)));
  return lines;
}

}  // namespace pelka::camp
