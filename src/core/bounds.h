#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace pelka {

template <class Table>
constexpr bool hasRow(const Table& table, std::int64_t index) {
  return index >= 0 && index < std::ssize(table);
}

/// The row at `index`, or the one at the nearer end when there is no such row.
template <class Table>
constexpr const auto& nearestRow(const Table& table, std::int64_t index) {
  return table[std::clamp<std::int64_t>(index, 0, std::ssize(table) - 1)];
}

}  // namespace pelka
