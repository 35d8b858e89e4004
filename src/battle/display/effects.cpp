/*
 * Plays the short-lived pictures of the battle and the boss's lasting aura. Effect and its
 * subclasses follow an Animation and destroy themselves at its end. The flashes of the shots count
 * frames instead and stand still while ps.timestop is set, as does the aura, which
 * ps.bossEffectBossfield turns up and down. The functions in effects spawn and return nothing, so
 * a caller has nothing to clean up.
 */
#include "battle/display/effects.h"

#include "battle/shooter.h"
#include "core/ui/kit.h"

namespace pelka {
namespace {

constexpr Pose sized(float scale, float opacity = 1, float angle = 0) {
  return {.scale = {scale, scale}, .angle = angle, .opacity = opacity};
}

/// Swells from `from` to `to`, and fades towards the end.
Animation bursting(float seconds, float from, float to, float turn = 0) {
  // Most of the growth comes first: boom, with 1 second and 1.4, is at 1.26 after 0.55 seconds and
  // still opaque, and fades over the last tenth.
  return {{"play",
           {{0, sized(from)},
            {seconds * 0.55f, sized(to * 0.9f, 1, turn * 0.7f)},
            {seconds, sized(to, 0, turn), Ease::Linear}}}};
}

const Animation sparkle = bursting(shotOffset::delay, 0.4f, 0.9f, 60);
const Animation pop = bursting(0.45f, 0.3f, 1.2f, 20);
const Animation boom = bursting(1, 0.2f, 1.4f, 15);
const Animation ripple{{"play", {{0, sized(0.1f)}, {0.9f, sized(3.5f, 0)}}}};
const Animation puff{{"play", {{0, sized(0.4f, 0.9f)}, {0.7f, {{0, 0.4f}, {1.3f, 1.3f}, 25, 0}}}}};
// It gathers for as long as the charge takes to sound, and then bursts.
const Animation gathering{
    {"play", {{0, sized(2.2f, 0)}, {0.6f, sized(0.4f, 0.9f, 90), Ease::In}, {1.5f, sized(2.6f, 0, 150)}}}};

const Animation warning{{"play",
                         {{0, {.scale = {0, 1}}},
                          {0.3f, {}},
                          {0.75f, {.opacity = 0.45f}, Ease::InOut},
                          {1.2f, {}, Ease::InOut},
                          {1.65f, {.opacity = 0.45f}, Ease::InOut},
                          {2.1f, {}, Ease::InOut},
                          {2.6f, {}},
                          {3, {.scale = {0, 1}, .opacity = 0}, Ease::In}}}};

const Animation sweeping{{"play",
                          {{0, {.offset = {5, -0.6f}, .opacity = 0}},
                           {0.2f, {.offset = {0.5f, -0.1f}, .opacity = 0.85f}},
                           {0.8f, {.offset = {-0.5f, 0.1f}, .opacity = 0.85f}, Ease::Linear},
                           {1, {.offset = {-5, 0.6f}, .opacity = 0}, Ease::In}}}};

const Animation announcing{{"play",
                            {{0, {.offset = {400, 0}, .opacity = 0}},
                             {0.35f, {.offset = {-30, 0}}},
                             {2.2f, {.offset = {-50, 0}}, Ease::Linear},
                             {2.6f, {.offset = {-50, 60}, .opacity = 0}, Ease::In}}}};

/// Both shot effects brighten for 8 frames and are gone after 16.
void flare(Sprite& effect, float& count, float brightening) {
  // At one frame a step, an alpha of 0.5 with 0.06 a step reaches 0.92 after seven steps. It then
  // loses 0.15 a step and is below 0 at the fourteenth, before the sprite is destroyed.
  count += frameStep();
  effect.color.a += count < 8 ? brightening : -0.15f;
  if (count > 16) effect.destroy();
}

}  // namespace

Effect::Effect(std::string_view pictureName, const Animation& animation, int drawOrder)
    : Sprite(pictureName, drawOrder) {
  animator.use(animation);
}

void Effect::step() {
  if (animator.normalizedTime() >= 1) destroy();
}

void Effect2::step() {
  Effect::step();
  // Only X is replaced, so the spark keeps the height at which it was spawned.
  X = ps.tankX;
}

void BossEffectUtil::step() {
  Effect::step();
  setPosition(bossPoint());
}

namespace effects {

void kill(Vec2 at, float angle) { spawnAt<Effect>(at, "effects/kill", pop).Angle = angle; }
void tankSpark(Vec2 at) { spawnAt<Effect2>(at, "effects/spark", pop); }
void smallBlast(Vec2 at, int look) {
  spawnAt<Effect>(at, look == 0 ? "effects/blast_a" : "effects/blast_b", pop);
}
void dust(Vec2 at, int look) { spawnAt<Effect>(at, look == 0 ? "effects/smoke_a" : "effects/smoke_b", puff); }

void tankBlast(Vec2 at) {
  spawnAt<Effect>(at, "effects/shock_ring", ripple);
  spawnAt<Effect>(at, "effects/blast_big", boom);
}

void bossBlast(Vec2 at) {
  tankBlast(at);
  // The second blast covers the boss's going, a second after its defeat.
  auto& fuse = spawnAt<Object>(at);
  // Steps of 137 degrees scatter the six small bursts around the circle: 137, 274, 51, 188, 325
  // and 102. They go off from 0.12 to 0.72 seconds.
  for (int i = 1; i <= 6; ++i) {
    const Vec2 place = at + polar(137 * static_cast<float>(i), 0.9f);
    fuse.after(0.12f * static_cast<float>(i), [place] { kill(place, 0); });
  }
  fuse.after(0.8f, [at] { tankBlast(at); });
  // The fuse carries the timers, so it has to outlast the last of them, at 0.8 seconds.
  fuse.destroyAfter(1);
}

void phaseStart(Vec2 at) { spawnAt<BossEffectUtil>(at, "effects/phase_burst", gathering, Layer::Aura); }

}  // namespace effects

void shotEffect::setUp() {
  xx = ScaleX;
  xy = ScaleY;
  color = {.a = 0.5f};
}

void shotEffect::step() {
  if (ps.timestop) return;
  // A sixteenth of the first scale a step brings it to 0 on the sixteenth step, just before
  // flare() ends the sprite.
  ScaleX -= xx / 16;
  ScaleY -= xy / 16;
  flare(*this, count, 0.06f);
}

shotHit::shotHit(float angle) : Sprite("effects/shot_hit", Layer::Effects, {0.07f, 0.045f}) {
  Angle = angle;
  ScaleX = 2.6f;
  ScaleY = 8;
  color = {.a = 0.6f};
}

void shotHit::step() {
  if (ps.timestop) return;
  ScaleX -= 0.1f;
  ScaleY += 0.5f;
  setPosition(position() + polar(Angle + 90, 6 * frameTime()));
  flare(*this, count, 0.05f);
}

shotOffset::shotOffset() : Sprite("effects/cancel", Layer::Effects) { animator.use(sparkle); }

EffectBossfield::EffectBossfield() : Sprite("effects/aura", Layer::Aura) {
  opacity = 0.45f;  // It must not outshine the bullets that cross it.
  setScale(0);
  active = false;
}

void EffectBossfield::step() {
  if (ps.timestop) return;
  if (ps.bossEffectBossfield) {
    counter += frameStep();
  } else {
    // Shortens the winding down after a long attack: 1000 falls to 640, then 580, then 579 in a
    // single step. Below 120 it goes down frame by frame.
    if (counter > 720) counter -= 360;
    if (counter > 120) counter -= 60;
    counter = counter > 0 ? counter - frameStep() : 0;
  }
  Angle = 4 * counter;
  setPosition(bossPoint());
  // Grows to 1.2 within 60 frames, then breathes between 1.12 and 1.28.
  setScale(counter < 60 ? 0.02f * counter : 1.2f + 0.08f * std::sin(0.05f * counter));
}

EffectDanger::EffectDanger() : Effect("hud/danger_band", warning, Layer::Danger) {
  // A hundredth of a unit wide, so that ScaleX counts hundredths: 150 makes a band of 1.5 units.
  size.x = 0.01f;
  // The warning runs for 3 seconds at normal speed; this leaves room to slow it down to 0.6. It
  // has to be set here, before setUp() reads it.
  lifetime = 5;
}

void EffectDanger::setparam(float width, float animationSpeed, float x, float y) {
  wscale = width;
  place_ = {x, y};
  flg = true;
  animator.setSpeed(animationSpeed);
  // The turn is added at once, unlike the width and the place, so a second call would turn the
  // band again.
  if (y != 3) Angle += x >= 0 ? -90 : 90;
}

void EffectDanger::step() {
  Effect::step();
  if (!std::exchange(flg, false)) return;
  ScaleX = wscale;
  setPosition(place_);
}

spellCardEffect::spellCardEffect() : Effect("", sweeping, Layer::CaptionPicture) {}

void spellCardEffect::setparam(const Picture* figure) {
  SetSprite(figure);
  // Stretches the sweep of one second to about 1.8, just within the 2 seconds of Effect's
  // lifetime.
  animator.setSpeed(0.55f);
}

spellCardText::spellCardText()
    : Image({0, 0, 540, 56}, "hud/caption_plate"),
      caption_(ui::label(*this, Place::filling(30, 6), "", ui::outlined(30))) {
  animator.use(announcing);
}

void spellCardText::step() {
  // This is no Effect and has no time limit, so the caption can run its full 2.6 seconds.
  if (animator.normalizedTime() >= 1) destroy();
}

}  // namespace pelka
