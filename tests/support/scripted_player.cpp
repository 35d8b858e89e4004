#include "support/scripted_player.h"

#include "battle/enparam.h"
#include "support/game_driver.h"

namespace pelka {
namespace {

using Phase = Touch::Phase;
enum Finger { OnStick, Aiming };

/// A person reacts a few times a second, not in every frame.
constexpr int framesBetweenLooks = 10;

Vec2 target() {
  Vec2 nearest = tankPoint() + Vec2{1, 3};
  float distance = 100;
  for (const enparam* enemy : scene().all<enparam>()) {
    const float away = length(enemy->position() - tankPoint());
    if (away < distance && Rect{{-6.3f, -1.8f}, {6.3f, 3.5f}}.contains(enemy->position())) {
      distance = away;
      nearest = enemy->position();
    }
  }
  return nearest;
}

/// How many bullets, flying straight on, would come close to a tank that rolls this way for half a second.
float dangerOf(float lean, const std::vector<basis*>& bullets) {
  float danger = 0.02f * std::abs(ps.tankX + lean);  // With nothing to dodge, it keeps off the edges.
  for (const basis* bullet : bullets) {
    for (const float seconds : {0.1f, 0.2f, 0.3f, 0.4f, 0.5f}) {
      const Vec2 tank{std::clamp(ps.tankX + 3.3f * lean * seconds, -5.5f, 5.5f), ps.tankY};
      if (length(bullet->position() + Vec2{bullet->VX, bullet->VY} * seconds - tank) > 0.6f) continue;
      danger += 1;
      break;
    }
  }
  return danger;
}

}  // namespace

bool playBattleUntil(const std::function<bool()>& done, int mostFrames) {
  GameDriver::run(45);  // The curtain.
  const Vec2 stick = GameDriver::centreOf(GameDriver::the<Stick>());
  GameDriver::touch(Phase::Began, stick, OnStick);
  GameDriver::touch(Phase::Began, {}, Aiming);
  for (; !GameDriver::runUntil(done, framesBetweenLooks) && mostFrames > 0;
       mostFrames -= framesBetweenLooks) {
    const std::vector<basis*> bullets = scene().all<basis>();
    // Straight on, unless a side is strictly safer.
    float lean = 0, least = dangerOf(0, bullets);
    for (const float way : {-1.f, 1.f})
      if (const float danger = dangerOf(way, bullets); danger < least) {
        lean = way;
        least = danger;
      }
    GameDriver::touch(Phase::Moved, stick + Vec2{100 * lean, 0}, OnStick);
    GameDriver::touch(Phase::Moved, GameDriver::pointOfWorld(target()), Aiming);
  }
  GameDriver::touch(Phase::Ended, stick, OnStick);
  GameDriver::touch(Phase::Ended, {}, Aiming);
  return done();
}

}  // namespace pelka
