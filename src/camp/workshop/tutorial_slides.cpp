/*
 * Draws the pictures of the workshop's tutorial and pairs them with their texts. Small helpers put
 * a square picture, an arrow, a caption or a tile on the stage; the draw functions combine them at
 * fixed coordinates, and workshopSlides lists the results in reading order. No player state is
 * read: the counts are literals, so a changed exchange rate has to be carried over here by hand.
 * drawRoadworks is shared with the doll menu.
 */
#include "camp/workshop/tutorial_slides.h"

#include "camp/item_tile.h"
#include "camp/material.h"
#include "camp/pictures.h"
#include "core/stock.h"

namespace pelka {
namespace {

// The materials and the equipment of the examples.
constexpr int crystal = 13, berry = 28, twig = 29, rubberBand = 35;
constexpr int popgun = 1, slingshot = 4;

void figure(Widget& stage, Vec2 at, float side, std::string_view picture) {
  ui::image(stage, {at.x, at.y, side, side}, picture);
}

void arrow(Widget& stage, Vec2 at) { figure(stage, at, 56, "ui/icon_right"); }

// The box grows with the text, at 1.6 times its size: 24 gives a height of 38.4 and 48 gives 76.8.
// The width stays 260 whatever the text.
void caption(Widget& stage, Vec2 at, std::string text, float size = 24) {
  ui::label(stage, {at.x, at.y, 260, 1.6f * size}, std::move(text), ui::outlined(size));
}

// The count is free text rather than a number, which lets a slide show "0/12" or "+1". Left out,
// it is passed on as an empty string.
void tile(Widget& stage, Vec2 at, float side, Material material, std::string count = {}) {
  stage.add<ItemTile>(Place{at.x, at.y, side, side})
      .showItem(material.id, material.quality, std::move(count));
}

void equipment(Widget& stage, Vec2 at, float side, int type, int level) {
  stage.add<ItemTile>(Place{at.x, at.y, side, side}).showEquipment(type, level);
}

void dealer(Widget& stage, Vec2 at, float side) { figure(stage, at, side, "bosses/mudeki/figure"); }

void room(Widget& stage) { ui::image(stage, {0, 20, 900, 540}, "backdrops/workshop"); }

void drawWelcome(Widget& stage) {
  room(stage);
  figure(stage, {-230, -16}, 310, "heroine/stand");
  dealer(stage, {210, -8}, 340);
  figure(stage, {-20, 0}, 220, "workshop/rays");
  figure(stage, {-20, 0}, 130, pictures::equipment(slingshot));
}

void drawGathering(Widget& stage) {
  figure(stage, {-250, 0}, 240, "enemies/b_gapeso");
  figure(stage, {-340, 116}, 100, "enemies/crow");
  figure(stage, {-140, -110}, 110, "enemies/wisp");
  arrow(stage, {-92, 0});
  tile(stage, {10, 104}, 92, {twig, 0});
  tile(stage, {10, 0}, 92, {berry, 2});
  tile(stage, {10, -104}, 92, {crystal, 4});
  arrow(stage, {112, 0});
  figure(stage, {266, 0}, 250, "workshop/rays");
  equipment(stage, {266, 0}, 140, popgun, 0);
}

// One tile per quality, climbing to the right by 96 across and 26 up: quality 0 stands at (-336,
// -76) and quality 4 at (48, 28). Tiles 88 wide leave a gap of 8 between neighbours, so a larger
// tile needs a larger step.
void drawQualities(Widget& stage) {
  for (int quality = 0; quality < Stock::qualityCount; ++quality) {
    const Material material{crystal, quality};
    const Vec2 at{-336 + 96 * static_cast<float>(quality), -76 + 26 * static_cast<float>(quality)};
    tile(stage, at, 88, material);
    caption(stage, {at.x, at.y - 62}, std::string{material.qualityLabel()}, 18);
  }
  dealer(stage, {-300, 88}, 170);
  figure(stage, {290, -100}, 96, "ui/icon_swap");
}

// The counts match ExchangeRate at a bonus of 0: up() is 20, down() is 10 and toDust() is 20. With
// ps.P_exchange at 5 the rates would be 15, 15 and 45, while this slide still shows the basic
// ones.
void drawRates(Widget& stage) {
  const auto rate = [&](float y, const char* title, const char* given, Material got, const char* gotCount) {
    caption(stage, {-290, y}, title, 28);
    tile(stage, {-150, y}, 100, {crystal, 2}, given);
    arrow(stage, {-55, y});
    tile(stage, {40, y}, 100, got, gotCount);
  };
  rate(112, "上位へ", "20", {crystal, 3}, "1");
  rate(0, "下位へ", "1", {crystal, 1}, "10");
  rate(-112, "点へ", "1", {Material::dust, 2}, "20");
  dealer(stage, {256, -10}, 280);
}

// Reads from left to right as one chain: the materials make a popgun of level 0, which is then
// improved to level 1. The popgun in the middle is both the result of the first step and the start
// of the second.
void drawCrafting(Widget& stage) {
  tile(stage, {-300, 58}, 104, {twig, 0}, "4");
  tile(stage, {-300, -58}, 104, {berry, 0}, "2");
  // The first entry spells out std::tuple because the bare braces of the second give the compiler
  // no element type to deduce.
  for (const auto& [x, icon, title] :
       {std::tuple{-170.f, "ui/icon_hammer", "制作"}, {120.f, "ui/icon_wrench", "強化"}}) {
    figure(stage, {x, 66}, 64, icon);
    arrow(stage, {x, 0});
    caption(stage, {x, -56}, title);
  }
  equipment(stage, {-25, 0}, 140, popgun, 0);
  figure(stage, {272, 0}, 250, "workshop/rays");
  equipment(stage, {272, 0}, 140, popgun, 1);
}

// The three sources add up to exactly the 12 pieces that are lacking at quality 2: one piece of
// quality 3 gives 10 at the basic rate, 20 pieces of quality 1 give one, and 100 dust of quality 2
// stand in for one. Changing any count breaks the sum.
void drawSubstitutes(Widget& stage) {
  const auto source = [&](float y, const char* title, Material material, const char* count) {
    caption(stage, {-310, y}, title, 28);
    tile(stage, {-186, y}, 100, material, count);
  };
  source(112, "上位品", {rubberBand, 3}, "1");
  source(0, "下位品", {rubberBand, 1}, "20");
  source(-112, "点", {Material::dust, 2}, "100");
  arrow(stage, {-84, 0});
  tile(stage, {30, 0}, 130, {rubberBand, 2}, "0/12");
  caption(stage, {30, -96}, "足りない素材");
  arrow(stage, {144, 0});
  equipment(stage, {270, 0}, 140, slingshot, 4);
}

// The popgun of level 3 appears again beside the finished slingshot, to show that required
// equipment is only checked for and not used up. Both popguns must keep the same level.
void drawPrerequisite(Widget& stage) {
  equipment(stage, {-240, 16}, 150, popgun, 3);
  caption(stage, {-240, -96}, "持っていればOK");
  arrow(stage, {-110, 16});
  figure(stage, {30, 16}, 270, "workshop/rays");
  equipment(stage, {30, 16}, 150, slingshot, 0);
  caption(stage, {150, 16}, "+", 48);
  equipment(stage, {270, 16}, 150, popgun, 3);
  caption(stage, {270, -96}, "なくならない");
}

// The dust and all three pieces share quality 4, since dust stands in only for its own quality.
// The 100 is ExchangeRate::dustAsSubstitute, which the exchange bonus does not change.
void drawDust(Widget& stage) {
  dealer(stage, {-262, -10}, 270);
  tile(stage, {-20, 0}, 150, {Material::dust, 4}, "100");
  caption(stage, {-20, -108}, "妖精の粉（点）");
  arrow(stage, {120, 0});
  tile(stage, {250, 112}, 100, {twig, 4}, "1");
  tile(stage, {250, 0}, 100, {crystal, 4}, "1");
  tile(stage, {250, -112}, 100, {berry, 4}, "1");
}

// Stacks ten berries in rows of 4, 3, 2 and 1. Pieces are 56 apart and each row starts 28 further
// right, half a step, so that a piece sits over the gap between two below it; the top one lands at
// (-246, 82).
void drawLimit(Widget& stage) {
  for (int row = 0; row < 4; ++row)
    for (int piece = 0; piece < 4 - row; ++piece)
      figure(stage, {-330 + static_cast<float>(56 * piece + 28 * row), -80 + 54 * static_cast<float>(row)},
             96, pictures::material(berry));
  tile(stage, {-10, 0}, 150, {berry, 2}, "50000");
  caption(stage, {-10, -108}, "上限");
  arrow(stage, {124, 0});
  tile(stage, {258, 0}, 150, {berry, 3}, "+1");
  caption(stage, {258, -108}, "上位品へ");
}

void drawApology(Widget& stage) {
  room(stage);
  dealer(stage, {-240, -14}, 310);
  figure(stage, {250, -10}, 310, "heroine/sooty");
  ui::image(stage, {10, -90, 240, 150}, "workshop/barrier");
}

}  // namespace

void drawRoadworks(Widget& stage) {
  figure(stage, {-290, -10}, 270, "dolls/large/d4");
  figure(stage, {290, -10}, 270, "heroine/stand");
  ui::image(stage, {0, -26, 400, 250}, "workshop/barrier");
}

// Each entry holds a title, a text with its line breaks set by hand, and the function that draws
// its picture. The texts repeat numbers from the drawings, such as 20, 100 and the limit of 50000,
// so the two must be changed together.
std::vector<ui::Slide> workshopSlides() {
  return {
      {"工房について", "工房では、装備や人形を制作・強化\nすることができます。", drawWelcome},
      {"素材交換　１", "素材は主に道中やボスから入手できます\n集めた素材は、装備の制作や強化に\n使用します。",
       drawGathering},
      {"素材交換　２",
       "素材は別の品質に交換ができます。\n装備によって要求される品質は\n"
       "決まっているので、必要に応じて\n交換しましょう。",
       drawQualities},
      {"素材交換　３",
       "上位へ交換する場合は20個必要です\n下位へ交換する場合は10倍、\n"
       "妖精の粉への交換は20倍に\nなって返ってきます。",
       drawRates},
      {"装備制作・強化　１",
       "装備の制作・強化メニューでは、\n素材を使って新しい装備を\n"
       "作ったり、持っている装備を\n強化することができます。",
       drawCrafting},
      {"装備制作・強化　２",
       "素材が足りない場合でも、品質が違う\n同じ素材や妖精の粉があれば、\n自動で交換して使用できます。",
       drawSubstitutes},
      {"装備制作・強化　３",
       "要求素材が装備だった場合は所持\nしているだけでOKで、消費しません。\n"
       "ただし、表示されている数字\n以上の強化数が必要です。",
       drawPrerequisite},
      {"素材についての補足　１",
       "ちなみに、妖精の粉は100個につき\n同じ品質の素材1個として使用できます\n"
       "余った素材は妖精の粉に変えておくと\n役に立つかもしれません",
       drawDust},
      {"素材についての補足　２",
       "素材の各品質はそれぞれ５万個が、\n所持できる上限です。\n"
       "５万個を越えた時点で、自動的に\n上位品へ交換されます。",
       drawLimit},
      {"人形制作　１", dollMenuNotice, drawRoadworks},
      {"人形制作　２", dollMenuNotice, drawApology},
  };
}

}  // namespace pelka
