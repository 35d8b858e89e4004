/*
 * Fills static picture tables from numbered names and then serves them by id. The tables belong to
 * the class and not to an instance, so getSpriteFromId finds only nulls until a Res has been
 * built.
 */
#include "battle/res.h"

#include <fmt/core.h>

#include "core/bounds.h"
#include "core/ps.h"
#include "core/tables/companions.h"
#include "core/tables/enemy.h"
#include "core/tables/items.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace pelka {
namespace {

constexpr int dropKinds = 3;

const Picture* numbered(std::string_view prefix, int number) {
  return findPicture(fmt::format("{}{}", prefix, number));
}

}  // namespace

Res::Res(int bossId) {
  scene().releaseUnusedResources();
  for (int id = 0; id < dropKinds; ++id) dropImage[id] = numbered("Sprites/MA/i", id);
  for (int type = 0; type < items::typeCount; ++type) weaponImage[type] = numbered("equipment/e", type);
  for (int id = 0; id < companions::count; ++id) {
    dollImage[id] = numbered("dolls/figure/d", id);
    dollFaceImage[id] = numbered("dolls/face/d", id);
  }
  // Reads dollFaceImage, so it has to come after the loop that fills it.
  for (std::size_t seat = 0; seat < partyImage.size(); ++seat)
    partyImage[seat][0] = nearestRow(dollFaceImage, ps.S_nowparty[seat]);

  const int place = enemy::stageConst[bossId].background;
  backgroundImage = {numbered("Sprites/BG/back/bg", place), numbered("Sprites/BG/forward/fg", place)};
}

const Picture* Res::getSpriteFromId(int id) {
  const auto entry = [](const auto& pictures, int index) {
    return hasRow(pictures, index) ? pictures[index] : nullptr;
  };
  // The range picks the table before the index is checked: 503 is weaponImage[3], while 560 asks
  // for entry 60 of 50 and yields null without a log line.
  if (id < 500) return entry(dropImage, id);
  if (id < 800) return entry(weaponImage, id - 500);
  if (id < 1000) return entry(dollImage, id - 800);
  logMessage(fmt::format("存在しないスプライトです：{}", id));
  return nullptr;
}

}  // namespace pelka
