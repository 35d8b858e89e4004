/*
 * Builds the stage tables at compile time: the materials each boss leaves, the background, elites
 * and wave rows of a stage, the twenty waves, and the order in which bosses are introduced. `wave`
 * expands a few groups into one 25-entry row of `normalEnemyPreset`, and `setting` points a stage
 * at five neighbouring rows. `itemdrop` and `stageConst` are indexed by character id, so an id
 * must stay below their sizes. The header has to stay included: its `extern` declarations give
 * these constexpr tables external linkage, and without them other files could not link to them.
 */
#include "core/tables/enemy.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

namespace pelka::enemy {
namespace {

using namespace BossId;
using Preset = std::array<PresetEntry, 25>;

/// Enemies of one kind in a row, which take the two series in turn.
struct Group {
  // The counts of one wave must add up to 25, the length of a `Preset`.
  int count;
  NormalEnemy kind;
  int series;
  int otherSeries;
};

/// The first nineteen entries always appear; each tier above 0 adds one more.
consteval Preset wave(std::initializer_list<Group> groups) {
  Preset preset{};
  // Counts across all groups, so time and tier follow the place in the whole wave. `i` restarts
  // with each group, which therefore opens with its own `series`.
  int entry = 0;
  // In the second wave, 6 Fairies are followed by 2 Crows at entries 6 and 7, with series 1 and 2,
  // times 350 and 400 and tier 0. Its last 6 Fairies are entries 19 to 24, at times 1000 to 1250
  // and tiers 1 to 6. A wave with more than 25 enemies fails to compile too, because `at` throws
  // on entry 25.
  for (const Group& group : groups)
    for (int i = 0; i < group.count; ++i, ++entry)
      preset.at(entry) = {.kind = group.kind,
                          .series = i % 2 == 0 ? group.series : group.otherSeries,
                          .time = 50 * (entry + 1),
                          .minTier = std::max(entry - 18, 0)};
  // Reaching the abort stops the compiler, so a wave that does not fill its preset cannot be built.
  if (entry != std::ssize(preset)) std::abort();
  return preset;
}

// Both elites are the same template. `firstPreset` may be 15 at most, since the fifth row is
// `firstPreset + 4` and the last row is 19. The calls below pass 0, 5, 10 or 15, one of the blocks
// of five in `normalEnemyPreset`.
constexpr StageSetting setting(int background, int elite, int firstPreset) {
  return {background,
          {elite, elite},
          {firstPreset, firstPreset + 1, firstPreset + 2, firstPreset + 3, firstPreset + 4}};
}

}  // namespace

constexpr std::array<std::array<int, 3>, 104> itemdrop = [] {
  // Starts at zero, so ids without a line below, such as obaku or mudeki, have no materials.
  std::array<std::array<int, 3>, 104> table{};
  table[gusara] = {38, 24, 1};
  table[zarumo] = {35, 19, 41};
  table[betora] = {38, 11, 33};
  table[yabone] = {4, 30, 36};
  table[hebeza] = {37, 39, 20};
  table[kesumi] = {10, 3, 9};
  table[nobire] = {5, 28, 40};
  table[sabune] = {7, 35, 18};
  table[henoha] = {38, 9, 21};
  table[rudaho] = {4, 21, 26};
  return table;
}();

// clang-format off
constexpr std::array<std::array<int, 3>, 10> itemdropbonus{{
  {13, 1, 5}, {14, 3, 20}, {15, 1, 5},  {16, 2, 15}, {17, 3, 20},
  {22, 2, 15}, {23, 2, 10}, {27, 1, 10}, {31, 1, 10}, {32, 1, 1},
}};
// clang-format on

constexpr std::array<StageSetting, 101> stageConst = [] {
  std::array<StageSetting, 101> table{};
  // Ids without a line of their own get this default. It has to run before the assignments, or it
  // would overwrite them.
  table.fill(setting(1, 1, 0));
  table[tobeni] = setting(5, 2, 0);
  table[gusara] = setting(1, 1, 0);
  table[doruki] = setting(12, 3, 0);
  table[tesabu] = setting(5, 3, 0);
  table[zarumo] = setting(1, 2, 0);
  table[betora] = setting(3, 6, 15);
  table[obaku] = setting(5, 4, 0);
  table[yabone] = setting(2, 1, 5);
  table[hebeza] = setting(4, 2, 10);
  table[kesumi] = setting(4, 6, 10);
  table[nobire] = setting(3, 6, 15);
  table[sabune] = setting(4, 5, 10);
  table[henoha] = setting(3, 5, 15);
  table[rudaho] = setting(3, 6, 15);
  // Id 100 is the last index of the table, which is why it has 101 rows.
  table[mudeki] = setting(7, 0, 0);
  return table;
}();

// Crow, Iwa and Thisshu know only the series 1 and 2. A Fairy's styles end at 16 and a Wisp's at 26.
// clang-format off
constexpr std::array<Preset, 20> normalEnemyPreset{
  // 0 to 4: single aimed shots, and a first taste of rings, fans and falling stones.
  wave({{11, Fairy, 1, 2}, {4, Fairy, 5, 5}, {4, Fairy, 6, 6}, {6, Fairy, 1, 2}}),
  wave({{6, Fairy, 3, 4}, {2, Crow, 1, 2}, {8, Fairy, 5, 6}, {3, Fairy, 1, 2}, {6, Fairy, 11, 4}}),
  wave({{5, Fairy, 2, 1}, {3, Iwa, 1, 2}, {8, Fairy, 6, 5}, {3, Iwa, 1, 2}, {6, Fairy, 3, 4}}),
  wave({{6, Wisp, 1, 2}, {6, Fairy, 5, 6}, {2, Fairy, 11, 12}, {5, Wisp, 3, 4}, {6, Fairy, 15, 6}}),
  wave({{6, Fairy, 4, 3}, {2, Thisshu, 1, 2}, {6, Wisp, 5, 6}, {5, Fairy, 1, 12}, {6, Crow, 1, 2}}),
  // 5 to 9: rings, and things that fall.
  wave({{6, Fairy, 11, 12}, {4, Crow, 1, 2}, {6, Fairy, 3, 4}, {3, Crow, 2, 1}, {6, Fairy, 15, 16}}),
  wave({{5, Iwa, 1, 2}, {6, Fairy, 5, 6}, {4, Iwa, 1, 2}, {4, Fairy, 13, 14}, {6, Thisshu, 1, 2}}),
  wave({{4, Thisshu, 1, 2}, {6, Wisp, 1, 2}, {4, Thisshu, 1, 2}, {5, Wisp, 15, 16}, {6, Fairy, 3, 14}}),
  wave({{8, Fairy, 3, 14}, {3, Onnmyou, 21, 22}, {4, Crow, 1, 2}, {4, Fairy, 15, 16}, {6, Iwa, 1, 2}}),
  wave({{6, Wisp, 5, 6}, {4, Wisp, 21, 22}, {5, Iwa, 1, 2}, {4, Fairy, 11, 12}, {6, Crow, 1, 2}}),
  // 10 to 14: snow and wisps.
  wave({{6, Wisp, 11, 12}, {4, Yuki, 23, 24}, {6, Wisp, 23, 24}, {3, Yuki, 1, 2}, {6, Wisp, 5, 16}}),
  wave({{25, Yuki, 1, 1}}),
  wave({{8, Wisp, 21, 22}, {4, Wisp, 13, 14}, {7, Wisp, 25, 26}, {6, Wisp, 3, 4}}),
  wave({{4, Yuki, 3, 4}, {6, Fairy, 1, 2}, {4, Yuki, 35, 36}, {5, Yuki, 25, 26}, {6, Yuki, 5, 6}}),
  wave({{5, Thisshu, 1, 2}, {4, Yuki, 25, 26}, {6, Wisp, 15, 26}, {4, Yuki, 35, 36}, {6, Fairy, 13, 14}}),
  // 15 to 19: every style at once.
  wave({{4, Onnmyou, 1, 2}, {6, Fairy, 13, 14}, {4, Onnmyou, 23, 24}, {5, Wisp, 25, 26}, {6, Onnmyou, 5, 6}}),
  wave({{6, Onnmyou, 25, 26}, {4, Crow, 1, 2}, {5, Onnmyou, 31, 35}, {4, Iwa, 1, 2}, {6, Onnmyou, 35, 36}}),
  wave({{6, Wisp, 23, 24}, {4, Onnmyou, 15, 16}, {5, Thisshu, 1, 2}, {4, Onnmyou, 3, 4}, {6, Yuki, 35, 36}}),
  wave({{25, Crow, 1, 2}}),
  wave({{4, Fairy, 15, 16}, {4, Onnmyou, 36, 31}, {4, Yuki, 5, 6}, {7, Wisp, 21, 12}, {6, Onnmyou, 21, 12}}),
};

// The values rise strictly; a new one belongs at its sorted place.
constexpr std::array<int, 100> newEnemyStageTable{
     1,    2,    3,    4,    5,    6,    7,    8,    9,   10,   12,   14,   16,   18,   20,   23,   26,
    29,   32,   35,   40,   45,   50,   55,   60,   65,   70,   75,   80,   85,   90,   95,  100,  110,
   120,  130,  140,  150,  160,  170,  180,  190,  200,  210,  220,  230,  240,  250,  260,  270,  280,
   290,  300,  310,  320,  330,  340,  350,  360,  370,  380,  400,  420,  440,  460,  480,  500,  520,
   540,  560,  580,  600,  640,  680,  720,  760,  800,  840,  880,  920,  960, 1000, 1100, 1200, 1300,
  1400, 1500, 1600, 1700, 1800, 1900, 2000, 2200, 2400, 2600, 2800, 3000, 3500, 4000, 6000,
};
// clang-format on

constexpr std::array<int, 101> newEnemyStageId = [] {
  // Fifteen ids are listed, and the other 86 elements start as 0.
  std::array<int, 101> ids{gusara, zarumo, yabone, kesumi, hebeza, sabune, betora, henoha,
                           nobire, rudaho, obaku,  doruki, mudeki, tobeni, tesabu};
  // Turns the unlisted tail into tobeni. This works because no boss has the id 0.
  std::ranges::replace(ids, 0, tobeni);
  return ids;
}();

}  // namespace pelka::enemy
