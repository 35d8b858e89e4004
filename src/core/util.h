#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/char_status.h"
#include "core/prelude.h"
#include "platform/color.h"
#include "platform/device_clock.h"

namespace pelka {

enum class SaveOp { Load = 0, Save = 1, Reset = 2 };
enum class ItemField { Id = 0, Quality = 1, Count = 2, Remove = 3 };

/// The rules that several scenes share. Each takes any int: none indexes outside a table or overflows.
namespace Util {

// The save and the access clock (save.cpp).

/// Loads, saves, or resets and saves. A reset keeps the player's id and name. A damaged save is copied to a
/// spare key before anything replaces it. Failures are logged, and set `ps.saveFailed`. ps.h tells what holds
/// after a load.
void saveData(SaveOp op);
/// Records the time, and arms the login bonus after more than two hours away.
void lastaccess();
/// Whole seconds since 1970 on the local clock.
std::int64_t GetUnixTime(LocalTime time);

// Scenes.

/// Loads a scene. A leading "_" saves the game first.
void gotoScene(std::string_view name);

// Stage numbers (rules.cpp). A negative one counts as 0.

/// The area, 0..99.
int areaOf(int stage);
/// The percent by which the area strengthens enemies. Areas past the table keep its last entry.
int areaRate(int stage);
/// The difficulty tier, 0..7.
int sTl(int stage);
/// Hit points of an enemy of `rank`: 0 normal, 1 elite, 2 boss.
int sTh(int rank, int stage);
/// Durability of a bullet of strength class 0..5.
int sTs(int strength, int stage);
/// Damage of a bullet of strength class 0..5, before defence.
float sTp(int strength, int stage);
int getBossId(int stage);
/// The boss's hit points in percent; 0 while no battle has set them.
float getBossHp();
/// Whether that boss has appeared by `stage`, in the main camp's numbering.
bool isSeenBoss(int id, int stage);

// Items and stock (rules.cpp).

/// Packs an item code; `sign` is 1 to remove. Nothing is masked, so `count` must fit sixteen bits.
int createItem(int id, int rare, int count, int sign);
int itemDetail(int itemcode, ItemField field);
/// A material's count at that quality, or for ids 501..800 the equipment's level (0 when not owned).
int getMaterialStockNumber(int id, int quality);
/// The highest rarity at which a companion is held; -1 for none.
int getCharRank(int id);

// The tank under its current mode and the advert boost (rules.cpp).

int getShotpower();
/// Power of one shot to cancel enemy bullets.
int getShotoffset();
/// Frames between volleys.
float getShotinterval();
int getDefence();
float getRecovery();
/// What is left of `dmg` after defence. A negative defence counts as 0.
float calcDamage(float dmg, int def);

// Small rules (rules.cpp).

void doShake(int strength);
/// True with a chance of `percent` in 100.
bool GetPar(float percent);
/// Tests bit `index` mod 32. Every bit of a negative `bits` tests false.
bool GetFlg(int bits, int index);
int bitCount(int bits);
/// Curve 0 eases in and out, curve 1 is linear, and any other stays at 0.
float easing(int curve, float progress);

// Texts and colours (status_text.cpp).

/// At most seven significant digits and no trailing zeros; from ten million up, with an exponent.
std::string numberText(float value);
/// A status value as lists show it, or with `sheetForm` as the status sheets show the derived field.
std::string getStatusReadValue(int id, float value, bool sheetForm);
/// The title of a status id, which may hold a line break. A bit set is titled by its highest bit.
std::string getIdToTitleText(int id, int value);
/// The title of a tank-skill node.
std::string getCustomTitleText(int node);
/// One line for each of a companion's bonuses.
std::string getFactor(const charStatus& companion);
/// One line for each bonus of a piece of equipment beyond its three stats.
std::string getFactor(int equipment, int level);
/// The colour of a quality or rarity tier.
Color getRareColor(int tier);
/// The colour of a piece of equipment, which follows the number of its extra bonuses.
Color getRareColor(int equipment, int level);
/// Tells who drops a material, naming up to `max` characters.
std::string getMaterialItem(int id, int max);

}  // namespace Util
}  // namespace pelka
