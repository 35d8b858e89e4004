/*
 * Defines the main camp's skill tree and the texts that go with status ids, all as compile-time
 * tables. Small builders turn a status with a few numbers into a `SkillNode`: `oneLevel` for
 * single purchases, `tenLevels` for steady growth, `modeLevels` for climbing prices and `unlock`
 * for tank functions. Values are totals while costs are paid level by level, a difference that
 * each builder has to keep. The position in `skill` decides a node's place in the tree, so rows
 * with one node are padded with `noNode`.
 */
#include "core/tables/tank.h"

#include <numeric>

#include "core/ps.h"

namespace pelka::tank {
namespace {

using namespace Status;

/// One amount for the levels 1 to 5, another for the levels 6 to 10.
struct Halves {
  // Serves both for gains and for costs, and always means the amount for one level, not a total.
  int early;
  int late;
};

// Fills the second place of a row that has one node, so that row r keeps the nodes 2r and 2r + 1.
// Its `lastLevel` is 0. The list below ends at row 30, and the remaining four nodes of the array
// are equally empty.
constexpr SkillNode noNode{};

// `value` must not be 0, because `lastLevel` takes a 0 as the end of the levels and the node could
// then never be raised.
constexpr SkillNode oneLevel(int status, int value, int cost) {
  SkillNode node{status};
  // Level 2 keeps its value of 0, so `lastLevel` returns 1.
  node.levels[1] = {value, cost};
  return node;
}

// Builds the running totals from the gain per level. Hp with gains {2, 3} and costs {1, 2} is
// worth 10 at level 5 and 25 at level 10, and costs 5 * 1 + 5 * 2 = 15 points in all.
constexpr SkillNode tenLevels(int status, Halves gain, Halves cost) {
  SkillNode node{status};
  // Has to count upwards, since each level adds to the value of the one below. Level 0 stays at 0
  // and is the starting point.
  for (int level = 1; level <= maxSkillLevel; ++level) {
    const bool early = level <= 5;
    node.levels[level] = {node.levels[level - 1].value + (early ? gain.early : gain.late),
                          early ? cost.early : cost.late};
  }
  return node;
}

/// A tank mode's efficiency, whose price climbs with every level.
constexpr SkillNode modeLevels(int status) {
  // Indexed by level, so the leading 0 stands for level 0 and is not a price. The ten levels cost
  // 70 points together.
  constexpr std::array costs{0, 1, 2, 3, 4, 5, 7, 9, 11, 13, 15};
  SkillNode node{status};
  // The value is computed directly as a total: 2 at level 1, 20 at level 10.
  for (int level = 1; level <= maxSkillLevel; ++level) node.levels[level] = {2 * level, costs[level]};
  return node;
}

// The bonus value is the function itself rather than an amount, and it also selects the text. The
// value 16 has a bit length of 5 and so takes row 5 of `skilltitle_subtext`.
constexpr SkillNode unlock(int function, int cost) { return oneLevel(Functions, function, cost); }

}  // namespace

// clang-format off
constexpr std::array<SkillText, Status::count> skilltext{{
  /*  0 */ {"けつばん", ""},
  /*  1 */ {"体力\nアップ", "体力の最大値が増加します"},
  /*  2 */ {"回復\nアップ", "体力の自然回復量が増加します"},
  /*  3 */ {"攻撃力\nアップ", "攻撃で敵に与えるダメージが増加します"},
  /*  4 */ {"防御力\nアップ", "敵の攻撃で受けるダメージ量を減らします"},
  /*  5 */ {"ショット\n相殺力アップ", "敵の攻撃を打ち消しやすくします"},
  /*  6 */ {"戦車改造", "戦車本体がパワーアップし、出撃メンバー枠が1つ増加します"},
  /*  7 */ {"仲間気合い\nアップ", "仲間の気合いの最大値が上昇し、青ゲージの消化が少し早くなります"},
  /*  8 */ {"ショット発射\n間隔減少", "ショットを発射する間隔が短くなります"},
  /*  9 */ {"ショット同時\n発射数増加", "ショットの同時発射数が増えます"},
  /* 10 */ {"当たり判定\n縮小", "敵の攻撃でダメージを受ける判定の範囲が小さくなります"},
  /* 11 */ {"気合い上昇\n速度アップ", "仲間の気合いゲージの上昇速度が速くなります。"},
  /* 12 */ {"超攻撃モード\n効率強化", "超攻撃モード時、さらに攻撃力を高めて防御ダウン量を減らします"},
  /* 13 */ {"超防御モード\n効率強化", "超防御モード時、さらに防御力を高めて攻撃ダウン量を減らします"},
  /* 14 */ {"前進・後退\n速度アップ", "戦車の移動速度と、ステージ進行速度が速くなります"},
  /* 15 */ {"大破時\nその場復活", "戦車が大破した時に、一定確率でその場で復活します。"},
  /* 16 */ {"ときどき\n敵凍結", "（★未実装）低確率で道中の敵が一定時間凍って動けなくなります。"},
  /* 17 */ {"採集\nアップ", "敵1体から出るアイテムの数が多くなりやすくなります"},
  /* 18 */ {"幸運\nアップ", "高品質なアイテムが出やすくなります"},
  /* 19 */ {"反撃", "（★未実装）ダメージを受けた時、画面内の敵全体にダメージを与えます。"},
  /* 20 */ {"体力吸収", "（★未実装）敵に攻撃を当てた時、自分の体力が少し回復します"},
  /* 21 */ {"ノックバック\nパワーアップ", "ノックバック可能な敵の攻撃のノックバック量を大きくします"},
  /* 22 */ {"自機ショット\n形状変化", "ショットの発射範囲を変更します"},
  /* 23 */ {"特殊効果", "良い効果が発生します"},
  /* 24 */ {"特殊効果", "良い効果が発生します"},
  /* 25 */ {"けつばん", ""},
  /* 26 */ {"けつばん", ""},
  /* 27 */ {"けつばん", ""},
  /* 28 */ {"けつばん", ""},
  /* 29 */ {"けつばん", ""},
  /* 30 */ {"けつばん", ""},
  /* 31 */ {"特殊技能", "戦車の機能を拡張します"},
  /* 32 */ {"アイテム交換\nレート改善", "ムデキ堂でお得にアイテムの交換ができるようになります"},
  /* 33 */ {"気合い\nバースト延長", "気合いバーストが長持ちするようになります"},
  /* 34 */ {"人形経験\nボーナス", "人形が早く成長するようになります"},
}};

// Each function is a single bit, and its bit length is the row: 1 gives row 1, 2 gives row 2, 4
// gives row 3 and 8 gives row 4. Row 0 belongs to the value 0. Changing the order here would
// attach texts to the wrong functions.
constexpr std::array<SkillText, 7> skilltitle_subtext{{
  {"", ""},
  {"戦車後退機能\n追加", "ぜんまいを逆に回して、戦車が後ろへ下がれるようになります"},
  {"オートモード\n追加", "戦車におまかせで進むオートモードを追加します"},
  {"超攻撃モード\n追加", "守りを捨てて攻撃力を高める、超攻撃モードが使えるようになります"},
  {"超防御モード\n追加", "攻撃をひかえて防御力を高める、超防御モードが使えるようになります"},
  {"未実装", "何に使うのか、まだだれも知らない機能です"},
  {"けつばん", ""},
}};

// Uses the same rule as the table above; its rows 1 to 9 serve the single bits from 1 to 256.
constexpr std::array<SkillText, 10> skilltitle_sptext{{
  {"", ""},
  {"★流れ星の\nおまけ", "（★未実装）ショットにときどき流れ星がまざります"},
  {"★早起き\nぜんまい", "（★未実装）出撃してしばらくの間、ショットが速くなります"},
  {"★びっくり\n福袋", "（★未実装）敵がときどき福袋を落とします"},
  {"★追い風", "（★未実装）ダメージを受けずにいると、進む速さが上がります"},
  {"★かくれみの", "（★未実装）止まっている間、敵にねらわれにくくなります"},
  {"★つくろい\n上手", "（★未実装）ステージが進むたびに、体力が少し回復します"},
  {"★道しるべの\n灯", "（★未実装）危ない攻撃が来る場所を、前もって照らします"},
  {"★拍手\nかっさい", "（★未実装）敵を続けて倒すと、もらえる点が増えます"},
  {"★アンコール", "（★未実装）気合いバーストが、ときどきもう一度起こります"},
}};

// One row of the tree to a line. Ten levels take the gain per level, then the cost per level.
constexpr std::array<SkillNode, 66> skill{
  /*  0 */ oneLevel(ShotCount, 1, 3),                     noNode,
  /*  1 */ tenLevels(Attack, {1, 1}, {1, 2}),             tenLevels(Defence, {1, 1}, {1, 2}),
  /*  2 */ tenLevels(Cancel, {1, 1}, {1, 2}),             tenLevels(Hp, {2, 3}, {1, 2}),
  /*  3 */ oneLevel(TankRank, 1, 1),                      noNode,
  /*  4 */ tenLevels(Spirit, {5, 10}, {1, 2}),            tenLevels(Recovery, {1, 1}, {1, 2}),
  /*  5 */ unlock(TankFunction::Auto, 5),                 unlock(TankFunction::Reverse, 5),
  /*  6 */ tenLevels(SpiritBoost, {1, 2}, {2, 4}),        noNode,
  /*  7 */ tenLevels(Attack, {2, 2}, {2, 4}),             tenLevels(Defence, {2, 2}, {2, 4}),
  /*  8 */ tenLevels(Cancel, {2, 2}, {2, 4}),             tenLevels(Hp, {3, 5}, {2, 4}),
  /*  9 */ tenLevels(Interval, {5, 10}, {2, 4}),          tenLevels(HitArea, {1, 2}, {2, 4}),
  /* 10 */ unlock(TankFunction::SuperAttack, 20),         unlock(TankFunction::SuperDefence, 20),
  /* 11 */ tenLevels(Attack, {3, 3}, {3, 6}),             tenLevels(Defence, {3, 3}, {3, 6}),
  /* 12 */ tenLevels(Cancel, {3, 3}, {3, 6}),             tenLevels(Hp, {5, 7}, {3, 6}),
  /* 13 */ modeLevels(SuperAttack),                       modeLevels(SuperDefence),
  /* 14 */ tenLevels(SpiritBoost, {2, 3}, {4, 6}),        noNode,
  /* 15 */ tenLevels(MoveSpeed, {1, 2}, {5, 10}),         tenLevels(Revival, {4, 6}, {5, 10}),
  /* 16 */ tenLevels(Attack, {5, 7}, {8, 15}),            tenLevels(Defence, {5, 7}, {8, 15}),
  /* 17 */ oneLevel(TankRank, 1, 100),                    noNode,
  /* 18 */ tenLevels(Spirit, {10, 20}, {10, 20}),         tenLevels(MoveSpeed, {2, 3}, {10, 20}),
  /* 19 */ tenLevels(Interval, {10, 20}, {10, 20}),       tenLevels(HitArea, {2, 3}, {10, 20}),
  /* 20 */ oneLevel(ShotCount, 1, 100),                   oneLevel(Knockback, 50, 100),
  /* 21 */ unlock(16, 150),                               oneLevel(ShotCount, 1, 150),
  /* 22 */ tenLevels(Experience, {2, 4}, {20, 40}),       tenLevels(Revival, {8, 12}, {20, 40}),
  /* 23 */ tenLevels(SpiritBurst, {2, 4}, {30, 75}),      noNode,
  /* 24 */ oneLevel(TankRank, 1, 500),                    noNode,
  /* 25 */ tenLevels(Freeze, {2, 4}, {30, 75}),           tenLevels(DropCount, {2, 4}, {30, 75}),
  /* 26 */ tenLevels(Attack, {10, 15}, {50, 100}),        tenLevels(Defence, {10, 15}, {50, 100}),
  /* 27 */ tenLevels(Cancel, {10, 15}, {50, 100}),        tenLevels(Hp, {15, 25}, {50, 100}),
  /* 28 */ tenLevels(Knockback, {5, 10}, {50, 100}),      tenLevels(DropQuality, {4, 6}, {50, 100}),
  /* 29 */ tenLevels(MoveSpeed, {4, 6}, {100, 200}),      tenLevels(Revival, {15, 25}, {100, 200}),
  /* 30 */ oneLevel(Exchange, 1, 1000),                   noNode,
};
// clang-format on

constexpr std::array<int, Status::count> skillIcon = [] {
  std::array<int, Status::count> icons{};
  // Gives each status the icon with its own number. A status that should share another's icon can
  // be reassigned after this line.
  std::iota(icons.begin(), icons.end(), 0);
  return icons;
}();

}  // namespace pelka::tank
