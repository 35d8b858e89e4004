#pragma once

#include "battle/layers.h"
#include "core/prelude.h"
#include "platform/sprite.h"
#include "platform/ui/text.h"

namespace pelka {

/// A picture that plays its animation once and is gone, after 2 s at the latest. It runs under the freeze.
class Effect : public Sprite {
 public:
  Effect(std::string_view pictureName, const Animation& animation, int drawOrder = Layer::Effects);

 protected:
  void setUp() override { destroyAfter(lifetime); }
  void step() override;

  float lifetime = 2;
};

/// An effect that stays with the tank as it moves.
class Effect2 : public Effect {
 public:
  using Effect::Effect;

 protected:
  void step() override;
};

/// An effect that stays with the boss.
class BossEffectUtil : public Effect {
 public:
  using Effect::Effect;

 protected:
  void step() override;
};

/// The one-shot effects.
namespace effects {
void kill(Vec2 at, float angle);
void tankSpark(Vec2 at);
/// `look` is 0 or 1.
void smallBlast(Vec2 at, int look);
void dust(Vec2 at, int look);
void tankBlast(Vec2 at);
void bossBlast(Vec2 at);
void phaseStart(Vec2 at);
}  // namespace effects

/// The flash in which a bullet appears: its own picture, shrinking.
class shotEffect : public Sprite {
 public:
  shotEffect() : Sprite("", Layer::BulletFlash) {}

 protected:
  void setUp() override;
  void step() override;

 private:
  float xx = 1, xy = 1;  // The scale at set-up.
  float count = 0;       // Frames.
};

/// The streak of a player's shot that has hit an enemy.
class shotHit : public Sprite {
 public:
  explicit shotHit(float angle);

 protected:
  void step() override;

 private:
  float count = 0;  // Frames.
};

/// The sparkle where a player's shot meets a bullet.
class shotOffset : public Sprite {
 public:
  static constexpr float delay = 0.25f;  ///< Seconds that it lasts.

  shotOffset();

 protected:
  void setUp() override { destroyAfter(delay); }
};

/// The boss's aura. It grows while the boss asks for it, and winds down otherwise.
class EffectBossfield : public Sprite {
 public:
  EffectBossfield();

  void playStart() { counter = 0; }

 protected:
  void step() override;

 private:
  float counter = 0;  // Frames.
};

/// A band that warns of what is about to come down or across it.
class EffectDanger : public Effect {
 public:
  EffectDanger();

  /// The width is in hundredths of a unit. At y = 3 the band is upright; anywhere else it lies on its side.
  void setparam(float width, float animationSpeed, float x, float y);

 protected:
  void step() override;

 private:
  float wscale = 0;  // The width.
  Vec2 place_;
  bool flg = false;  // The width and the place are still to be taken.
};

/// The boss's picture, sweeping across as an attack is announced.
class spellCardEffect : public Effect {
 public:
  spellCardEffect();

  void setparam(const Picture* figure);
};

/// The name of an attack.
class spellCardText : public Image {
 public:
  spellCardText();

  void setparam(std::string_view text) { caption_.setText(std::string(text)); }

 protected:
  void step() override;

 private:
  Text& caption_;
};

}  // namespace pelka
