/*
 * Makes the slides of each tutorial: a title, a text and a function that draws the picture.
 * tutorialSlides picks the set, and a builder for each of the longer sets lists its slides. Most
 * pictures come from row, which centres any number of props on a backdrop; homeButton and
 * spiritGauges draw the others. Nothing is drawn while the slides are being made, so each drawing
 * function has to hold whatever it will need later.
 */
#include "camp/main/tutorial_slides.h"

#include "camp/main/menu.h"
#include "camp/pictures.h"
#include "core/tables/enemy.h"

namespace pelka::camp {
namespace {

using Illustration = std::function<void(Widget&)>;

constexpr int firstEquipment = 1;
// Being views of string literals, these stay valid for as long as the program runs, so the drawing
// functions can keep them without a copy.
constexpr std::string_view garage = "backdrops/garage", dollRoom = "backdrops/doll_room",
                           armoury = "backdrops/armoury", mapRoom = "backdrops/map_room";

/// One picture of a row, with an optional caption under it.
struct Prop {
  std::string picture;
  float size;
  std::string caption;
};

const Prop arrow{"ui/icon_right", 80};
// The number in the path is that of guideDoll, so the two must change together.
const Prop guide{"dolls/large/d4", 300};

void addScenery(Widget& stage, std::string_view backdrop) {
  stage.add<Image>(Place::filling(), backdrop, Image::Fit::Cover).color = {0.6f, 0.6f, 0.7f};
}

/// Pictures side by side, in the middle of a backdrop.
Illustration row(std::string_view backdrop, std::vector<Prop> props) {
  // The props move into the function, since the list passed in is gone by the time the slide is
  // drawn. The backdrop is kept only as a view, so its characters must outlive the slide.
  return [backdrop, props = std::move(props)](Widget& stage) {
    constexpr float gap = 16;
    addScenery(stage, backdrop);
    // The first loop moves x to the left edge of the whole row. Sizes 320, 80 and 320 with two
    // gaps of 16 take 752, so x becomes -376 and the centres fall at -216, 0 and 216. Starting
    // from half a gap makes up for the one counted after the last prop.
    float x = gap / 2, captionY = 0;
    for (const Prop& prop : props) {
      x -= (prop.size + gap) / 2;
      // All captions share one line, set by the largest prop that has one. With captioned props of
      // 260 and 180 it lies at -146 for both. Props without a caption do not count, however tall
      // they are.
      if (!prop.caption.empty()) captionY = std::min(captionY, -prop.size / 2 - 16);
    }
    for (const Prop& prop : props) {
      // x goes from the left edge of a prop to its centre here, and on to the left edge of the
      // next one below.
      x += prop.size / 2;
      ui::image(stage, {x, 10, prop.size, prop.size}, prop.picture);
      ui::label(stage, {x, captionY, prop.size + 80, 36}, prop.caption, ui::outlined(26));
      x += prop.size / 2 + gap;
    }
  };
}

/// The guide presents a button of the home menu.
Illustration homeButton(std::string caption, std::string_view icon) {
  return [caption = std::move(caption), icon](Widget& stage) {
    addScenery(stage, mapRoom);
    ui::image(stage, {210, 0, guide.size, guide.size}, guide.picture);
    // This is only a picture of a button: an image with the plain face and no handler.
    Image& face = ui::image(stage, {-130, 0, 380, 110}, ui::Face::Plain);
    ui::image(face, {-136, 2, 56, 56}, icon);
    ui::label(face, {30, 2, 270, 56}, caption, {.size = 34});
  };
}

void spiritGauges(Widget& stage) {
  struct Mood {
    std::uint32_t rgb;
    float length;
    const char* caption;
  };
  addScenery(stage, dollRoom);
  ui::image(stage, {-240, 0, guide.size, guide.size}, guide.picture);
  // The order and colours match the slide's text, where red stands for the best performance and
  // green for a poor one.
  for (float y = 100; const Mood mood : {Mood{0xe8506e, 260, "絶好調"}, Mood{0xffd970, 160, "ふつう"},
                                         Mood{0x58cb7b, 70, "いまいち"}}) {
    Image& track = ui::image(stage, {50, y, 280, 44}, "ui/track");
    // Shifting the centre by half the length keeps the left end of every bar at -130, 10 px inside
    // the track. The bar of 260 therefore ends at 130, and the one of 70 at -60.
    ui::image(track, {mood.length / 2 - 130, 0, mood.length, 30}, "ui/plate").color = Color::hex(mood.rgb);
    ui::label(stage, {280, y, 150, 44}, mood.caption, ui::outlined(32, Align::Left));
    y -= 100;
  }
}

std::vector<ui::Slide> tankSlides() {
  return {
      {"戦車強化 １", "戦車メニューでは、ポイントを使って\n戦車を強化することができます。",
       row(garage, {{"camp/tank0", 320}, arrow, {"camp/tank3", 320}})},
      {"戦車強化 ２", "ポイントは、新しいステージをクリア、\n特定の実績の達成などで獲得できます。",
       row(garage, {{"ui/icon_flag", 120, "ステージ"},
                    {"ui/icon_trophy", 120, "実績"},
                    arrow,
                    {"ui/icon_star", 120, "ポイント"}})},
      {"戦車強化 ３",
       "それでは、強化を試してみましょう！\n【ショット同時発射数増加】にポイントを振って戦車を強化してくださ"
       "い。",
       row(garage,
           {{statusIcon(Status::ShotCount), 140}, arrow, {"camp/tank0", 300}, {"camp/shot_normal", 170}})}};
}

std::vector<ui::Slide> companionSlides() {
  using pictures::doll;
  return {
      {"人形装着 １",
       "仲間メニューでは、魔法人形を\n戦車に乗せることができます。\n人形はそれぞれ特別な能力があり\n"
       "搭乗中は戦車をサポートします。",
       row(dollRoom, {{doll(1), 170}, {doll(3), 170}, arrow, {"camp/tank1", 300}})},
      {"人形装着 ２",
       "人形には攻撃タイプ、防御タイプなど\n様々な特徴を持っています。\n成長すると能力が強化されたり\n"
       "新しい能力を覚えたりします。",
       row(dollRoom,
           {{doll(BossId::tobeni), 210, "攻撃型"}, {doll(12), 210, "耐久型"}, {doll(13), 210, "回復型"}})},
      {"人形装着 ３",
       "<size=26>戦闘中の人形は、時間経過でやる気が変化していきます。\n"
       "やる気ゲージが赤い時は最大の性能が出ますが、緑はあまり調子が出ません。</size>",
       spiritGauges},
      {"人形装着 ４",
       "人形はボスが低確率で落とします。\nステージごとに獲得できる人形の数に\n上限がありますので、ご注意くだ"
       "さい。\n"
       "どこかに人形屋さんがあるって噂も…？",
       row(mapRoom, {{doll(BossId::gusara), 260, "ボス"}, arrow, {doll(8), 180, "人形"}})},
      {"人形装着 ５", "今回はゲーム開始記念ということで、\n【ふつうのミルベ】人形をプレゼントします。",
       row(dollRoom, {{"ui/icon_sparkle", 90}, guide, {"ui/icon_sparkle", 90}})},
      {"", "<size=24>さっそく、戦車に【ふつうのミルベ】人形を乗せてみましょう！</size>",
       row(dollRoom, {{doll(guideDoll), 220}, arrow, {"camp/tank0", 320}})}};
}

std::vector<ui::Slide> equipmentSlides() {
  using pictures::equipment;
  // Both names are read from the tables, so the slides follow any renaming there. The views are
  // used up by fmt::format before the function returns.
  const std::string_view boss = companions::charName[BossId::gusara][companions::ShortName];
  const std::string_view item = items::eqItemName[firstEquipment];
  return {
      {"装備装着 １",
       "装備メニューでは、アイテムを\n装備することができます。\nアイテムを装備すると、能力に応じて\n"
       "戦車が強くなります。",
       row(armoury, {{equipment(2), 140, "左"}, {"camp/tank0", 320}, {equipment(3), 140, "右"}})},
      {"装備装着 ２",
       "アイテムの強化や改造は、今の時点ではできないみたいです。\nアイテムに詳しい人の助けがあれば\n"
       "改造できるようになるかもしれません。",
       row(armoury,
           {{equipment(firstEquipment), 160}, {"ui/icon_hammer", 120}, {pictures::doll(0), 220, "？？？"}})},
      {"装備装着 ３",
       fmt::format("さっき{}が落としていった\n【{}】は、戦車に装備できるみたいです。", boss, item),
       row(armoury, {{pictures::doll(BossId::gusara), 260}, arrow, {equipment(firstEquipment), 170}})},
      {"", fmt::format("さっそく、【{}】を\n装備してみましょう！", item),
       row(armoury, {{equipment(firstEquipment), 170}, arrow, {"camp/tank0", 320}})}};
}

std::vector<ui::Slide> homeSlides() {
  return {
      {"ホームメニュー １", "この画面では、大事なお知らせや\nゲームの設定、実績の確認などができます。",
       row(mapRoom, {{"ui/icon_info", 110, "お知らせ"},
                     {"ui/icon_gear", 110, "設定"},
                     {"ui/icon_trophy", 110, "実績"},
                     guide})},
      {"ホームメニュー ２",
       "ゲームを進めていくとメニューが\n増えていくので、ストーリーが進んだら\n時々チェックしてみてください",
       homeButton("？？？", "ui/icon_lock")}};
}

std::vector<ui::Slide> spareSlides() {
  std::vector<ui::Slide> slides;
  // Each page shows its number as both title and text, beside the guide.
  for (const char* number : {"1", "2", "3", "4"}) slides.push_back({number, number, row(mapRoom, {guide})});
  return slides;
}

}  // namespace

std::vector<ui::Slide> tutorialSlides(SlideSet set) {
  // Without a default, a compiler that checks enum switches can warn when a new set has no case.
  // Spare leaves the switch and gets the numbered pages below.
  switch (set) {
    case SlideSet::Tank: return tankSlides();
    case SlideSet::Companions: return companionSlides();
    case SlideSet::Equipment: return equipmentSlides();
    case SlideSet::Home: return homeSlides();
    case SlideSet::Workshop:
      return {{"工房メニュー",
               "ホームに【工房へ移動】ボタンが\n追加されました！\nさっそく確認してみましょう！",
               homeButton("工房へ移動", "ui/icon_hammer")}};
    case SlideSet::Challenge:
      return {{"チャレンジボス",
               "ホームに【チャレンジボス】ボタンが\n追加されました！\nさっそく確認してみましょう！",
               homeButton("チャレンジボス", "ui/icon_trophy")}};
    case SlideSet::Spare: break;
  }
  // A value that matches no case also ends up here, so the caller gets slides in any event.
  return spareSlides();
}

}  // namespace pelka::camp
