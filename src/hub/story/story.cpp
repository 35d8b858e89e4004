/*
 * Fills the two tables of boss dialogue by giving one shared placeholder text to each character id
 * in a list.
 */
#include "hub/story/story.h"

#include "core/tables/enemy.h"

namespace pelka {
namespace {

template <class Row>
constexpr companions::PerCharacter<Row> tableWith(const Row& row, std::initializer_list<int> ids) {
  // Value-initialised, so ids outside the list keep empty texts.
  companions::PerCharacter<Row> table{};
  for (const int id : ids) table[id] = row;
  return table;
}

using namespace BossId;

}  // namespace

const companions::PerCharacter<std::string_view> story::first =
    tableWith<std::string_view>("#0そこを通して！#1台本がまだ届いていないので、通せません。",
                                {gusara, zarumo, yabone, kesumi, hebeza, sabune, betora, henoha, nobire,
                                 rudaho, obaku, doruki, tobeni, tesabu, mudeki});

// The ids listed here also have an entry in first, so a boss with later meetings has a first one
// too.
const companions::PerCharacter<std::array<std::string_view, 3>> story::second =
    tableWith<std::array<std::string_view, 3>>(
        {"#0また会ったね。#1台本は、まだです。", "#0そろそろ届いた？#1表紙だけ届きました。",
         "#0今日こそは？#1アドリブでいきましょう。"},
        {gusara, doruki, obaku, mudeki});

}  // namespace pelka
