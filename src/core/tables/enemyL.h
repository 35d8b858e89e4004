#pragma once

#include <array>
#include <string_view>

/// How a battle scales with the difficulty tier and the area.
namespace pelka::enemyL {

inline constexpr int tierCount = 8;

/// By tier and rank: normal, elite, boss.
extern const std::array<std::array<int, 3>, tierCount> hitpoint;
/// A bullet's durability, by tier and strength class.
extern const std::array<std::array<int, 6>, tierCount> shot;
/// A bullet's damage before defence, by tier and strength class.
extern const std::array<std::array<int, 6>, tierCount> power;
/// The percent that each area adds. Read it through `Util::areaRate`, since areas go up to 99.
extern const std::array<int, 20> rate;
/// The boss id of each area.
extern const std::array<int, 20> conv;
/// The points of one drop, by quality.
extern const std::array<int, 8> qualityValue;
extern const std::array<std::string_view, 8> qualityString;

}  // namespace pelka::enemyL
