/*
 * Replaces the save with a fixed, well-stocked one: it resets the state first, fills it in and
 * saves last.
 */
#include "app/prepared_saves.h"

#include "core/ps.h"
#include "core/stock.h"
#include "core/tables/companions.h"
#include "core/util.h"

namespace pelka {

void storeStockedSave() {
  Util::saveData(SaveOp::Reset);
  ps.S_uuid = "stocked0";
  ps.S_uname = "おためし";
  ps.C_storycount = 140;
  ps.S_laststage = 3000;
  ps.L_score = 25000;

  int joined = 0;
  for (const int id : {4, 6, 8, 9, 12, 17, 23, 31, 38, 45, 49, 60, 77, 91}) {
    ps.S_charJoin[id] = ++joined;
    // The index runs from 2 to 20: companion 23, the seventh to join, gets expTable[6] + 280.
    ps.S_charExp[id] = companions::expTable[id % 19 + 2] + 40 * joined;
    Stock::holdAtRarity(id, joined % Stock::qualityCount);
  }
  for (int type = 1; type <= 6; ++type) Stock::setEquipmentEntry(type, type == 2 ? 11 : 7 - type);
  // The amount falls with quality but never reaches zero: id 5 gets 45, 22, 9, 4 and 2.
  for (int id = 3; id <= 41; ++id)
    for (int quality = 0; quality <= 2 + id % 3; ++quality)
      Stock::setMaterialCount(id, quality, (20 + id * 37 % 160) / (1 + quality * quality));
  Stock::setMaterialCount(0, 4, 300);
  Util::saveData(SaveOp::Save);
}

}  // namespace pelka
