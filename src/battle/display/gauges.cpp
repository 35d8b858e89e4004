/*
 * Draws the hit points of the tank and the boss and the spirit of the companions, all read from ps
 * and never written back. Bars and rings are shortened through cutoff.hidden, the share that is
 * left out. The tank's gauge redraws only when its value changes; the others work on each step
 * unless ps.timestop is set.
 */
#include "battle/display/gauges.h"

#include "battle/res.h"
#include "battle/shooter.h"
#include "core/digits.h"
#include "platform/runtime.h"

namespace pelka {
namespace {

// Has one entry for each seat, so a seat number above 3 would read past its end.
constexpr std::array<Vec2, 4> seatOffsets{{{-1.2f, 0}, {-1.25f, -0.75f}, {-1.9f, -0.3f}, {-1.95f, -1.05f}}};

Sprite& addRing(Object& parent, std::string_view picture, int order, std::uint32_t rgb) {
  auto& ring = parent.add<Sprite>(picture, order);
  ring.color = Color::hex(rgb);
  ring.cutoff = {1, Cutoff::Shape::Ring};
  return ring;
}

Sprite& addHitPointBar(Object& parent) {
  auto& back = parent.add<Sprite>("hud/hp_back", Layer::Tank + 3);
  back.Y = -0.8f;
  return back.add<Sprite>("hud/hp_bar", Layer::Tank + 4);
}

Vec2 lowerLeftInWorld(const Widget& widget) {
  const Screen& screen = runtime().screen();
  // A widget's own origin is its centre, so minus half its size is the lower left corner. It goes
  // from the layout to the screen, and from there back through the camera into the world.
  const Vec2 onScreen = screen.layoutToScreen()(widget.toLayout()(-widget.size / 2));
  return scene().camera.worldToScreen(screen).undo(onScreen);
}

}  // namespace

charhp_progress::charhp_progress()
    : bar(addHitPointBar(*this)), val(add<DigitStrip>(DigitStrip::Style{.order = Layer::Tank + 4})) {}

void charhp_progress::step() {
  // Stores the new value and compares the old one. The -1 it starts with makes the call from
  // setUp() draw.
  if (std::exchange(value, ps.P_nowhp) == ps.P_nowhp) return;
  const float lost = 1 - value / ps.P_maxhp;
  bar.cutoff.hidden = lost > 0 ? lost : 0.001f;
  val.active = value >= 1;
  const auto digits = centredDigits(toInt(value));
  val.show(digits);
  // An even number of digits lies half a slot to the right in the strip.
  val.X = std::ranges::count(digits, blankDigit) % 2 == 1 ? -0.09f : 0;
}

bosshp_progress::bosshp_progress(const Widget& cornerButton)
    : Object("bosshp"),
      cornerButton_(cornerButton),
      dial_(add<Sprite>("hud/boss_gauge", Layer::Gauges)),
      bar25(addRing(dial_, "hud/boss_ring", Layer::Gauges + 1, 0xff6b81)),
      bar50(addRing(dial_, "hud/boss_ring", Layer::Gauges + 1, 0xffd25e)),
      bar100(addRing(dial_, "hud/boss_ring", Layer::Gauges + 1, 0x6fe3c8)),
      digits_(dial_.add<DigitStrip>(
          DigitStrip::Style{.slots = 3, .pitch = 0.135f, .order = Layer::Gauges + 1, .tenths = true})) {
  Y = 20;  // Out of sight until a boss takes it along.
}

void bosshp_progress::step() {
  if (ps.timestop) return;
  float percent = std::max(100 / static_cast<float>(ps.bossHPmax) * static_cast<float>(ps.bossHP), 0.f);
  // Three digits with tenths have no room for 100.
  if (percent >= 100) percent = 99.9f;
  bar100.cutoff.hidden = (100 - percent) / 25;
  // At 60 percent the first ring is past its end with 1.6, this one hides 0.6 and the last hides
  // next to nothing.
  bar50.cutoff.hidden = (75 - std::min(percent, 74.99f)) / 25;
  bar25.cutoff.hidden = (50 - std::min(percent, 49.99f)) / 50;
  digits_.show(std::array{toInt(percent / 10) % 10, toInt(percent) % 10, toInt(percent * 10) % 10});
  if (ps.S_attr == BattleState::Won) opacity -= frameTime();
  keepDialInView();
}

void bosshp_progress::keepDialInView() {
  // A boss at the edge would push its gauge off the screen; one that has left the field takes it along.
  const Rect room = scene().camera.view(runtime().screen()).grown(-dial_.size / 2);
  Vec2 nearest{std::clamp(X, room.min.x, room.max.x), std::clamp(Y, room.min.y, room.max.y)};
  // Towards the button the ceiling slopes down, so that the dial slides below it without a jump.
  const Vec2 corner = lowerLeftInWorld(cornerButton_) - dial_.size / 2;
  // Half a unit to the left of the corner the dial may be one unit higher than the corner; from
  // the corner on to the right, no higher.
  nearest.y = std::min(nearest.y, corner.y + 2 * std::max(corner.x - nearest.x, 0.f));
  // The dial is a child, so it gets the way from the boss to the wanted place. More than 2 units
  // outside, it gets no shift and leaves with the boss.
  dial_.setPosition(room.grown({2, 2}).contains(position()) ? nearest - position() : Vec2{});
}

party_progress::party_progress(int seat)
    : Sprite("hud/marker_frame", Layer::Markers + 1),
      id(seat),
      stick(add<Sprite>("hud/marker_stick", Layer::Markers, Vec2{1 / 1.3f, 0.02f})),
      face(add<Sprite>("", Layer::Markers + 2, Vec2{0.52f, 0.52f})),
      barr(addRing(*this, "hud/marker_ring", Layer::Markers + 3, 0xff6b81)),
      bary(addRing(*this, "hud/marker_ring", Layer::Markers + 3, 0xffd25e)),
      barg(addRing(*this, "hud/marker_ring", Layer::Markers + 3, 0x6fe38a)) {}

void party_progress::setUp() {
  if (ps.S_nowparty[id] == 0) return destroy();
  setPosition(tankPoint());
  follow();
  face.SetSprite(Res::partyImage[id][0]);
  const auto& thresholds = ps.P_spiritdiv[id];
  barmax[0] = thresholds[0] / thresholds[2];
  barmax[1] = thresholds[1] / thresholds[2];
  // Starts the seats at different points of the wave, so that the faces do not bob in step.
  counter = 30 * static_cast<float>(id);
}

void party_progress::step() {
  if (ps.timestop) return;
  counter += frameStep();
  follow();
  const float spirit = ps.P_spiritval[id] / ps.P_spiritdiv[id][2];
  // The rings lie on each other. With limits of 0.3 and 0.6 and a spirit of 0.8, green shows 0.3,
  // yellow 0.6 and red 0.8. During a burst only red is left.
  barg.cutoff.hidden = ps.P_spiritburst[id] ? 1 : 1 - std::min(spirit, barmax[0]);
  bary.cutoff.hidden = ps.P_spiritburst[id] ? 1 : 1 - std::min(spirit, barmax[1]);
  barr.cutoff.hidden = 1 - spirit;
}

void party_progress::follow() {
  const Vec2 target = seatOffsets[id] + Vec2{ps.tankX, 0.1f * std::sin(0.02f * counter)};
  // Covers a twentieth of the remaining way a step, so the face trails behind the tank and first
  // comes out of it.
  setPosition(lerp(position(), target, 0.05f));
  const Vec2 toTank = tankPoint() - position();
  stick.setPosition(toTank / 2);
  stick.Angle = angleOf(toTank);
  // The stick is 1/1.3 wide, so this scale makes it as long as the distance: 2 units give 2.6, and
  // 2.6 / 1.3 is 2.
  stick.ScaleX = 1.3f * length(toTank);
  stick.ScaleY = 2;
}

}  // namespace pelka
