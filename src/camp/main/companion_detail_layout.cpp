/*
 * Builds the fixed widgets of the companion panel and keeps pointers to those whose content
 * changes later. The constructor lays out the profile on the left, then the gauges and the seats
 * on the right, leaving names, readings and pictures empty until a companion is shown. A press on
 * a seat button only passes the seat's number to the callback.
 */
#include <fmt/format.h>

#include "camp/main/companion_detail.h"

namespace pelka::camp {
namespace {

constexpr float leftX = -262, rightX = 240;

Image& addBar(Widget& track, std::uint32_t rgb) {
  auto& bar = track.add<Image>(Place{0, 0, CompanionDetail::barLength, 16}, "ui/white", Image::Fit::Stretch);
  bar.color = Color::hex(rgb);
  return bar;
}

/// A titled track, with the reading above its right end.
std::pair<Image&, Text&> addGauge(Widget& card, float y, std::string title) {
  Image& track = ui::image(card, {rightX + 64, y, CompanionDetail::barLength + 18, 30}, "ui/track");
  ui::label(card, {rightX - 186, y, 116, 32}, std::move(title), {.align = Align::Left});
  return {track,
          ui::label(track, {0, 30, CompanionDetail::barLength, 30}, "", {.size = 22, .align = Align::Right})};
}

}  // namespace

CompanionDetail::CompanionDetail(const std::function<void(int seat)>& chooseSeat)
    : SubPanel(fullSize, "仲間の詳細") {
  buildProfile();
  buildGauges();
  buildSeats(chooseSeat);
}

void CompanionDetail::buildProfile() {
  ch_s_t_name = &ui::label(card, {0, 218, 968, 48}, "", {.size = 34, .align = Align::Left});
  face_ = &ui::image(card, {leftX - 148, 108, 150, 150}, "");
  for (int index = 0; Tag & tag : ch_s_t_tag) {
    // Two columns filled row by row: index 3 is column 1, row 1, so its centre is (-106, 80).
    const Vec2 centre = Vec2{leftX + 10, 138} + toVec2(index % 2, index / 2) * Vec2{146, -58};
    tag.plate = &ui::image(card, {centre.x, centre.y, 140, 50}, "ui/plate");
    tag.text = &ui::label(*tag.plate, {0, 2, 128, 36}, "", {.size = 22});
    ++index;
  }
  ch_s_t_detail = &ui::label(ui::image(card, {leftX, -116, 452, 268}, "ui/well"), Place::filling(16, 16), "",
                             {.align = Align::Left, .vertical = VerticalAlign::Top, .lineHeight = 1.45f});
}

void CompanionDetail::buildGauges() {
  const auto [spirit, spiritReading] = addGauge(card, 146, "気合い");
  addBar(spirit, 0xe8506e);
  // The first bar's pointer is not kept, so this class leaves it at full length; the two kept here
  // can change.
  ch_s_r_spirit = {&addBar(spirit, 0xffd970), &addBar(spirit, 0x58cb7b)};
  ch_s_t_spiritmax = &spiritReading;

  const auto [experience, experienceReading] = addGauge(card, 78, "経験値");
  ch_s_r_exp = &addBar(experience, 0x6ac6ff);
  ch_s_t_exp = &experienceReading;

  ch_s_t_stagenumber =
      &ui::label(ui::image(card, {rightX, 0, 496, 84}, "ui/well"), Place::filling(16, 6), "");
}

void CompanionDetail::buildSeats(const std::function<void(int seat)>& chooseSeat) {
  for (int seat = 0; seat < Party::seatCount; ++seat) {
    // The 1.5 centres four seats on rightX: seat 0 is at 51 and seat 3 at 429.
    const float x = rightX + 126 * (static_cast<float>(seat) - 1.5f);
    Image& frame = ui::image(card, {x, -112, 112, 112}, "ui/card_gold");
    // The callback is copied into the button, since the parameter is a reference that may not
    // outlive the constructor.
    ui::TextButton& button =
        ui::button(card, {x, -212, 124, 76}, "", [chooseSeat, seat] { chooseSeat(seat); }, {.textSize = 19});
    button.name = fmt::format("ride{}", seat);
    seats_[seat] = {&ui::image(frame, Place::filling(12, 12), ""), &button};
  }
}

}  // namespace pelka::camp
