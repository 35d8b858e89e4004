#pragma once

#include <fmt/format.h>

#include "core/bounds.h"
#include "core/tables/companions.h"
#include "core/tables/items.h"

/// The names of pictures by id. Every id has one, whatever a save holds.
namespace pelka::pictures {

/// In "materials/". An id past the table looks like the last, a wrapped parcel.
inline std::string material(int id) {
  return fmt::format("materials/m{}",
                     hasRow(items::materialName, id) ? id : std::ssize(items::materialName) - 1);
}

/// In "equipment/". Type 0, like any unknown type, is the empty slot.
inline std::string equipment(int type) {
  return fmt::format("equipment/e{}", hasRow(items::param, type) ? type : 0);
}

/// A material or a piece of equipment, by item id.
inline std::string item(int id) {
  return items::isEquipment(id) ? equipment(id - items::equipmentBase) : material(id);
}

/// In "dolls/figure/".
inline std::string doll(int character) {
  return fmt::format("dolls/figure/d{}", hasRow(companions::charName, character) ? character : 0);
}

/// In "dolls/face/".
inline std::string dollFace(int character) {
  return fmt::format("dolls/face/d{}", hasRow(companions::charName, character) ? character : 0);
}

}  // namespace pelka::pictures
