/*
 * Holds the master data of the characters and derives the public per-character tables from it at
 * compile time. Each character is written once, as a row of the roster; fromRoster then runs a
 * small function over the rows to produce one table, so that tables indexed by the same id can't
 * drift apart. Two results need more than a projection: spellCardName overlays the captions of the
 * bosses on the names, and charNameOrder comes from sorting the readings. The experience
 * thresholds and level caps at the end are independent of the roster.
 */
#include "core/tables/companions.h"

#include <algorithm>
#include <numeric>

#include "core/tables/enemy.h"

namespace pelka::companions {
namespace {

using namespace Status;
using Texts = std::array<std::string_view, 3>;

// The values index charCategoryString through charCategory, so the order here and the order of the
// strings there must change together. Striker is 0 and picks the first string, Unusual is 5 and
// picks the last.
enum Category { Striker, Guard, Support, Healer, Balanced, Unusual };

// The curves of attack, defence and hit points. A late bloomer's defence never grows.
using Growth = std::array<int, 3>;
// The three numbers follow the order of the stats, and each one selects a curve for its own stat.
// They end up in the last three columns of param.
constexpr Growth smooth{0, 0, 0};
constexpr Growth linear{1, 1, 1};
// Only the middle number, the one for defence, differs from linear. As that stat stays at its base
// value, the rows that use this curve start with a high one, from 620 to 920, where the others,
// apart from row 100, have 500 at most. Moving a row to or from this curve therefore calls for a
// new base defence as well.
constexpr Growth late{1, 2, 1};

// One row of the roster. The row's position is the character's id; the numbers in the comments
// beside the rows have no effect. A row put in the middle would shift the ids of those after it,
// and with them the match with other data kept by id, such as enemy::itemdrop and the captions
// below. The initialisers are positional, so the order of these fields is also the order in which
// each row is written.
struct Character {
  std::string_view name;  // epithet, a space, short name
  // Built like the name, with the epithet's reading, a space and the short name's reading. The
  // part after the last space is the sort key in orderByReading, so a missing space would sort the
  // character by its epithet.
  std::string_view reading;
  // Used only to fill charCategory; nothing else in the roster's tables depends on it.
  Category category;
  std::array<int, 3> stats;  // attack, defence, hit points
  // In the same order as stats: attack, defence, hit points.
  Growth growth;
  // The first threshold, then the second. In each row but the blank one the first is the lower.
  // They are stored as percentages and scaled to gauge units when the spirit table is built.
  std::array<int, 2> spirit;  // percent of a plain gauge
  // Rows may give fewer than five, and the remaining slots are value-initialised; the longest rows
  // give four. Util::getFactor lists the bonuses in the order written here. The number beside
  // Special is a single bit rather than an amount, and the bit's position chooses the title: 64 is
  // bit width 7, so it takes row 7 of the special titles.
  StatusBonus bonuses[5];     // NOLINT(*-avoid-c-arrays): spares every row a pair of braces
};

// clang-format off
constexpr PerCharacter<Character> roster{{
  /*   0 */ {"けつばん", "けつばん",
             Balanced, {  0,   0,   0}, smooth, { 0,  0}, {}},
  /*   1 */ {"郵便うさぎ ポスタ", "ゆうびんうさぎ ぽすた",
             Support,  {125, 120, 150}, linear, {14, 60}, {{MoveSpeed, 10}}},
  /*   2 */ {"灯台かぶと トベニ", "とうだいかぶと とべに",
             Striker,  {465, 235, 225}, linear, {12, 60}, {{Attack, 30}, {Cancel, 30}, {SuperAttack, 55}, {Special, 64}}},
  /*   3 */ {"パン焼きぐま コムギ", "ぱんやきぐま こむぎ",
             Healer,   { 90, 150, 190}, linear, { 9, 50}, {{Recovery, 10}, {Hp, 30}}},
  /*   4 */ {"案内係 ミルベ", "あんないがかり みるべ",
             Support,  {135, 120, 150}, linear, { 9, 40}, {{DropCount, 10}, {Spirit, 50}}},
  /*   5 */ {"戦車乗り ペルカ", "せんしゃのり ぺるか",
             Balanced, {  0,   0,   0}, smooth, {10, 50}, {}},
  /*   6 */ {"からくり孔雀 グサラ", "からくりくじゃく ぐさら",
             Balanced, {335, 290, 325}, linear, {11, 50}, {{ShotCount, 1}}},
  /*   7 */ {"煙突そうじ猫 ススケ", "えんとつそうじねこ すすけ",
             Balanced, {185, 180, 180}, smooth, {14, 70}, {{HitArea, 10}}},
  /*   8 */ {"ラッパ吹きひよこ ピヨラ", "らっぱふきひよこ ぴよら",
             Support,  {130, 140, 150}, smooth, { 9, 50}, {{Spirit, 55}}},
  /*   9 */ {"靴みがき犬 ツヤタ", "くつみがきいぬ つやた",
             Balanced, {190, 170, 185}, smooth, {11, 60}, {{MoveSpeed, 10}}},
  /*  10 */ {"花売りりす ナズナ", "はなうりりす なずな",
             Healer,   {100, 175, 205}, smooth, { 8, 45}, {{Recovery, 10}, {DropCount, 10}}},
  /*  11 */ {"時計屋ねずみ チクタ", "とけいやねずみ ちくた",
             Support,  {125, 140, 140}, linear, {14, 75}, {{Interval, 35}, {Special, 2}}},
  /*  12 */ {"消防ぞう ミズマ", "しょうぼうぞう みずま",
             Guard,    {115, 250, 240}, smooth, {13, 55}, {{Hp, 35}, {Cancel, 15}}},
  /*  13 */ {"綿あめ羊 フワリ", "わたあめひつじ ふわり",
             Healer,   { 95, 150, 240}, linear, { 6, 35}, {{Recovery, 10}, {Hp, 35}}},
  /*  14 */ {"人形つかい蜘蛛 ドルキ", "にんぎょうつかいぐも どるき",
             Unusual,  {415, 860, 370}, late,   {10, 55}, {{ShotCount, 1}, {Spirit, 95}, {Special, 32}}},
  /*  15 */ {"給仕ペンギン ボンタ", "きゅうじぺんぎん ぼんた",
             Support,  {155, 140, 180}, smooth, { 8, 45}, {{Recovery, 10}}},
  /*  16 */ {"大工ビーバー カンナ", "だいくびーばー かんな",
             Guard,    {110, 250, 220}, linear, {12, 60}, {{Hp, 35}, {Revival, 35}}},
  /*  17 */ {"絵描ききつね エノグ", "えかききつね えのぐ",
             Unusual,  {215, 115, 160}, smooth, { 8, 45}, {{DropQuality, 15}, {Special, 4}}},
  /*  18 */ {"踊り子フラミンゴ クルリ", "おどりこふらみんご くるり",
             Support,  {160, 140, 160}, smooth, {12, 70}, {{HitArea, 10}}},
  /*  19 */ {"鍛冶屋いのしし トンテ", "かじやいのしし とんて",
             Striker,  {250, 120, 135}, linear, { 6, 30}, {{Attack, 15}, {Knockback, 25}}},
  /*  20 */ {"薬売りがえる ヨモギ", "くすりうりがえる よもぎ",
             Healer,   {115, 155, 210}, smooth, {14, 70}, {{Recovery, 10}, {Revival, 35}}},
  /*  21 */ {"仕立て屋はりねずみ マチバ", "したてやはりねずみ まちば",
             Unusual,  {210, 145, 175}, linear, {13, 75}, {{Reflection, 25}}},
  /*  22 */ {"杭打ちもぐら テサブ", "くいうちもぐら てさぶ",
             Striker,  {630, 920, 340}, late,   {12, 60}, {{Attack, 30}, {Knockback, 40}, {SuperAttack, 55}, {Hp, 55}}},
  /*  23 */ {"曲芸ざる デングリ", "きょくげいざる でんぐり",
             Balanced, {180, 205, 175}, linear, { 9, 45}, {{HitArea, 10}}},
  /*  24 */ {"駅長やぎ キップ", "えきちょうやぎ きっぷ",
             Support,  {135, 155, 155}, linear, {14, 60}, {{MoveSpeed, 10}}},
  /*  25 */ {"船乗りかもめ ホバシ", "ふなのりかもめ ほばし",
             Balanced, {195, 175, 220}, smooth, { 8, 45}, {{MoveSpeed, 10}, {Special, 8}}},
  /*  26 */ {"司書かたつむり シオリ", "ししょかたつむり しおり",
             Guard,    {130, 295, 250}, linear, {13, 80}, {{Hp, 35}, {SuperDefence, 35}}},
  /*  27 */ {"力士かば ドスコ", "りきしかば どすこ",
             Guard,    {115, 290, 225}, linear, {11, 60}, {{Hp, 35}, {Knockback, 25}}},
  /*  28 */ {"写真屋カメレオン パシャリ", "しゃしんやかめれおん ぱしゃり",
             Unusual,  {215, 140, 175}, linear, {14, 70}, {{HitArea, 10}, {Special, 16}}},
  /*  29 */ {"看護あひる ホータ", "かんごあひる ほーた",
             Healer,   {125, 195, 270}, smooth, { 7, 40}, {{Recovery, 10}, {Hp, 35}}},
  /*  30 */ {"窓ふききりん ノッポ", "まどふききりん のっぽ",
             Balanced, {195, 200, 190}, linear, {14, 75}, {{Cancel, 20}}},
  /*  31 */ {"太鼓打ちがま ザルモ", "たいこうちがま ざるも",
             Guard,    {185, 470, 405}, linear, { 9, 50}, {{Hp, 55}, {Knockback, 40}, {Spirit, 95}}},
  /*  32 */ {"洗濯あらいぐま シャボン", "せんたくあらいぐま しゃぼん",
             Healer,   {125, 170, 260}, smooth, { 6, 35}, {{Recovery, 10}, {Cancel, 20}}},
  /*  33 */ {"手品師こうもり タネナ", "てじなしこうもり たねな",
             Unusual,  {235, 140, 165}, smooth, {13, 75}, {{Drain, 15}, {Special, 4}}},
  /*  34 */ {"門番さい カンヌキ", "もんばんさい かんぬき",
             Guard,    {130, 290, 290}, linear, { 9, 40}, {{Hp, 40}, {SuperDefence, 40}}},
  /*  35 */ {"はさみかまきり ベトラ", "はさみかまきり べとら",
             Striker,  {455, 205, 240}, linear, {13, 75}, {{Attack, 30}, {Interval, 55}, {Cancel, 30}}},
  /*  36 */ {"牛乳屋うし モーリ", "ぎゅうにゅうやうし もーり",
             Healer,   {120, 190, 285}, linear, {12, 65}, {{Recovery, 15}, {Hp, 40}}},
  /*  37 */ {"見習い魔女からす ホウキ", "みならいまじょからす ほうき",
             Striker,  {325, 145, 150}, smooth, { 7, 40}, {{Attack, 20}, {SuperAttack, 40}, {Special, 1}}},
  /*  38 */ {"板前だこ ハチマ", "いたまえだこ はちま",
             Striker,  {345, 140, 160}, linear, { 8, 35}, {{Attack, 20}, {ShotCount, 1}}},
  /*  39 */ {"床屋がに チョキリ", "とこやがに ちょきり",
             Striker,  {285, 135, 185}, linear, {13, 70}, {{Attack, 20}, {Cancel, 20}}},
  /*  40 */ {"潜水なまず おばく", "せんすいなまず おばく",
             Guard,    {175, 460, 360}, linear, { 7, 35}, {{Hp, 55}, {Recovery, 20}, {SuperDefence, 55}, {Special, 8}}},
  /*  41 */ {"蜜集めばち ハニカ", "みつあつめばち はにか",
             Support,  {185, 165, 205}, linear, { 6, 30}, {{DropCount, 15}}},
  /*  42 */ {"行商らくだ コブロ", "ぎょうしょうらくだ こぶろ",
             Guard,    {120, 300, 280}, smooth, {14, 70}, {{Hp, 40}, {DropCount, 15}}},
  /*  43 */ {"騎士うま ヒヅメ", "きしうま ひづめ",
             Striker,  {375, 660, 215}, late,   {14, 70}, {{Attack, 20}, {MoveSpeed, 15}}},
  /*  44 */ {"茶人がめ マッチャ", "ちゃじんがめ まっちゃ",
             Guard,    {140, 320, 280}, linear, {13, 75}, {{Hp, 40}, {Recovery, 15}}},
  /*  45 */ {"街灯守ほたる トモリ", "がいとうもりほたる ともり",
             Support,  {175, 185, 180}, linear, {13, 70}, {{Spirit, 65}, {Special, 64}}},
  /*  46 */ {"楽士こおろぎ リンリ", "がくしこおろぎ りんり",
             Support,  {210, 620, 265}, late,   { 7, 40}, {{Spirit, 70}}},
  /*  47 */ {"飛行士つばめ スイト", "ひこうしつばめ すいと",
             Striker,  {290, 140, 155}, linear, {14, 70}, {{Attack, 20}, {MoveSpeed, 15}}},
  /*  48 */ {"鉱夫あなぐま ツルハ", "こうふあなぐま つるは",
             Balanced, {205, 250, 205}, smooth, {14, 75}, {{DropQuality, 20}}},
  /*  49 */ {"かかし庭師 ヤボネ", "かかしにわし やぼね",
             Healer,   {170, 260, 395}, smooth, {14, 85}, {{Recovery, 20}, {DropCount, 20}, {Hp, 55}}},
  /*  50 */ {"寝ぼすけコアラ ネムタ", "ねぼすけこあら ねむた",
             Healer,   {140, 215, 320}, smooth, {14, 80}, {{Recovery, 15}, {Revival, 40}, {Special, 2}}},
  /*  51 */ {"氷細工せいうち ヘベザ", "こおりざいくせいうち へべざ",
             Guard,    {170, 450, 385}, smooth, {13, 60}, {{Hp, 55}, {Cancel, 30}, {SuperDefence, 55}}},
  /*  52 */ {"ランタンふくろう ケスミ", "らんたんふくろう けすみ",
             Unusual,  {350, 210, 255}, smooth, { 7, 40}, {{Revival, 55}, {Special, 64}}},
  /*  53 */ {"かまど獅子 ノビレ", "かまどじし のびれ",
             Striker,  {420, 225, 255}, linear, {10, 60}, {{Attack, 30}, {SuperAttack, 55}, {Spirit, 95}}},
  /*  54 */ {"シャンデリアくらげ サブネ", "しゃんでりあくらげ さぶね",
             Support,  {350, 900, 395}, late,   {13, 60}, {{HitArea, 20}, {DropQuality, 30}}},
  /*  55 */ {"玉乗りあしか タマノ", "たまのりあしか たまの",
             Balanced, {250, 225, 250}, smooth, {11, 55}, {{Knockback, 30}}},
  /*  56 */ {"拳闘カンガルー ポカスカ", "けんとうかんがるー ぽかすか",
             Striker,  {330, 145, 175}, smooth, {14, 70}, {{Attack, 20}, {Reflection, 30}}},
  /*  57 */ {"竹細工パンダ ササメ", "たけざいくぱんだ ささめ",
             Balanced, {255, 235, 245}, smooth, {14, 85}, {{Hp, 45}}},
  /*  58 */ {"潜水鐘やどかり ヘノハ", "せんすいしょうやどかり へのは",
             Guard,    {165, 500, 370}, linear, { 7, 35}, {{Hp, 55}, {SuperDefence, 55}, {HitArea, 20}}},
  /*  59 */ {"探偵いたち ルーペ", "たんていいたち るーぺ",
             Unusual,  {230, 175, 200}, linear, {12, 70}, {{DropQuality, 20}}},
  /*  60 */ {"料理長ぶた オタマ", "りょうりちょうぶた おたま",
             Healer,   {145, 235, 295}, smooth, {11, 50}, {{Recovery, 15}, {Spirit, 75}}},
  /*  61 */ {"はた織り鶴 ツムギ", "はたおりづる つむぎ",
             Support,  {170, 195, 210}, linear, {10, 60}, {{DropQuality, 20}, {Special, 32}}},
  /*  62 */ {"海賊おうむ ヨーソロ", "かいぞくおうむ よーそろ",
             Striker,  {365, 175, 170}, linear, { 7, 35}, {{Attack, 20}, {DropCount, 15}}},
  /*  63 */ {"歯医者わに ミガキ", "はいしゃわに みがき",
             Healer,   {130, 190, 345}, smooth, {10, 55}, {{Recovery, 15}, {Drain, 15}}},
  /*  64 */ {"貝細工らっこ カチリ", "かいざいくらっこ かちり",
             Balanced, {225, 265, 275}, linear, {10, 45}, {{Cancel, 20}}},
  /*  65 */ {"弓取り鹿 ヤジリ", "ゆみとりじか やじり",
             Striker,  {335, 160, 185}, linear, {10, 50}, {{Attack, 20}, {Interval, 45}}},
  /*  66 */ {"目覚ましにわとり コケコ", "めざましにわとり こけこ",
             Support,  {200, 180, 235}, smooth, { 6, 25}, {{Interval, 45}, {Special, 2}}},
  /*  67 */ {"編み物アルパカ ケイト", "あみものあるぱか けいと",
             Healer,   {155, 220, 290}, smooth, { 9, 55}, {{Recovery, 15}, {SuperDefence, 45}}},
  /*  68 */ {"忍者やもり ハリツ", "にんじゃやもり はりつ",
             Unusual,  {320, 740, 280}, late,   {14, 80}, {{HitArea, 15}, {Special, 16}}},
  /*  69 */ {"星見の雲くじら ルダホ", "ほしみのくもくじら るだほ",
             Unusual,  {325, 215, 285}, linear, {11, 50}, {{Hp, 55}, {DropQuality, 30}, {Special, 1}}},
  /*  70 */ {"傘売りてんとう シズク", "かさうりてんとう しずく",
             Guard,    {160, 390, 290}, smooth, { 6, 35}, {{Hp, 45}, {Cancel, 25}}},
  /*  71 */ {"荷運びあり エッサ", "にはこびあり えっさ",
             Balanced, {230, 270, 285}, smooth, { 8, 35}, {{DropCount, 15}}},
  /*  72 */ {"応援団長とら フレタ", "おうえんだんちょうとら ふれた",
             Support,  {205, 195, 225}, smooth, { 9, 50}, {{Spirit, 80}, {SuperAttack, 45}}},
  /*  73 */ {"占いへび ウラナ", "うらないへび うらな",
             Unusual,  {245, 160, 210}, linear, {10, 50}, {{DropQuality, 25}, {Special, 1}}},
  /*  74 */ {"交通係しまうま シマジ", "こうつうがかりしまうま しまじ",
             Balanced, {255, 295, 250}, linear, {10, 45}, {{MoveSpeed, 15}}},
  /*  75 */ {"夜回りおおかみ トオボ", "よまわりおおかみ とおぼ",
             Striker,  {350, 170, 180}, smooth, {14, 75}, {{Attack, 25}, {SuperAttack, 45}}},
  /*  76 */ {"風船売りふぐ プクリ", "ふうせんうりふぐ ぷくり",
             Guard,    {145, 405, 295}, linear, { 8, 40}, {{Hp, 50}, {Reflection, 30}}},
  /*  77 */ {"書道家いか スミト", "しょどうかいか すみと",
             Balanced, {240, 235, 255}, linear, { 7, 35}, {{ShotCount, 1}}},
  /*  78 */ {"舞姫きんぎょ ヒラリ", "まいひめきんぎょ ひらり",
             Support,  {265, 860, 310}, late,   {11, 60}, {{HitArea, 15}}},
  /*  79 */ {"木こりきつつき コツン", "きこりきつつき こつん",
             Striker,  {385, 170, 210}, linear, { 6, 35}, {{Attack, 25}, {Interval, 50}}},
  /*  80 */ {"よろい職人アルマジロ マルマ", "よろいしょくにんあるまじろ まるま",
             Guard,    {165, 390, 330}, linear, {14, 80}, {{Hp, 50}, {SuperDefence, 50}}},
  /*  81 */ {"香水屋スカンク カオリ", "こうすいやすかんく かおり",
             Unusual,  {290, 195, 205}, linear, { 7, 30}, {{Knockback, 30}, {Special, 8}}},
  /*  82 */ {"魚屋ペリカン ウオマ", "さかなやぺりかん うおま",
             Balanced, {250, 265, 250}, smooth, {14, 60}, {{DropCount, 15}}},
  /*  83 */ {"天気予報なまけもの ノンビ", "てんきよほうなまけもの のんび",
             Healer,   {140, 240, 320}, smooth, { 6, 30}, {{Recovery, 15}, {DropQuality, 25}}},
  /*  84 */ {"発電ハムスター カラコ", "はつでんはむすたー からこ",
             Support,  {190, 235, 260}, linear, {14, 60}, {{Interval, 50}}},
  /*  85 */ {"波乗りいるか ナミノ", "なみのりいるか なみの",
             Balanced, {295, 260, 250}, smooth, { 9, 50}, {{MoveSpeed, 15}, {Special, 8}}},
  /*  86 */ {"夢売りばく マクラ", "ゆめうりばく まくら",
             Unusual,  {350, 780, 345}, late,   {12, 55}, {{Drain, 15}, {Recovery, 15}}},
  /*  87 */ {"歌姫ちょうちょ アゲハ", "うたひめちょうちょ あげは",
             Healer,   {175, 230, 310}, linear, { 7, 35}, {{Recovery, 15}, {Spirit, 85}}},
  /*  88 */ {"測量とんぼ メモリ", "そくりょうとんぼ めもり",
             Support,  {205, 220, 255}, linear, { 6, 30}, {{Cancel, 25}}},
  /*  89 */ {"引っ越しゴリラ ヨイショ", "ひっこしごりら よいしょ",
             Striker,  {405, 210, 195}, linear, {13, 60}, {{Attack, 25}, {Knockback, 35}}},
  /*  90 */ {"飛脚だちょう スタコラ", "ひきゃくだちょう すたこら",
             Balanced, {285, 280, 280}, linear, {14, 65}, {{MoveSpeed, 15}}},
  /*  91 */ {"かき氷しろくま ミゾレ", "かきごおりしろくま みぞれ",
             Guard,    {180, 450, 315}, smooth, { 7, 40}, {{Hp, 50}, {Cancel, 25}}},
  /*  92 */ {"渡し守かわうそ ワタリ", "わたしもりかわうそ わたり",
             Balanced, {320, 285, 270}, linear, { 9, 40}, {{Recovery, 15}}},
  /*  93 */ {"剣士くわがた ツバキ", "けんしくわがた つばき",
             Striker,  {370, 205, 205}, smooth, { 8, 40}, {{Attack, 25}, {Cancel, 25}, {Reflection, 35}}},
  /*  94 */ {"たこあげむささび カザミ", "たこあげむささび かざみ",
             Support,  {230, 210, 225}, smooth, { 9, 45}, {{MoveSpeed, 15}, {Special, 8}}},
  /*  95 */ {"近衛たつのおとしご タツミ", "このえたつのおとしご たつみ",
             Guard,    {180, 405, 330}, smooth, {13, 65}, {{Hp, 50}, {Revival, 50}}},
  /*  96 */ {"びっくり箱の道化 ビヨン", "びっくりばこのどうけ びよん",
             Unusual,  {325, 190, 245}, linear, {11, 45}, {{Reflection, 35}, {Special, 4}}},
  /*  97 */ {"旗持ちブリキ兵 ブリタ", "はたもちぶりきへい ぶりた",
             Balanced, {310, 315, 265}, linear, { 6, 35}, {{Spirit, 85}, {Attack, 25}}},
  /*  98 */ {"オルゴール白鳥 シラベ", "おるごーるはくちょう しらべ",
             Healer,   {160, 245, 355}, linear, {11, 65}, {{Recovery, 20}, {Spirit, 90}, {Special, 32}}},
  /*  99 */ {"花火師ドラゴン タマヤ", "はなびしどらごん たまや",
             Striker,  {450, 215, 215}, linear, {10, 55}, {{Attack, 25}, {ShotCount, 1}, {SuperAttack, 55}, {Special, 1}}},
  /* 100 */ {"古道具だぬき ムデキ", "ふるどうぐだぬき むでき",
             Unusual,  {999, 999,   0}, smooth, { 9, 50}, {{DropCount, 20}, {DropQuality, 25}, {Special, 4}}},
}};
// clang-format on

struct Captions {
  // A character id, used directly as the index into spellCardName.
  int boss;
  // One caption for each phase, in phase order. They take the places that the full name, the
  // reading and the short name have for other characters.
  Texts phases;
};

// clang-format off
constexpr std::array<Captions, 15> captions{{
  {BossId::gusara, {"開幕・羽根かざぐるま", "満開・六枚おうぎ", "大見得・鉄球おとし"}},
  {BossId::zarumo, {"どんどこ乱れ打ち", "大がま地ひびき太鼓", "はね玉まつりばやし"}},
  {BossId::yabone, {"星くずの種まき", "右へ左へ見張り番", "はじけて実れ、ほうせんか"}},
  {BossId::kesumi, {"迷子の灯と夜のうず", "ころがるランタン車", "真夜中のまわり灯ろう"}},
  {BossId::hebeza, {"削りたて氷しぶき", "押し返せ！氷の壁", "ぴたりと止まれ、霜の花"}},
  {BossId::sabune, {"すれちがいの円舞曲", "ガラス細工の光あみ", "またたく大広間"}},
  {BossId::betora, {"四つの型の切り紙細工", "十六枚刃の大車輪", "ちょきちょき紙ふぶき"}},
  {BossId::henoha, {"あぶくの包囲網", "いかりを下ろせ！", "神出鬼没のさんご花"}},
  {BossId::nobire, {"火の粉ふるふる", "かまど開きの大うず", "かくれんぼの太陽"}},
  {BossId::rudaho, {"にわか雨と星の光線", "ほうき星の通り道", "月と太陽の追いかけっこ"}},
  {BossId::obaku,  {"しとしと雨のカーテン", "大潮・間欠泉めぐり", "追いかけ魚雷、発射！"}},
  {BossId::doruki, {"びっくり人形の輪おどり", "両そでから人形の壁", "宙返りのカーテンコール"}},
  {BossId::tobeni, {"岬をめぐる光の航路", "目印めがけて落ちる光", "夜を切りさく大灯火"}},
  {BossId::tesabu, {"曲がりくねった坑道", "はね玉と足止めの杭", "頭上注意の大落盤"}},
  {BossId::mudeki, {"影絵クイズ・だれでしょう", "がらくた大売り出し", "店じまいの大回転"}},
}};
// clang-format on

constexpr std::string_view lastWord(std::string_view text) { return text.substr(text.rfind(' ') + 1); }

// The order must match NameColumn, since readers index the result with FullName, Reading and
// ShortName. For id 1 the last element is "ポスタ", the part after the space. The blank row has no
// space: rfind then returns npos, adding 1 wraps it to 0, and the whole string is kept. The views
// point into string literals, so they stay valid for the whole run.
constexpr Texts namesOf(const Character& character) {
  return {character.name, character.reading, lastWord(character.name)};
}

// Applies pick to each row and collects the results under the same ids. It is constexpr, so the
// tables below are finished before the program starts and don't depend on the order in which other
// files initialise their globals.
template <class Pick>
constexpr auto fromRoster(Pick pick) {
  // The element type is whatever pick returns, which is why a table's declared type and its
  // lambda's return type have to agree exactly. The function must return by value, as an array
  // can't hold references.
  PerCharacter<decltype(pick(roster[0]))> table{};
  // Input and output have the same length and order, so element n of the result describes
  // character n.
  std::ranges::transform(roster, table.begin(), pick);
  return table;
}

// Gives each character a sort key, not a list of ids: the result is indexed by id and holds that
// character's place. It first sorts the ids by reading, then walks the sorted list and writes each
// place back under its id.
constexpr PerCharacter<int> orderByReading() {
  // Larger than any place, since the 99 listed characters reach 99 at most. Characters with this
  // key therefore sort behind the rest.
  constexpr int unlisted = 999;
  // Only the short name's reading counts; the epithet has no influence on the order.
  const auto readings = fromRoster([](const Character& c) { return lastWord(c.reading); });
  PerCharacter<int> ids{};
  // Starts from the ids 0 to 100 in order, so that the sort below moves ids and leaves the
  // readings where the ids can still find them.
  std::iota(ids.begin(), ids.end(), 0);
  // Strings are compared byte by byte, which for UTF-8 is the order of the code points. Hiragana
  // follow the kana order there, with a voiced kana right after its plain one. The long vowel mark
  // comes after all hiragana, so "るだほ" is placed before "るーぺ".
  std::ranges::sort(ids, {}, [&](int id) { return readings[id]; });

  PerCharacter<int> keys{};
  int place = 0;
  for (const int id : ids) {
    // The blank row and the protagonist took part in the sort but are passed over before the
    // counter moves, so they leave no gap in the numbering of the others.
    if (id == 0 || id == protagonist) {
      keys[id] = unlisted;
      continue;
    }
    // Counts from 1. Places 1 to 49 are their own keys, 50 to 53 become 51 to 54, and from 54 on
    // the place is the key again. Places 53 and 54 thus both give 54, and a sort by key alone
    // doesn't settle which of the two comes first. Adding or removing a character moves these
    // places to other names.
    ++place;
    // Key 50 is kept vacant; the numbering falls back into step at 54, which two names share.
    keys[id] = place >= 50 && place < 54 ? place + 1 : place;
  }
  return keys;
}

}  // namespace

// The declaration in the header includes extern, which gives this table external linkage; a
// constexpr variable at namespace scope would otherwise be visible in this file alone. The same
// holds for the public tables below.
constexpr PerCharacter<std::array<int, 6>> param = fromRoster([](const Character& c) {
  // The order must match ParamColumn: three base stats, then their three curves. Id 14 becomes
  // 415, 860, 370, 1, 2, 1, its growth being late.
  return std::array{c.stats[0], c.stats[1], c.stats[2], c.growth[0], c.growth[1], c.growth[2]};
});

// Converts percent to gauge units, one percent being 10. Id 1 has 14 and 60 in the roster and 140
// and 600 here.
constexpr PerCharacter<std::array<int, 2>> spirit = fromRoster([](const Character& c) {
  // A plain gauge holds 1000.
  return std::array{10 * c.spirit[0], 10 * c.spirit[1]};
});

// A built-in array can't be returned from a function, so to_array copies it into a std::array with
// the unused slots included. Readers have to skip those, as Util::getFactor does for status None.
constexpr PerCharacter<std::array<StatusBonus, 5>> factor =
    fromRoster([](const Character& c) { return std::to_array(c.bonuses); });

// Also supplies the starting values of spellCardName, so it has to be defined before it.
constexpr PerCharacter<Texts> charName = fromRoster(namesOf);

// Built by a lambda that is called on the spot, which lets the table be filled in steps and still
// be constexpr. A caller can index any character without asking first whether it is a boss, but
// the meaning of the column differs: a phase for a boss, a NameColumn for the others.
constexpr PerCharacter<Texts> spellCardName = [] {
  auto table = charName;
  // Replaces all three columns of a boss at once. If an id were listed twice, the later entry
  // would win; an id outside the table would stop the compilation, because the access happens in a
  // constant expression.
  for (const auto& [boss, phases] : captions) table[boss] = phases;
  return table;
}();

// In the order of Category: attack, endurance, support, recovery, average, special.
constexpr std::array<std::string_view, 6> charCategoryString{"攻撃型", "耐久型", "支援型",
                                                             "回復型", "平均型", "特殊型"};

// The explicit return type is needed: without it the lambda would return a Category, and
// fromRoster would build a table of that type, which doesn't convert to a table of int.
constexpr PerCharacter<int> charCategory = fromRoster([](const Character& c) -> int { return c.category; });

// Computed from the roster during compilation, so a changed reading updates the order without any
// key being edited by hand.
constexpr PerCharacter<int> charNameOrder = orderByReading();

// clang-format off
constexpr std::array<int, 100> expTable{
        200,       460,       765,      1120,      1525,      1985,      2515,      3115,
       3800,      4585,      5480,      6500,      7660,      8990,     10505,     12230,
      14200,     16450,     19015,     21945,     25285,     29095,     33445,     38405,
      44070,     50525,     57895,     66305,     75900,     86845,     99335,    113580,
     129840,    148390,    169550,    193700,    221250,    252685,    288550,    329470,
     376160,    429430,    490205,    559550,    638675,    728945,    831945,    949460,
    1083545,   1236525,   1411070,   1610220,   1837440,   2096690,   2392485,   2729970,
    3115030,   3554365,   4055630,   4627555,   5280095,   6024615,   6874080,   7843285,
    8949110,  10210810,  11650355,  13292820,  15166800,  17304935,  19744460,  22527855,
   25703590,  29326975,  33461100,  38177970,  43559725,  49700080,  56705970,  64699395,
   73819565,  84225295,  96097805, 109643840, 125099305, 142733345, 162853055, 185808805,
  212000355, 241883830, 275979625, 314881510, 359266945, 409908875, 467689205, 533614165,
  608831795, 694651975, 792569235, 904288750,
};
// clang-format on

constexpr std::array<int, 8> maxLvTable{20, 30, 40, 50, 60, 70, 80, 100};

}  // namespace pelka::companions
