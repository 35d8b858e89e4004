/*
 * Looks up the count, name and quality word of a material, and gives an id outside the name table
 * a row of question marks.
 */
#include "camp/material.h"

#include "core/bounds.h"
#include "core/stock.h"
#include "core/tables/items.h"

namespace pelka {
namespace {

// Runs from the lowest quality to the highest, with the quality itself as the index.
constexpr std::array<std::string_view, Stock::qualityCount> qualityLabels{
    "ボロボロな", "ふつうの", "きれいな", "りっぱな", "すごい", "かんぺきな", "かがやく", "でんせつの"};

}  // namespace

int Material::held() const { return Stock::materialCount(id, quality); }

std::string_view Material::name() const {
  return hasRow(items::materialName, id) ? items::materialName[id] : "？？？";
}

std::string_view Material::qualityLabel() const { return nearestRow(qualityLabels, quality); }

}  // namespace pelka
