#pragma once

#include <array>
#include <initializer_list>
#include <span>
#include <vector>

#include "battle/basis.h"
#include "battle/item_drop.h"

namespace pelka {

/// One parameter of an enemy, by difficulty tier.
using DiffRow = std::array<float, 8>;

/// One leg of a movement script. A straight leg runs from wherever the enemy is to `p1`; `p0` counts only
/// when the enemy starts on it. With a `p2` it is a curve from `p0` to `p2`, bent towards `p1`.
struct MoveRow {
  Vec2 p0, p1, p2;
  float frames = 0;
  float wait = 0;  ///< Frames of rest afterwards.
  int easing = 0;  ///< For `Util::easing`.
  int label = 0;   ///< The legs of one label follow each other, round and round.

  [[nodiscard]] constexpr bool isCurve() const { return squaredLength(p2) >= 1e-10f; }
  [[nodiscard]] constexpr Vec2 end() const { return isCurve() ? p2 : p1; }
};

/// An enemy: its spawn values, its movement script and its fire timers.
class enparam : public Shooter {
 public:
  /// What a class of enemy is made of. The tables must outlive it.
  struct Design {
    std::string_view figure;
    Collider contact;
    std::span<const DiffRow> diff;
    std::span<const MoveRow> move;
  };

  explicit enparam(const Design& design);

  int hp = 0;  ///< A boss uses `ps.bossHP` instead.
  Rank rank = Rank::Normal;
  bool isDrop = false;  ///< It has not yet dropped its items.

  void setValue(int series, int hitPoints, int difficultyTier, Rank spawnRank);

  /// Fans out pictures of items that have been credited already.
  void showDropItem(std::span<const int> items, float seconds) const {
    showDropItem(items, position(), seconds);
  }
  static void showDropItem(std::span<const int> items, Vec2 from, float seconds);

 protected:
  static float getBossHp();

  /// A row of `diff` at this enemy's tier, as it stands and as a whole number.
  [[nodiscard]] float tuned(int row) const { return diff_[row][lv]; }
  [[nodiscard]] int tunedInt(int row) const { return toInt(tuned(row)); }
  /// `lv`, for arithmetic in floats.
  [[nodiscard]] float tier() const { return static_cast<float>(lv); }

  /// True when all these timers have run out; otherwise it counts all of them down.
  bool timersReady(std::initializer_list<int> timers);
  /// The same for one timer, which is then reloaded with the whole frames of `interval`.
  bool timerFires(int timer, float interval);

  /// Puts the enemy at the beginning of a row.
  void startMoving(int row);
  /// One frame of the script. When the current row has another label, the enemy rests for a moment and then
  /// takes up that label's rows; row 0, the entrance, is always finished first.
  void domove(int label);
  [[nodiscard]] const MoveRow& currentRow() const { return move[movepointer]; }

  int pattern = 0;      ///< The series that the wave gave it.
  int lv = 0;           ///< Difficulty tier.
  bool isinit = false;  ///< It has its spawn values.
  bool isload = false;  ///< It has been put on its first row.

  std::vector<MoveRow> move;  ///< Its own copy, free to change.
  int movepointer = 0;        ///< The current row.
  float moverate = 0;         ///< Frames left of that row's motion.
  float movedelay = 0;        ///< Frames left of the rest before it.

  std::array<float, 5> delay{};  ///< Fire timers, in frames; one has run out at 1 or less.
  float scount = 0;              ///< Shots fired in the current burst.

 private:
  void enterRow(int row);
  [[nodiscard]] int nextRow(int label, int from) const;

  std::span<const DiffRow> diff_;
  Vec2 startPosition, endPosition;
  bool d3firstlock = false;  // A curve keeps its start point, since it was entered from elsewhere.
};

/// Creates an enemy of a class.
using EnemyTemplate = enparam& (*)();

template <std::derived_from<enparam> Class>
enparam& makeEnemy() {
  return spawn<Class>();
}

}  // namespace pelka
