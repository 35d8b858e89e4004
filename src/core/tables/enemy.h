#pragma once

#include <array>

namespace pelka {

/// The character ids of the bosses.
namespace BossId {
inline constexpr int gusara = 6;
inline constexpr int zarumo = 31;
inline constexpr int yabone = 49;
inline constexpr int kesumi = 52;
inline constexpr int hebeza = 51;
inline constexpr int sabune = 54;
inline constexpr int betora = 35;
inline constexpr int henoha = 58;
inline constexpr int nobire = 53;
inline constexpr int rudaho = 69;
inline constexpr int obaku = 40;
inline constexpr int doruki = 14;
inline constexpr int tobeni = 2;
inline constexpr int tesabu = 22;
inline constexpr int mudeki = 100;
}  // namespace BossId

/// What a stage holds.
namespace enemy {

/// Indexes of the battle's list of normal-enemy templates.
enum NormalEnemy { Fairy = 1, Crow, Iwa, Yuki, Thisshu, Wisp, Onnmyou };

struct StageSetting {
  int background = 0;
  std::array<int, 2> elites{};   // indexes of the elite templates, in order of appearance
  std::array<int, 5> presets{};  // a normal stage draws one of these rows of `normalEnemyPreset`
};

struct PresetEntry {
  int kind = 0;     // a `NormalEnemy`
  int series = 0;   // the tens choose the firing style, the units the flight path
  int time = 0;     // frames from the start of the wave
  int minTier = 0;  // lowest difficulty tier at which it appears
};

/// Three material ids per character id; 0 for none.
extern const std::array<std::array<int, 3>, 104> itemdrop;
/// Rows of an item id and two amounts. No rule reads them.
extern const std::array<std::array<int, 3>, 10> itemdropbonus;
/// By boss id.
extern const std::array<StageSetting, 101> stageConst;
extern const std::array<std::array<PresetEntry, 25>, 20> normalEnemyPreset;
/// The runs at which the bosses of `newEnemyStageId` first appear.
extern const std::array<int, 100> newEnemyStageTable;
extern const std::array<int, 101> newEnemyStageId;

}  // namespace enemy
}  // namespace pelka
