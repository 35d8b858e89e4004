#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <span>

#include "core/bounds.h"
#include "core/ps.h"
#include "core/save_text.h"
#include "core/stock.h"
#include "core/tables/companions.h"
#include "core/util.h"
#include "platform/log.h"
#include "platform/services.h"

namespace pelka::Util {
namespace {

constexpr const char* idKey = "qZ_uuid";
constexpr const char* nameKey = "qZ_uname";

std::string saveKey() { return fmt::format("qZ_systemdata{}", ps.C_saveVersion); }

/// Where each field begins in the save array. The words not named here are reserved, and written as 0.
namespace At {
enum Word {
  Version = 0,
  Settings = 1,
  StageNumber = 2,
  LastStage = 3,
  GetDoll = 4,
  Party = 5,
  CharRare = 9,
  CharExp = 265,
  TankLv = 393,
  AccessTime = 409,  // and the next word, which the load merges into it
  Equipment = 411,
  Materials = 427,  // the first two words carry the low half of the points
  CharJoin = 939,
  Trophies = 971,
  PointsHigh = 1035,
  StoryCount = 1163,
  End = 1164,
};
}  // namespace At

/// Calls `visit(firstWord, field)` for each field that is stored just as it is.
template <class Visit>
void forEachPlainField(Visit visit) {
  visit(At::StageNumber, {&ps.S_stageNumber, 1});
  visit(At::LastStage, {&ps.S_laststage, 1});
  visit(At::GetDoll, {&ps.S_getDoll, 1});
  visit(At::Party, ps.S_nowparty);
  visit(At::CharRare, ps.S_charRare);
  visit(At::CharExp, ps.S_charExp);
  visit(At::TankLv, ps.S_tankLv);
  visit(At::Equipment, ps.S_equipitem);
  visit(At::Materials, ps.S_materialitem);
  visit(At::Trophies, ps.S_trophy);
  visit(At::StoryCount, {&ps.C_storycount, 1});
}

/// Four join keys share a word, the first in the highest byte.
int joinShift(std::size_t character) { return 24 - 8 * static_cast<int>(character % 4); }

std::array<int, At::End> pack() {
  std::array<int, At::End> words{};
  forEachPlainField(
      [&](int first, std::span<int> field) { std::ranges::copy(field, words.begin() + first); });
  words[At::Version] = ps.C_saveVersion;
  for (std::size_t i = 0; i < ps.C_config.size(); ++i) words[At::Settings] |= (ps.C_config[i] ? 1 : 0) << i;
  words[At::AccessTime] = static_cast<int>(ps.P_lastLogin);
  for (std::size_t i = 0; i < ps.S_charJoin.size(); ++i)
    words[At::CharJoin + i / 4] |= (ps.S_charJoin[i] & 0xff) << joinShift(i);
  words[At::PointsHigh] = static_cast<int>(ps.L_score >> 32);
  return words;
}

/// The stored version is not taken over: it is part of the key, and the next start would look for the old
/// one.
void unpack(std::span<const int> words) {
  forEachPlainField([&](int first, std::span<int> field) {
    std::ranges::copy(words.subspan(first, field.size()), field.begin());
  });
  const auto mergedPair = [&](int first) {
    return static_cast<std::uint32_t>(words[first] | words[first + 1]);
  };
  for (std::size_t i = 0; i < ps.C_config.size(); ++i) ps.C_config[i] = ((words[At::Settings] >> i) & 1) != 0;
  ps.P_lastLogin = mergedPair(At::AccessTime);
  for (std::size_t i = 0; i < ps.S_charJoin.size(); ++i)
    ps.S_charJoin[i] = (words[At::CharJoin + i / 4] >> joinShift(i)) & 0xff;
  ps.L_score = std::int64_t{std::max(words[At::PointsHigh], 0)} << 32 | mergedPair(At::Materials);
  ps.S_nowequip = {};
}

void bringIntoRange() {
  ps.S_stageNumber = std::clamp(ps.S_stageNumber, 1, highestStageNumber);
  ps.S_laststage = std::clamp(ps.S_laststage, 1, highestStageNumber);
  for (int& character : ps.S_nowparty)
    if (!hasRow(companions::charName, character)) character = 0;
}

/// Empty when the text is damaged or short.
std::optional<std::vector<int>> wholeSave(std::string_view text) {
  auto words = decodeWords(text);
  if (words && words->size() < At::End) words.reset();
  return words;
}

bool writeOrLog(const std::string& key, const std::string& value) {
  const bool written = services().store->write(key, value);
  if (written) return true;
  logError(fmt::format("Could not write \"{}\" to the settings store.", key));
  // Whatever the store's trouble, the game tells the player of it (see ui/unsaved_notice.h).
  ps.saveFailed = true;
  return false;
}

/// Copies a damaged save to the first free spare key. False while the save's own key holds the only copy.
bool setDamagedSaveAside() {
  SettingsStore& store = *services().store;
  const auto text = store.read(saveKey());
  if (!text || wholeSave(*text)) return true;

  for (int copy = 1;; ++copy) {
    const std::string spareKey = fmt::format("{}_damaged{}", saveKey(), copy);
    const auto kept = store.read(spareKey);
    if (kept == text) return true;
    if (kept) continue;
    if (!writeOrLog(spareKey, *text)) return false;
    logMessage(fmt::format("The damaged save is kept under \"{}\".", spareKey));
    return true;
  }
}

void save() {
  Stock::mirrorPoints();
  writeOrLog(idKey, ps.S_uuid);
  writeOrLog(nameKey, ps.S_uname);
  // Asked at every save, so that a copy that failed at the load still holds the later saves back.
  if (setDamagedSaveAside()) writeOrLog(saveKey(), encodeWords(pack()));
}

void reset() {
  forEachPlainField([](int /*first*/, std::span<int> field) { std::ranges::fill(field, 0); });
  ps.C_config.fill(true);
  ps.S_stageNumber = 1;
  ps.S_laststage = 1;
  ps.S_nowequip = {};
  ps.S_charJoin = {};
  ps.L_score = 0;
  ps.C_storycount = 10;
  lastaccess();
  save();
}

void load() {
  SettingsStore& store = *services().store;
  ps.S_uuid = store.read(idKey).value_or("");
  ps.S_uname = store.read(nameKey).value_or("");

  const auto text = store.read(saveKey());
  if (const auto words = text ? wholeSave(*text) : std::nullopt) {
    unpack(*words);
    bringIntoRange();
    return;
  }
  if (text) logError(fmt::format("The save under \"{}\" is damaged; starting afresh.", saveKey()));
  reset();
}

}  // namespace

void saveData(SaveOp op) {
  switch (op) {
    case SaveOp::Load: load(); break;
    case SaveOp::Save: save(); break;
    case SaveOp::Reset: reset(); break;
  }
}

void lastaccess() {
  constexpr std::int64_t twoHours = 7200;
  constexpr std::int64_t oneDay = 86400;
  const std::int64_t now = GetUnixTime(services().clock());
  if (now <= ps.P_lastLogin) return;
  const std::int64_t away = now - ps.P_lastLogin;
  if (ps.P_lastLogin != 0 && away > twoHours) ps.P_loginBonus = std::min(away, oneDay);
  ps.P_lastLogin = now;
}

std::int64_t GetUnixTime(LocalTime time) {
  return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

}  // namespace pelka::Util
