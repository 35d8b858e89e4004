/*
 * Expands a compact catalogue of equipment and materials into full lookup tables at compile time.
 * `tabulate` calls `bonusesOf` and `recipeOf` for each type and level to fill `param` and
 * `necessary`, and `textColumn` copies single text fields into the name and detail tables. A piece
 * is therefore changed in its one catalogue row, and balance for all pieces in the two functions.
 * Array positions serve as ids throughout, so inserting a row in the middle would renumber those
 * after it.
 */
#include "core/tables/items.h"

#include <algorithm>

namespace pelka::items {
namespace {

using namespace Status;

// The position in `materials` is the material id. Rows 42 to 54 are not listed and hold empty
// texts.
struct Material {
  std::string_view name;
  std::string_view detail;
};

// clang-format off
constexpr std::array<Material, 55> materials{{
  /*  0 */ {"点", "強化に使用できるポイントです。"},
  /*  1 */ {"攻撃力", "攻撃力がアップします。"},
  /*  2 */ {"防御力", "防御力がアップします。"},
  /*  3 */ {"-", "どこから外れたのか、だれも知らない小さなネジです。"},
  /*  4 */ {"-", "歯がひとつ欠けた、名もない歯車です。"},
  /*  5 */ {"-", "のびきってしまった、名もないバネです。"},
  /*  6 */ {"-", "持ち主をさがしている、名もないボタンです。"},
  /*  7 */ {"-", "どの人形の背中にも合わない、ふしぎなねじ巻きです。"},
  /*  8 */ {"-", "舞台のすみに落ちていた、名もない糸巻きです。"},
  /*  9 */ {"-", "のぞくと夕焼けが見える、名もないガラス玉です。"},
  /* 10 */ {"パワーモードボタン", "見ているだけで押したくなる、真っ赤なボタンです。"},
  /* 11 */ {"ガードモードボタン", "押すとなんだか落ち着く、青いボタンです。"},
  /* 12 */ {"-", "何かの部品だったらしい、ブリキの切れはしです。"},
  /* 13 */ {"クリスタル", "舞台の明かりを七色に散らす、すきとおった石です。"},
  /* 14 */ {"泡", "つついても割れない、根性のある泡です。"},
  /* 15 */ {"剣", "銀紙をはった小道具ですが、切れ味は本物です。"},
  /* 16 */ {"ハス", "雨の日には人形たちの傘になる、大きな葉です。"},
  /* 17 */ {"いくら", "つやつやでよく弾む、食べるにはおしい粒です。"},
  /* 18 */ {"わかめ", "水にひたすと、びっくりするほど増えます。"},
  /* 19 */ {"魚", "ねじを巻くと、陸の上でも元気に泳ぎます。"},
  /* 20 */ {"こもんじょ", "むずかしい字で、昔のおやつの作り方が書いてあります。"},
  /* 21 */ {"タコ足", "一度くっついたら、なかなか離れてくれません。"},
  /* 22 */ {"サボテン", "とげは痛いけれど、根はやさしい植物です。"},
  /* 23 */ {"おふだ", "はっておくと、さびよけになると言われています。"},
  /* 24 */ {"まきもの", "広げるのは簡単ですが、巻き直すのがひと苦労です。"},
  /* 25 */ {"ボロきれ", "何度も舞台をかざった、古い幕の切れはしです。"},
  /* 26 */ {"月の石", "糸でつるされた月から、ぽろりと落ちたかけらです。"},
  /* 27 */ {"キバ", "生えかわりで抜けた、ぴかぴかのキバです。"},
  /* 28 */ {"ベリー", "ひと粒で目がさめるほど、すっぱい木の実です。"},
  /* 29 */ {"木の枝", "つい拾いたくなる、ちょうどいい長さの枝です。"},
  /* 30 */ {"日記", "三日目から先は、真っ白なままです。"},
  /* 31 */ {"工具", "手になじむまで使いこまれた、職人の相棒です。"},
  /* 32 */ {"賢者の石", "ブリキを金に変えるとうわさの、ほんのり温かい石です。"},
  /* 33 */ {"金箔", "くしゃみひとつで飛んでいくので、そっと扱いましょう。"},
  /* 34 */ {"おさら", "棒の先で回しても落ちない、曲芸用のおさらです。"},
  /* 35 */ {"わゴム", "のばして、ねじって、飛ばせる万能の動力です。"},
  /* 36 */ {"惚れ薬", "ひとしずくで、歯車どうしがぴったりかみ合います。"},
  /* 37 */ {"はちみつ", "油のかわりに差すと、あまい香りで動きだします。"},
  /* 38 */ {"お水", "よく冷えていますが、ブリキの体にはかけないでください。"},
  /* 39 */ {"いちごジャム", "パンにも接着にも使える、自慢の手作りです。"},
  /* 40 */ {"エナジーコア", "耳を当てると、とくんとくんと音がします。"},
  /* 41 */ {"ツノ", "先まできれいにうずを巻いた、りっぱなツノです。"},
}};
// clang-format on

/// A bonus that a piece gains at level `from` and that grows by `step` with each level after it.
struct Extra {
  // The defaults matter: an unused entry counts as gained from level 0 and yields the status None
  // with value 0. Unused entries must therefore come last in a row, or they would take a slot in
  // front of a real bonus.
  int from = 0;
  int status = None;
  int value = 0;
  // With step 0 the bonus stays fixed, as for ShotType and ShotCount in the catalogue.
  int step = 0;
};

// One catalogue row, whose position is the type. Its three materials must differ, because
// `recipeOf` gives them the same quality and a recipe may not name an (id, quality) pair twice.
// Type 0, the empty slot, has only a name, and its other members are zero.
struct Equipment {
  std::string_view name;
  // The bases are multiples of 5, so the fifths added by each level come out whole.
  std::array<int, 3> stats;      // attack, defence and hit points at level 0
  int quality;                   // of the materials that create it
  std::array<int, 3> materials;  // the third is needed only for later improvements
  // Points to a lower type in each row that has one, so the chain of prerequisites cannot form a
  // circle.
  int prerequisite;              // the type that must be held to create it, or 0
  Extra extras[3];               // NOLINT(*-avoid-c-arrays): spares every row a pair of braces
};

// Values of a ShotType bonus: they select a shape and are not amounts to scale.
constexpr int focused = 1;
constexpr int spread = 2;

// clang-format off
constexpr std::array<Equipment, typeCount> catalogue{{
  /*  0 */ {"空き"},
  /*  1 */ {"ブリキの豆鉄砲", {10, 5, 5}, 0, {29, 28, 35}, 0,
            {{3, Interval, 10, 5}, {8, Cancel, 5, 5}}},
  /*  2 */ {"おなべのふた", {5, 15, 10}, 0, {34, 25, 31}, 0,
            {{3, Cancel, 5, 2}, {8, Recovery, 5, 5}}},
  /*  3 */ {"つぎはぎクッション", {5, 10, 25}, 0, {25, 14, 16}, 0,
            {{0, Recovery, 5, 1}, {6, Hp, 10, 10}}},
  /*  4 */ {"わゴムパチンコ", {30, 10, 10}, 1, {35, 29, 27}, 1,
            {{0, Interval, 20, 5}, {5, SuperAttack, 10, 10}}},
  /*  5 */ {"シャボン玉ラッパ", {25, 15, 20}, 1, {14, 38, 16}, 0,
            {{0, ShotType, spread}, {3, Cancel, 10, 5}, {10, ShotCount, 1}}},
  /*  6 */ {"はちみつオイル缶", {15, 25, 35}, 1, {37, 39, 31}, 0,
            {{0, MoveSpeed, 10, 2}, {5, Recovery, 10, 5}}},
  /*  7 */ {"サボテンバンパー", {25, 50, 25}, 2, {22, 27, 38}, 2,
            {{0, Cancel, 15, 3}, {5, Hp, 20, 10}}},
  /*  8 */ {"おふだの風車", {35, 35, 45}, 2, {23, 29, 24}, 0,
            {{0, HitArea, 10, 2}, {4, Spirit, 30, 10}, {9, MoveSpeed, 10, 5}}},
  /*  9 */ {"さかなの水鉄砲", {70, 30, 35}, 2, {19, 38, 18}, 4,
            {{0, ShotType, focused}, {3, Interval, 40, 10}, {8, SuperAttack, 30, 10}}},
  /* 10 */ {"いくらポンポン砲", {85, 40, 45}, 3, {17, 18, 19}, 5,
            {{0, ShotCount, 1}, {4, ShotType, spread}, {8, Interval, 50, 15}}},
  /* 11 */ {"タコ足車輪", {50, 75, 85}, 3, {21, 35, 31}, 6,
            {{0, MoveSpeed, 25, 3}, {4, HitArea, 10, 3}, {8, Recovery, 20, 5}}},
  /* 12 */ {"まきものシールド", {50, 130, 85}, 4, {24, 20, 30}, 7,
            {{0, Cancel, 40, 6}, {3, Hp, 40, 15}, {7, Spirit, 60, 20}}},
  /* 13 */ {"ツノつきドリル", {170, 80, 80}, 4, {41, 15, 27}, 9,
            {{0, SuperAttack, 50, 10}, {3, ShotType, focused}, {7, Cancel, 40, 10}}},
  /* 14 */ {"水晶の望遠鏡", {160, 120, 130}, 5, {13, 33, 30}, 8,
            {{0, HitArea, 30, 4}, {0, Interval, 80, 15}, {6, Cancel, 50, 10}}},
  /* 15 */ {"月あかりのランプ", {130, 170, 230}, 5, {26, 36, 13}, 3,
            {{0, Recovery, 40, 6}, {0, Spirit, 100, 20}, {6, Hp, 100, 30}}},
  /* 16 */ {"エナジーボイラー", {280, 200, 210}, 6, {40, 31, 41}, 13,
            {{0, Interval, 150, 20}, {0, SuperAttack, 100, 15}, {5, MoveSpeed, 30, 5}}},
  /* 17 */ {"黄金の大ぜんまい", {400, 350, 400}, 7, {32, 33, 40}, 16,
            {{0, ShotCount, 2}, {0, Interval, 200, 30}, {0, Cancel, 100, 20}}},
}};
// clang-format on

constexpr int topQuality = 7;
// Goes into `Requirement::count`, which means a level for equipment and a number of pieces for
// materials.
constexpr int prerequisiteLevel = 3;
/// The last piece of the catalogue is built round the winding key that fits no doll.
constexpr Requirement oddKey{7, topQuality, 1};

// Fills one row of `param`: the three base stats in fixed slots, then the extras gained so far.
// Three extras at most use six of the ten slots, and the rest stay at their default.
constexpr std::array<StatusBonus, 10> bonusesOf(int type, int level) {
  const Equipment& piece = catalogue[type];
  // Each level adds a fifth of the base, so a piece at +10 is three times as strong.
  const auto stat = [&](Slot slot) { return piece.stats[slot] * (5 + level) / 5; };
  // Type 1 has base attack 10, so at level 3 it reaches 10 * 8 / 5 = 16. Multiplying before
  // dividing keeps the fraction from being lost early.
  std::array<StatusBonus, 10> slots{
      {{Attack, stat(AttackSlot)}, {Defence, stat(DefenceSlot)}, {Hp, stat(HpSlot)}}};
  // Advances only when an extra is gained, which leaves no gaps. The catalogue lists extras by
  // rising `from`, so a bonus keeps its slot as the level climbs. Type 1 at level 10 has Interval
  // 10 + 5 * 7 = 45 in slot 3 and Cancel 5 + 5 * 2 = 15 in slot 4.
  int next = FirstExtraSlot;
  for (const Extra& extra : piece.extras)
    if (level >= extra.from) slots[next++] = {extra.status, extra.value + extra.step * (level - extra.from)};
  return slots;
}

// Fills one row of `necessary`. At most four of the six rows are used, at level 0 or at the last
// level.
constexpr std::array<Requirement, 6> recipeOf(int type, int level) {
  if (type == 0) return {};
  const Equipment& piece = catalogue[type];
  // Quality rises by one at level 4 and again at level 8, and is capped at 7. A piece of quality 6
  // asks for 6 up to level 3 and for 7 from then on.
  const int quality = std::min(piece.quality + level / 4, topQuality);
  // Type 1 at level 0 takes 4 of material 29 and 2 of material 28, both of quality 0.
  std::array<Requirement, 6> rows{
      {{piece.materials[0], quality, 4 + 2 * level}, {piece.materials[1], quality, 2 + level}}};
  int next = 2;
  if (level >= 3) rows[next++] = {piece.materials[2], quality, level - 1};
  // One better piece of the first material for the last step. The higher quality keeps the pair
  // distinct from row 0; at the top quality no better one exists, so the row is left out.
  if (level == maxLevel && quality < topQuality) rows[next++] = {piece.materials[0], quality + 1, 1};
  // Applies only to creating type 17, whose recipe then has four rows: two materials, this key and
  // type 16.
  if (level == 0 && type == typeCount - 1) rows[next++] = oddKey;
  // For type 4 the row is {501, 10, 3}: type 1 held at level 3. Quality 10 lies above every
  // material quality, so the two kinds of row cannot be confused.
  if (level == 0 && piece.prerequisite != 0)
    rows[next] = {equipmentBase + piece.prerequisite, prerequisiteQuality, prerequisiteLevel};
  return rows;
}

// Takes its row type from the function passed in. Since the results initialise constexpr tables,
// an index out of bounds in `bonusesOf` or `recipeOf` stops the build.
template <class Row>
constexpr PerTypeAndLevel<Row> tabulate(Row (*rowOf)(int type, int level)) {
  PerTypeAndLevel<Row> table{};
  for (int type = 0; type < typeCount; ++type)
    for (int level = 0; level <= maxLevel; ++level) table[type][level] = rowOf(type, level);
  return table;
}

// `text` is a pointer to the member to copy, which `transform` applies to each row. `Size` may
// exceed the number of rows, and the surplus entries stay empty; a smaller `Size` would not
// compile for the constexpr tables below. The views point at string literals, so they stay valid
// for the whole program.
template <std::size_t Size, class Rows, class Row>
constexpr std::array<std::string_view, Size> textColumn(const Rows& rows, std::string_view Row::*text) {
  std::array<std::string_view, Size> column{};
  std::ranges::transform(rows, column.begin(), text);
  return column;
}

}  // namespace

constexpr PerTypeAndLevel<std::array<StatusBonus, 10>> param = tabulate(bonusesOf);
constexpr PerTypeAndLevel<std::array<Requirement, 6>> necessary = tabulate(recipeOf);
// The catalogue fills entries 0 to 17, and 18 to 29 are empty.
constexpr std::array<std::string_view, 30> eqItemName = textColumn<30>(catalogue, &Equipment::name);
constexpr std::array<std::string_view, 55> materialName = textColumn<55>(materials, &Material::name);
constexpr std::array<std::string_view, 55> materialDetail = textColumn<55>(materials, &Material::detail);

}  // namespace pelka::items
