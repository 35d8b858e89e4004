#pragma once

#include "battle/enparam.h"
#include "core/sound.h"
#include "core/util.h"

namespace pelka {

/// What all bosses share: the entrance, the gauge, the three phases by hit points, and the drain of time.
/// A boss adds its tables and its three attacks.
class Boss : public enparam {
 public:
  static constexpr float normalScale = 0.5f;

 protected:
  struct Phase {
    std::optional<int> label;  ///< The rows that it flies; `standing` stays where it is.
    float drain = 2e-5f;       ///< The part of its full hit points that each attacking frame costs it.
  };
  static constexpr auto standing = std::nullopt;

  struct Design {
    std::string_view figure;
    std::span<const DiffRow> diff;
    std::span<const MoveRow> move;  ///< Row 0 is the entrance.
    std::array<Phase, 3> phases;
    Collider contact = Circle{1.7f};
  };

  /// A straight row.
  static constexpr MoveRow leg(Vec2 target, float frames, float wait, int label) {
    return {.p1 = target, .frames = frames, .wait = wait, .label = label};
  }
  static constexpr MoveRow entrance(float frames = 100, float wait = 100) {
    return {.p0 = {5, 4}, .p1 = {3.6f, 2.1f}, .frames = frames, .wait = wait};
  }

  explicit Boss(const Design& design);

  // One frame of attack at 75 % of its hit points or more, from 50 %, and below that.
  virtual void phase0() = 0;
  virtual void phase1() = 0;
  virtual void phase2() = 0;

  /// One frame of a phase: the move and, unless a bullet clear runs, the drain and the attack.
  virtual void runPhase(int phase);
  static bool bulletClearRuns() { return ps.bossShotDelete > 0; }

  /// For what a phase sends only once: true a single time, which `sent` remembers. The boss's own drain can
  /// begin a phase a frame ahead of the bullet clear that opens it, so this waits until after that clear.
  [[nodiscard]] bool sendsOnce(bool& sent) const;

  void setUp() override;
  void step() override;

  /// Its last positions, the newest first. The gauge follows the oldest.
  std::array<Vec2, 10> movehistory{};

 private:
  void enter();
  void dragGaugeAlong();

  std::array<Phase, 3> phases_;
  int phase_ = 0;
  Handle<Object> bosshp_Obj;
};

}  // namespace pelka
