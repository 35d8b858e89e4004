/*
 * Drives the workshop scene by pressing buttons by label or name, then compares what is in view
 * with the globals `ps` and `Stock`, which the scene works on. Stock is normally set before the
 * scene opens, through `enter`. Several tests end with a restart, so that the values checked
 * afterwards are those that reached the store, not those left in memory. One test skips the screen
 * and applies exchanges directly, to cover the arithmetic of the bonus.
 */
#include <fmt/format.h>

#include "app/prepared_saves.h"
#include "camp/workshop/work_mgr.h"
#include "core/stock.h"
#include "support/game_driver.h"

namespace pelka {
namespace {

constexpr int crystal = 13, fang = 27, berry = 28, twig = 29, rubberBand = 35;

struct Workshop : testing::Test {
  GameDriver game;

  // Story count 111 keeps the introductory slides away; at 110 they would cover the scene and take
  // the presses. The tutorial test sets it back for that reason.
  Workshop() {
    Util::saveData(SaveOp::Reset);
    ps.C_storycount = 111;
  }

  // The underscore before the scene name makes gotoScene save first, so the stock given here is in
  // the store too. The steps run afterwards let the scene come in before the first press.
  void enter(std::initializer_list<items::Requirement> stock = {}) {
    for (const auto& [id, quality, count] : stock) Stock::setMaterialCount(id, quality, count);
    Util::gotoScene("_WorkShop");
    game.run(70);
  }
  // The steps after each press give a panel time to open or close, as the next button may lie on
  // it.
  void press(std::initializer_list<std::string_view> buttons) {
    for (const std::string_view button : buttons) {
      game.press(button);
      game.run(20);
    }
  }
  // A missing button is recorded as a failure of its own and gives false instead of a null
  // dereference. So EXPECT_FALSE(enabled(...)) cannot pass just because the button is absent.
  bool enabled(std::string_view name) {
    const Button* button = game.button(name);
    EXPECT_TRUE(button) << name;
    return button && button->interactable;
  }
  /// The colour of the figure in view that reads exactly so.
  static std::optional<Color> colorOf(std::string_view figure) {
    // Hidden texts are passed over and the first match wins. Without a match the empty optional
    // differs from any colour, so a comparison fails.
    for (const Text* text : scene().all<Text>())
      if (text->isShown() && text->text() == figure) return text->style().color;
    return {};
  }
  static int held(int id, int quality) { return Stock::materialCount(id, quality); }
};

TEST_F(Workshop, EveryScreenOfAStockedSaveIsInOrder) {
  storeStockedSave();
  game.open("Workshop");
  game.run(70);
  EXPECT_EQ(game.audio->music, "music/camp");
  // Each entry pairs a picture's name with the presses that lead there from the screen before, so
  // the order matters. "improvement", for example, first closes the two panels that "offers" and
  // "exchange" opened.
  const std::vector<std::pair<const char*, std::vector<std::string_view>>> tour{
      {"materials", {}},
      {"material", {"material32"}},
      {"offers", {"交換する"}},
      {"exchange", {"点へ"}},
      {"improvement", {"ui/icon_close", "ui/icon_close", "装備改良"}},
      {"improvement_selected", {"equipment1"}},
      {"improvement_preview", {"showresult4"}},
      {"improvement_confirm", {"ui/icon_close", "改良の確認"}},
      {"improved", {"改良する"}},
      {"creation", {"OK", "ui/icon_close", "装備制作", "equipment7", "debug"}},
      {"creation_preview", {"debug", "showresult8"}},
      {"creation_confirm", {"ui/icon_close", "作成の確認"}},
      {"created", {"作成する"}},
      {"dolls", {"OK", "人形制作"}},
      {"settings", {"ui/icon_gear"}}};
  for (const auto& [name, buttons] : tour) {
    // Pressed one at a time, since `press` takes an initializer_list and that cannot be made from
    // a vector.
    for (const std::string_view button : buttons) press({button});
    game.inspect(std::string{"workshop_"} + name);
  }
}

TEST_F(Workshop, TheTutorialRunsOnceAndTheWayBackSavesThat) {
  ps.C_storycount = 110;
  enter();
  for (int slide = 0; slide < 11; ++slide) {
    // Looks at the slide reached in the previous round, before turning the page. The start button
    // is thus shown to be absent from the first ten slides, and the eleventh is free to have it.
    EXPECT_FALSE(game.button("はじめる"));
    if (slide > 0) press({"ui/icon_right"});
    game.run(5);
    game.inspect(fmt::format("workshop_slide{:02}", slide));
  }
  press({"はじめる", "キャンプへ"});
  EXPECT_EQ(game.audio->music, "");
  EXPECT_TRUE(game.runUntilScene("Enhance"));
  // The restart drops what is in memory, so the 120 below must have been saved on the way back.
  game.restart();
  EXPECT_EQ(ps.C_storycount, 120);
  enter();
  EXPECT_FALSE(game.sees("工房について"));
}

TEST_F(Workshop, TabsKeepTheirOwnIndexAndIgnoreASecondPress) {
  ps.C_Wmenuindex = WorkMgr::Creation;
  ps.C_menuindex = 4;
  enter();
  game.inspect("workshop_empty");
  EXPECT_FALSE(enabled("交換する"));
  // The scene opens on the exchange tab in spite of the stored Creation index. The first press
  // therefore changes nothing, the second switches and the third is ignored: one tab sound in all.
  press({"素材交換", "装備改良", "装備改良"});
  EXPECT_EQ(game.audio->timesPlayed(Sfx::Tab), 1);
  EXPECT_EQ(ps.C_Wmenuindex, 2);
  EXPECT_EQ(ps.C_menuindex, 4);
  EXPECT_FALSE(enabled("改良の確認"));
}

TEST_F(Workshop, TheToggleKeepsOnlyEachMaterialsBestQuality) {
  // Button names are made of id × 10 + quality: crystal 13 at quality 1 is material131, and 127 at
  // quality 7 is material1277. The counts 40000 and 65535 lie above the signed 16-bit range and
  // must still read as positive.
  enter({{crystal, 1, 5}, {crystal, 4, 40000}, {127, 7, 65535}});
  press({"material131", "最高品質のみ表示"});
  EXPECT_TRUE(ps.C_materialflg);
  EXPECT_FALSE(game.button("material131"));
  press({"material134"});
  EXPECT_TRUE(game.sees("x40000"));
  press({"material1277", "交換する"});
  game.inspect("workshop_unknown_material");
  // Quality 7 is the highest, so there is nothing to exchange upwards into.
  EXPECT_FALSE(enabled("上位へ"));
}

TEST_F(Workshop, TheThreeExchangesDoWhatTheySayAndAreSaved) {
  enter({{crystal, 2, 231}});
  press({"material132", "交換する", "上位へ"});
  EXPECT_TRUE(game.sees("きれいなクリスタル20個を\nりっぱなクリスタル1個と交換します"));
  // Ten exchanges at 20 each take 200 of the 231 and leave 31, too few for another ten. A single
  // one then leaves 11, too few even for one. The 11 made are what quality 3 holds at the end.
  press({"10回交換"});
  EXPECT_FALSE(enabled("10回交換"));
  press({"1回交換"});
  EXPECT_FALSE(enabled("1回交換"));
  EXPECT_TRUE(game.sees("11個所持"));
  press({"ui/icon_close"});
  EXPECT_FALSE(enabled("上位へ"));

  press({"下位へ"});
  EXPECT_TRUE(game.sees("きれいなクリスタル1個を\nふつうのクリスタル10個と交換します"));
  // Ten of the remaining 11 become 100 of the lower quality. The last one goes for points, which
  // empties the entry and closes its panels.
  press({"10回交換", "ui/icon_close", "点へ"});
  EXPECT_TRUE(game.sees("きれいなクリスタル1個を\nきれいな点20個と交換します"));
  press({"1回交換"});
  EXPECT_FALSE(game.button("material132"));
  EXPECT_TRUE(game.button("material0")) << "both panels have closed, and the points are listed";
  EXPECT_TRUE(game.sees("x0"));

  game.restart();
  EXPECT_EQ(held(crystal, 1), 100);
  EXPECT_EQ(held(crystal, 2), 0);
  EXPECT_EQ(held(crystal, 3), 11);
  // 20 points of quality 2, each adding 20 to the score.
  EXPECT_EQ(ps.L_score, 20 * 20);
}

TEST_F(Workshop, AnExchangeStopsWhenTheStockRunsOut) {
  struct Case {
    int bonus;
    Exchange::Kind kind;
    int count, left, higher, lower, points;
  };
  // Ten exchanges are asked for in each case, and as many are made as the stock allows. Without
  // the bonus 59 gives 2 at 20 each and leaves 19; with it the price is 19, so 3 are made and 2
  // are left. Downwards the bonus gives 11 for one instead of 10, and for points 25 instead of 20.
  for (const Case test : {Case{0, Exchange::Up, 59, 19, 2, 0, 0},
                          {1, Exchange::Up, 59, 2, 3, 0, 0},
                          {1, Exchange::Down, 3, 0, 0, 33, 0},
                          {1, Exchange::ToDust, 2, 0, 0, 0, 2 * 25 * 5}}) {
    // Clears the results of the case before, and must come ahead of the bonus and the stock, which
    // it would wipe as well.
    Util::saveData(SaveOp::Reset);
    ps.P_exchange = test.bonus;
    Stock::setMaterialCount(crystal, 1, test.count);
    Exchange::of({crystal, 1}, test.kind).value().apply(10);
    EXPECT_EQ(held(crystal, 1), test.left);
    EXPECT_EQ(held(crystal, 2), test.higher);
    EXPECT_EQ(held(crystal, 0), test.lower);
    EXPECT_EQ(ps.L_score, test.points);
  }
  // The lowest quality has nothing beneath it, and points cannot be turned into points.
  EXPECT_FALSE(Exchange::of({crystal, 0}, Exchange::Down));
  EXPECT_FALSE(Exchange::of({Material::dust, 4}, Exchange::ToDust));
}

TEST_F(Workshop, ACreationTakesItsMaterialsKeepsItsPrerequisiteAndCanBeEquipped) {
  // A stored entry is the level plus one, with 0 for not held, so 4 means that equipment 1 is at
  // level 3. It must be held for equipment 4 to be made, and is still at level 3 afterwards.
  Stock::setEquipmentEntry(1, 4);
  enter({{rubberBand, 1, 5}, {twig, 1, 2}});
  press({"装備制作", "equipment4", "作成の確認"});
  EXPECT_TRUE(game.sees("必要な素材は全て揃っています"));
  press({"作成する"});
  EXPECT_TRUE(game.sees("わゴムパチンコ\n制作に成功しました！"));
  press({"OK"});
  EXPECT_FALSE(game.button("equipment4"));
  press({"装備改良"});
  EXPECT_TRUE(game.sees("わゴムパチンコ+0"));

  game.restart();
  EXPECT_EQ(Stock::equipmentLevel(4), 0);
  EXPECT_EQ(Stock::equipmentLevel(1), 3);
  EXPECT_EQ(held(rubberBand, 1), 1);
  EXPECT_EQ(held(twig, 1), 0);

  enter();
  press({"キャンプへ"});
  ASSERT_TRUE(game.runUntilScene("Enhance"));
  press({"装備", "change0", "item4", "装備する"});
  EXPECT_THAT(ps.S_nowequip, testing::ElementsAre(4, 0));
  EXPECT_TRUE(game.sees("わゴムパチンコ"));
  EXPECT_EQ(ps.P_shotpower, 100 + items::param[4][0][items::AttackSlot].value);
}

TEST_F(Workshop, AnImprovementPaysWithSubstitutesAndPoints) {
  // The step to +1 takes 6 twigs and 3 berries of the worst quality.
  Stock::setEquipmentEntry(1, 1);
  // One better twig breaks down into 10 of the worst, of which 6 are used and 4 come back: the
  // "-4" below. The two missing berries cost 100 points each, so 250 points become 50.
  ps.L_score = 250;
  enter({{twig, 1, 1}, {berry, 0, 1}});
  press({"装備改良", "equipment1"});
  EXPECT_TRUE(game.sees("＊代替素材追加で改良可能"));
  EXPECT_EQ(colorOf("1/3"), (Color{1, 0, 0}));
  game.inspect("workshop_substitutes");
  press({"改良の確認"});
  game.inspect("workshop_substitutes_confirm");
  EXPECT_EQ(colorOf("-4"), (Color{0, 1, 1}));
  EXPECT_EQ(colorOf("200"), (Color{1, 1, 0}));
  press({"ui/icon_close", "debug"});
  // One line per material as id:quality:count, where a negative count is handed back.
  EXPECT_TRUE(game.sees("2\n1\n28:0:1\n29:1:1\n29:0:-4\n0:0:200\n0:0:0\n"));
  press({"改良の確認", "改良する"});
  EXPECT_TRUE(game.sees("ブリキの豆鉄砲 +1\n改良に成功しました！"));
  press({"OK"});
  EXPECT_FALSE(enabled("改良の確認")) << "the next step is selected, and out of reach";
  EXPECT_TRUE(game.sees("4/8"));

  game.restart();
  EXPECT_EQ(Stock::equipmentLevel(1), 1);
  EXPECT_EQ(held(twig, 0), 4);
  EXPECT_EQ(held(twig, 1), 0);
  EXPECT_EQ(held(berry, 0), 0);
  EXPECT_EQ(ps.L_score, 50);
}

TEST_F(Workshop, TheLastImprovementLeavesTheList) {
  // Entry 10 is level 9, one step from the top. Equipment 40 is held as well but has no further
  // step, so the list ends up empty.
  Stock::setEquipmentEntry(4, 10);
  Stock::setEquipmentEntry(40, 3);
  enter({{rubberBand, 3, 50000}, {twig, 3, 12}, {fang, 3, 9}});
  press({"装備改良", "showresult4"});
  EXPECT_TRUE(colorOf("+9") && colorOf("<color=#ff0000ff>+10</color>"));
  press({"ui/icon_close", "equipment4"});
  game.inspect("workshop_last_improvement");
  press({"改良の確認", "改良する", "OK"});
  EXPECT_EQ(Stock::equipmentLevel(4), 10);
  EXPECT_TRUE(game.sees("改良できる装備はありません"));
  EXPECT_FALSE(enabled("改良の確認"));
}

TEST_F(Workshop, WhatAnExchangeHasSpentIsRefusedAndNoSuccessIsShown) {
  enter({{twig, 0, 4}, {berry, 1, 1}});
  press({"装備制作", "equipment1"});
  EXPECT_TRUE(enabled("作成の確認"));
  // The choice made on the creation tab outlives the change of tab, while the berry it counted on
  // is spent. The confirmation has to count the stock anew.
  press({"素材交換", "material281", "交換する", "点へ", "1回交換", "装備制作", "作成の確認"});
  EXPECT_TRUE(game.sees("素材が不足しています"));
  EXPECT_FALSE(game.button("作成する"));

  // Calls the submit step directly, past the missing button, to show that it checks for itself and
  // takes none of the twigs when it refuses.
  scene().all<EquipTab>().back()->improveSubmit();
  game.run(20);
  EXPECT_FALSE(game.sees("成功"));
  EXPECT_FALSE(Stock::equipmentLevel(1));
  EXPECT_EQ(held(twig, 0), 4);
}

}  // namespace
}  // namespace pelka
