/*
 * Holds the numbers by which battles grow harder, as constant tables without logic. The rows of
 * `hitpoint`, `shot` and `power` are difficulty tiers, while `rate` and `conv` are indexed by area
 * and the quality tables by item quality. The header's `extern` declarations make the constexpr
 * tables visible to other files.
 */
#include "core/tables/enemyL.h"

#include "core/tables/enemy.h"

namespace pelka::enemyL {

using namespace BossId;

// clang-format off
constexpr std::array<std::array<int, 3>, tierCount> hitpoint{{
  {  500,    5000,    54000},
  { 1000,   10000,    90000},
  { 2000,   20000,   200000},
  { 4000,   40000,   500000},
  { 7500,   70000,   800000},
  {12000,  120000,  1300000},
  {20000,  400000,  8000000},
  {35000, 1000000, 30000000},
}};

// A strength class is the same column here and in `power`, so a new class needs a column in both.
constexpr std::array<std::array<int, 6>, tierCount> shot{{
  { 70,  500,  1500,  5000,   20000,   60000},
  {100,  600,  2000,  8000,   40000,  100000},
  {120,  800,  3200, 11000,   75000,  180000},
  {140, 1100,  4000, 15000,  100000,  300000},
  {155, 1400,  6000, 22000,  150000,  500000},
  {180, 2200,  9000, 30000,  280000, 1000000},
  {220, 3000, 12000, 50000,  600000, 2500000},
  {300, 5000, 20000, 80000, 1200000, 6000000},
}};

// The last two classes deal equal damage in every tier and differ only in durability.
constexpr std::array<std::array<int, 6>, tierCount> power{{
  {  4,   8,  15,   25,   40,   40},
  {  8,  24,  42,   75,  100,  100},
  { 14,  30,  60,   90,  160,  160},
  { 22,  45,  90,  125,  240,  240},
  { 28,  60, 110,  170,  320,  320},
  { 36,  80, 150,  220,  400,  400},
  { 60, 120, 300,  600, 1600, 1600},
  {150, 400, 900, 1500, 4000, 4000},
}};

// Area 0 adds nothing and area 5 adds 28 percent.
constexpr std::array<int, 20> rate{
    0,   5,  10,  15,  20,  28,  35,  45,  60,  80,
  100, 120, 140, 160, 200, 300, 350, 400, 450, 500,
};

// tobeni fills area 12 and again areas 14 to 19, after tesabu in area 13.
constexpr std::array<int, 20> conv{
  gusara, zarumo, yabone, kesumi, hebeza, sabune, betora, henoha, nobire, rudaho,
  obaku,  doruki, tobeni, tesabu, tobeni, tobeni, tobeni, tobeni, tobeni, tobeni,
};
// clang-format on

constexpr std::array<int, 8> qualityValue{1, 5, 20, 100, 500, 2000, 20000, 300000};
// Must match `qualityValue` entry by entry.
constexpr std::array<std::string_view, 8> qualityString{"1",   "5",    "20",    "100",
                                                        "500", "2000", "20000", "300000"};

}  // namespace pelka::enemyL
