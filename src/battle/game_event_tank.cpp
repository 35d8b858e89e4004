// The battle manager: moving, aiming and firing the tank.

#include "battle/game_event_mgr.h"
#include "battle/player_shots.h"
#include "platform/runtime.h"

namespace pelka {
namespace {

constexpr float roadEnd = 5.5f;
constexpr float barrelLength = 1.2f;
constexpr float shotSpeed = 14;
constexpr float framesToMend = 500;

// Entries of `ps.tapOperation`.
enum Hand { OnControls, Aiming };
constexpr int noFinger = -1;

Vec2 cursorPoint() { return {ps.cursorX, ps.cursorY}; }
bool tankHas(TankFunction::Bit function) { return (ps.P_tankswitch & function) != 0; }

/// The direction of shot `c` of a volley that is `spread` degrees wide.
float shotDirection(float c, float spread, Vec2 muzzle) {
  const float n = ps.P_shotnumber;
  if (ps.P_superswitch == TankMode::SuperAttack) {
    const Vec2 toCursor = cursorPoint() - muzzle;
    // Each shot aims from its own muzzle, so the volley meets at the cursor. When the cursor is
    // very close, the tank's own angle is used, as the direction from a muzzle would swing wildly
    // there.
    return squaredLength(toCursor) < 2 ? ps.P_angle : angleOf(toCursor);
  }
  const float fan = ps.P_superswitch == TankMode::SuperDefence ? 120 : spread;
  // Cuts the fan into n equal slices and fires through the middle of each: 3 shots over 120
  // degrees leave at -40, 0 and 40 from the aim, and a single shot goes straight along it.
  return ps.P_angle + fan * c / n - fan / 2 + fan / (2 * n);
}

void fireVolley() {
  const float n = ps.P_shotnumber;
  // 2 shots spread over 16 degrees and 5 over 25; from 12 shots on the limit of 45 holds.
  const float spread = n <= 1 ? 0 : std::min(3 * n + 10, 45.f);
  for (int c = 0; static_cast<float>(c) < n; ++c) {
    const Vec2 muzzle = tankPoint() + polar(ps.P_angle + spread * c / n - spread / 2, barrelLength);
    const float direction = shotDirection(static_cast<float>(c), spread, muzzle);
    auto& shot = spawnAt<pshot0>(muzzle);
    // A shot that flies straight up, at 90 degrees, is drawn unturned.
    shot.Angle = direction - 90;
    shot.setScale(2);
    shot.setparam(shotSpeed, direction);
  }
  Util::playSe(Sfx::TankVolley);
}

}  // namespace

void GameEventMgr::tankDoMove() {
  if (ps.S_permission[Lock::Movement] > 0) return;
  const Input& input = runtime().input();
  const float bonus = ps.P_movespeedbonus / 100;
  // Keys take precedence over the joystick, and Left wins when both are held. Holding Down slows
  // the tank to 0.4 of its speed.
  if (input.isHeld(Key::Left) || input.isHeld(Key::Right)) {
    const float direction = input.isHeld(Key::Left) ? -1 : 1;
    ps.tankX += frameStep() * direction * ps.P_movespeed * (1 + bonus) * (input.isHeld(Key::Down) ? 0.4f : 1);
  } else {
    // Full speed is reached at a deflection of 0.625.
    const float lean = std::clamp(view.joystick.horizontal() * 1.6f, -1.f, 1.f);
    ps.tankX += frameStep() * lean * ps.P_movespeed * (1.1f + bonus);
  }
  // The clamped value is written back, so pushing against the end of the road builds up nothing
  // that must be undone on the way back.
  view.M_tank.X = ps.tankX = std::clamp(ps.tankX, -roadEnd, roadEnd);
}

void GameEventMgr::createMyShot() {
  if (ps.S_permission[Lock::Volley] > 0) return;
  counter += frameStep();
  // Renewed each frame, since the angle to a resting cursor changes as the tank moves.
  setShotAngle();
  const float interval = Util::getShotinterval();
  if (counter <= interval) return;
  // The remainder is kept, so an interval of 10.5 frames holds on average although volleys fall on
  // whole frames. At most one volley is fired in a frame.
  counter -= interval;
  fireVolley();
}

// Gives each of the two hands one finger. Where a finger lands decides its hand, and it keeps that
// hand until it is lifted, even if it slides elsewhere.
void GameEventMgr::followTouches() {
  const std::span<const Touch> touches = runtime().input().touches();
  const std::span<int> hands = std::span(ps.tapOperation).first(2);
  // A finger that was lifted during a pause was never seen to end.
  for (int& finger : hands)
    if (std::ranges::find(touches, finger, &Touch::finger) == touches.end()) finger = noFinger;

  for (const Touch& touch : touches) {
    if (touch.phase == Touch::Phase::Began) {
      // Releases an old claim of the same finger first, so that it cannot hold both hands.
      std::ranges::replace(hands, touch.finger, noFinger);
      int& hand = hands[IsExist(touch.position) ? OnControls : Aiming];
      // A further finger for a hand that is taken is ignored.
      if (hand == noFinger) hand = touch.finger;
    }
    const bool moves = touch.phase == Touch::Phase::Began || touch.phase == Touch::Phase::Moved;
    // While the aiming finger passes over a widget, the cursor stays where it was.
    if (moves && touch.finger == hands[Aiming] && !IsExist(touch.position)) {
      const Vec2 point = scene().camera.worldToScreen(runtime().screen()).undo(touch.position);
      ps.cursorX = point.x;
      ps.cursorY = point.y;
      setShotAngle();
    }
    if (touch.isOver()) std::ranges::replace(hands, touch.finger, noFinger);
  }
}

void GameEventMgr::setShotAngle() {
  view.mainCursor.setPosition(cursorPoint());
  ps.P_angle = angleOf(cursorPoint() - tankPoint());
}

bool GameEventMgr::IsExist(Vec2 screenPoint) { return Pointers::widgetAt(screenPoint) != nullptr; }

// Mends once after at least 500 frames of waiting. Full health resets the wait, so the next damage
// begins a whole one, and health above a lowered maximum is cut to it.
void GameEventMgr::setRecovery() {
  if (ps.P_maxhp <= ps.P_nowhp) {
    ps.P_nowhp = ps.P_maxhp;
    recoveryProgress = 0;
  } else if (recoveryProgress < framesToMend) {
    recoveryProgress += frameStep();
  } else {
    ps.P_nowhp = std::min(ps.P_nowhp + recoveryAmount(), ps.P_maxhp);
    spawnAt<Recovery>(tankPoint() + Vec2{0, 0.4f});
    recoveryProgress = 0;
  }
}

// Goes from Normal to SuperAttack to SuperDefence and back, passing over what the tank lacks: with
// SuperDefence alone, Normal leads straight to it.
void GameEventMgr::changeTankMode(int pressed) {
  if (pressed == TankMode::Normal && tankHas(TankFunction::SuperAttack))
    ps.P_superswitch = TankMode::SuperAttack;
  else if (pressed != TankMode::SuperDefence && tankHas(TankFunction::SuperDefence))
    ps.P_superswitch = TankMode::SuperDefence;
  else
    ps.P_superswitch = TankMode::Normal;
  showModeButton();
}

void GameEventMgr::showModeButton() {
  const bool offered = tankHas(TankFunction::SuperAttack) || tankHas(TankFunction::SuperDefence);
  // The buttons stand in the order of the mode numbers. Only that of the current mode shows, and
  // none if the tank has neither function.
  for (int mode = 0; Button * button : view.superswitchButton)
    button->active = mode++ == ps.P_superswitch && offered;
}

}  // namespace pelka
