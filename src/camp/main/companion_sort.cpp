/*
 * Sorts companions by one integer key and writes the caption of a list cell for that key. The sort
 * works in place on the caller's span and swaps whole entries, so indexes held elsewhere may point
 * at other companions afterwards. Except for names, the caption shows the same value that was
 * sorted by, read through valueOf.
 */
#include "camp/main/companion_sort.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "platform/text/utf8.h"

namespace pelka::camp {
namespace {

int valueOf(const charStatus& companion, SortKey::Id order) {
  return companion.all[order == SortKey::Usage ? SortKey::Level : order];
}

/// Ranges include both ends.
struct Sorter {
  std::span<charStatus> list;
  SortKey::Id order;
  bool descending;

  [[nodiscard]] int key(int index) const { return valueOf(list[index], order); }

  /// The entry with the larger of the first two different keys; none when all are equal.
  [[nodiscard]] std::optional<int> pivot(int first, int last) const {
    // Taking the larger key gives both parts at least one entry, so the recursion ends: for keys
    // 3, 3, 5 the pivot is 5, with 3 on the other side. A range of one or none has no pivot.
    for (int other = first + 1; other <= last; ++other)
      if (key(other) != key(first)) return key(first) < key(other) ? other : first;
    return std::nullopt;
  }

  /// Returns where the second part begins.
  [[nodiscard]] int partition(int first, int last, int pivotKey) const {
    // Ascending puts keys below the pivot first. Descending flips the test, so keys equal to or
    // above it go first.
    const auto goesFirst = [&](int index) { return (key(index) < pivotKey) != descending; };
    for (int left = first, right = last;; ++left, --right) {
      while (left <= last && goesFirst(left)) ++left;
      while (right >= first && !goesFirst(right)) --right;
      // Keys 3, 5, 1 ascending with pivot 5: 5 and 1 are swapped, the indexes cross, and 2 is
      // returned.
      if (left > right) return left;
      std::swap(list[left], list[right]);
    }
  }

  void quickSort(int first, int last) const {
    const auto chosen = pivot(first, last);
    if (!chosen) return;
    const int middle = partition(first, last, key(*chosen));
    quickSort(first, middle - 1);
    quickSort(middle, last);
  }
};

struct Unit {
  std::string_view before, after;
};

constexpr std::array<Unit, SortKey::count> units{
    {{"Lv "}, {"★"}, {"", "Pt"}, {"ATK "}, {"DEF "}, {"HP "}, {}, {"", "番目"}, {"Lv "}}};

}  // namespace

void sort(std::span<charStatus> list, SortKey::Id order, bool descending) {
  Sorter{list, order, descending}.quickSort(0, static_cast<int>(list.size()) - 1);
}

std::string getCharListText(SortKey::Id order, const charStatus& companion) {
  const auto letters = std::ssize(decodeUtf8(companion.name));
  // Up to four letters get size 32, then each further letter takes off 4: five give 28, six give
  // 24.
  const std::string name =
      fmt::format("<size={}>{}</size>", letters <= 4 ? 32 : 48 - 4 * letters, companion.name);
  if (order == SortKey::Name) {
    // A whole reading is wider than a cell.
    std::string reading = companion.nameyomi;
    std::ranges::replace(reading, ' ', '\n');
    return fmt::format("<size=23>{}</size>\n{}", reading, name);
  }
  return fmt::format("{}\n{}<b><size=40>{}</size></b>{}", name, units[order].before,
                     valueOf(companion, order), units[order].after);
}

}  // namespace pelka::camp
