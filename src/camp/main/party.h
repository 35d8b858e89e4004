#pragma once

#include <optional>
#include <vector>

#include "core/char_status.h"
#include "core/ps.h"

namespace pelka::camp {

/// What a recalculation takes into account.
enum class Sources { All, Skills, Equipment, Party, Trophies };

/// The companions that the save holds, where they sit, and the tank's values that follow.
class Party {
 public:
  static constexpr int seatCount = 4;
  static constexpr int emptySeat = 999;

  /// The listed companions, in list order.
  std::vector<charStatus> cs;
  /// The index into `cs` for each seat.
  std::array<int, seatCount> party_in_cs = filledArray<seatCount>(emptySeat);

  /// Derives `ps.S_charLv` from the saved experience.
  static void setPartyLv();
  /// Lists, by ascending id, every companion that is held and has reached level 1.
  void buildRecords();
  /// Links the seats to the list again after its order has changed.
  void resetParty_in_cs();

  [[nodiscard]] int count() const { return static_cast<int>(cs.size()); }
  [[nodiscard]] std::optional<int> indexOf(int character) const;
  [[nodiscard]] static bool isOpen(int seat) { return seat <= ps.P_tankRank; }
  /// A save may mark an empty seat with 0 or with `emptySeat`.
  [[nodiscard]] static bool isTaken(int seat) {
    return ps.S_nowparty[seat] != 0 && ps.S_nowparty[seat] != emptySeat;
  }
  /// The companion leaves any other seat.
  void seatCompanion(int seat, int index);
  void vacate(int seat);

  /// Derives every tank value and saves. Seats that the skills do not open are emptied.
  void recalculateStatus(Sources flg = Sources::All);

 private:
  /// The spirit that a list entry adds to its seat.
  [[nodiscard]] int spirit_additional(int index) const { return cs[index].lv; }
  void deriveSpirit() const;
};

}  // namespace pelka::camp
