#pragma once

#include <array>
#include <string>

#include "core/prelude.h"

namespace pelka {

/// One companion as the main camp lists it.
struct charStatus {
  int id = 0;                     // character id
  std::string name;               // short name
  std::string nameyomi;           // reading
  std::string namefull;           // full name
  int str = 0;                    // attack at the current level
  int def = 0;                    // defence at the current level
  int hp = 0;                     // hit points at the current level
  int lv = 0;                     // level
  int rare = 0;                   // highest rarity held
  int abc = 0;                    // name-order key
  int join = 0;                   // join-order key
  std::array<int, 3> entrance{};  // recent stages it appeared on; -1 first while not yet worked out
  std::array<int, 2> spirit{};    // its row of `companions::spirit`
  std::array<int, 8> all{};       // sort keys, filled by `setdata`

  void setdata() { all = {lv, rare, saturate(std::int64_t{str} + def + hp), str, def, hp, abc, join}; }
};

}  // namespace pelka
