/*
 * Drives the camp scene as a player would, pressing and dragging buttons found by label or object
 * name, and checks both the screen and the values in ps. The fixture stores a stocked save, tests
 * adjust ps or Stock on top of it, and enter() then opens the scene on a chosen menu. Changes to
 * the save therefore come before enter(). Where a test calls game.restart() before its last check,
 * it is the value that survives the restart that counts.
 */
#include "app/prepared_saves.h"
#include "battle/display/gauges.h"
#include "camp/main/camp_mgr.h"
#include "camp/main/drag_drop.h"
#include "camp/main/guided_tutorial.h"
#include "camp/pictures.h"
#include "core/stock.h"
#include "core/tables/companions.h"
#include "core/tables/items.h"
#include "support/game_driver.h"

namespace pelka::camp {
namespace {

using testing::ElementsAre;

// Tests set this skill entry to 1 before they put a rider in seat1.
constexpr int secondSeatNode = 6;

struct MainCamp : testing::Test {
  // As a member it is constructed before the fixture's constructor body runs, so the game already
  // exists when the stocked save is stored.
  GameDriver game;

  MainCamp() { storeStockedSave(); }

  void enter(MenuId::Index menu = MenuId::Home) {
    // The menu index has to be set before the scene is opened, because the scene starts on that
    // menu. A test may call enter() again to reopen the camp after changing ps.
    ps.C_menuindex = menu;
    game.open("Enhance");
    game.run(90);
  }
  /// Presses, and lets the screen come to rest.
  void press(std::string_view button) {
    game.press(button);
    game.run(60);
  }
  void press(std::initializer_list<std::string_view> buttons) {
    // Goes through press(), so the screen rests for 60 frames after each button and a later name
    // may belong to a panel that an earlier one opened.
    for (const std::string_view button : buttons) press(button);
  }
  void closePanel() { press("ui/icon_close"); }
  // False for a button that is missing as well as for one that is disabled. Where the difference
  // matters, tests ask game.button() directly.
  bool canPress(std::string_view button) { return game.button(button) && game.button(button)->interactable; }
  // Dereferences the lookup, so the button must be on screen.
  Vec2 centreOf(std::string_view button) { return game.centreOf(*game.button(button)); }
  void drag(std::string_view from, std::string_view to) { game.drag(centreOf(from), centreOf(to)); }
  // Indexes the whole list in its present sort order, while cell numbers start again on each page.
  // With five cells to a page, cell1 on the second page is listed(6).
  int listed(int index) { return game.the<CampMgr>().party.cs.at(index).id; }

  void raiseSkill(int node, int levels = 1) {
    // Opens the panel of the node, upgrades it the given number of times and closes the panel
    // again, so the tree must be in view and no other panel in the way.
    press("skill" + std::to_string(node));
    while (levels-- > 0) press("アップグレード");
    closePanel();
  }
  /// Turns to the last slide and leaves the deck.
  void readSlides(const std::string& name) {
    const auto& deck = game.the<ui::SlideDeck>();
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(deck.inView) << name;
    for (game.run(30);; press("ui/icon_right")) {
      game.inspect("slide-" + name + std::to_string(deck.slide()));
      // nextButton becomes active on the last slide, so the loop inspects each slide before it
      // either turns the page or stops.
      if (deck.nextButton.active) break;
    }
    press("わかった！");
  }
  /// The labels of the global buttons that can be pressed.
  std::string openWays() {
    // Labels are joined in the fixed order of this list, whatever their place on screen, so tests
    // can compare the result with one string.
    std::string ways;
    for (const char* label : {"出撃", "ホーム", "装備", "仲間", "戦車"})
      if (canPress(label)) ways += label;
    return ways;
  }
};

TEST_F(MainCamp, SkillsUnlockRowByRowAndAResetReturnsThePoints) {
  ps.S_laststage = 6;
  enter(MenuId::Tank);
  game.inspect("tank-fresh");
  EXPECT_TRUE(game.sees("000.0%"));
  EXPECT_FALSE(canPress("skill2"));
  EXPECT_FALSE(game.button("skill4"));

  press({"skill0", "アップグレード"});
  EXPECT_EQ(ps.P_shotnumber, 3);
  EXPECT_FALSE(canPress("レベルMAX"));
  closePanel();
  raiseSkill(3, 2);
  ASSERT_TRUE(game.button("skill4"));
  // The node appears after two levels of skill3 but stays disabled until the third, which also
  // uses up the points.
  EXPECT_FALSE(canPress("skill4"));
  press("skill3");
  game.inspect("skill-detail");
  press("アップグレード");  // With the very last point.
  EXPECT_TRUE(game.sees("ポイント不足"));
  closePanel();
  EXPECT_TRUE(canPress("skill4"));
  // The base defence is 100, as the reset below shows again; the other 3 come from the raised
  // skills.
  EXPECT_TRUE(game.sees("防御力：103"));
  game.inspect("tank-raised");

  press("リセット");
  game.inspect("skill-reset");
  press("リセットする");
  EXPECT_EQ(ps.P_skillPointUsed, 0);
  EXPECT_EQ(ps.P_defence, 100);
  EXPECT_FALSE(game.button("skill4"));
  game.restart();
  EXPECT_THAT(ps.S_tankLv, testing::Each(0));
}

TEST_F(MainCamp, AFullTreeScrollsToItsEndAndFillsTheStatusSheet) {
  // -1 sets every bit of the stored levels, so each node reads as full or beyond.
  ps.S_tankLv.fill(-1);
  ps.S_nowparty = {17, 6, 4, 0};
  enter(MenuId::Tank);
  EXPECT_TRUE(game.sees("100.0%"));
  for (int swipe = 0; swipe < 8; ++swipe) game.drag({560, 150}, {-380, 150});
  EXPECT_TRUE(game.button("skill60"));
  game.inspect("tank-full");

  press("ステータス");
  EXPECT_TRUE(game.sees("11個"));
  game.inspect("status");
  press("特殊効果一覧");
  EXPECT_TRUE(game.sees("★びっくり福袋 Lv1"));
  game.inspect("factors");
  press({"ホーム", "戦車"});
  EXPECT_TRUE(canPress("ステータス")) << "a change of menu closes the panels";
}

TEST_F(MainCamp, DraggingSeatsAndMovesACompanion) {
  Stock::setSkillEntry(secondSeatNode, 1);
  enter(MenuId::Companions);
  const float alone = ps.P_maxhp;
  // With only the second seat opened, seat2 takes nobody, and a drop on another cell is no seat at
  // all. The party must stay empty after both.
  drag("cell0", "seat2");
  drag("cell0", "cell3");
  EXPECT_THAT(ps.S_nowparty, testing::Each(0));

  drag("cell0", "seat0");
  // Seating the same companion in the same seat again must neither remove nor duplicate it. The
  // drag to seat1 further down moves it, leaving seat0 free.
  drag("cell0", "seat0");
  EXPECT_THAT(ps.S_nowparty, ElementsAre(listed(0), 0, 0, 0));
  EXPECT_GT(ps.P_maxhp, alone);
  drag("cell0", "seat1");
  press("ui/icon_right");

  // The touch is sent by hand here so that the picture can be taken in mid-drag. The release is 40
  // units off the centre in both directions and still has to count as a hit on seat0.
  game.touch(Touch::Phase::Began, centreOf("cell1"));
  game.run(1);
  const Vec2 overSeat = centreOf("seat0") + Vec2{40, -40};
  game.touch(Touch::Phase::Moved, overSeat);
  game.run(2);
  game.inspect("companions-dragging");
  game.touch(Touch::Phase::Ended, overSeat);
  game.run(2);
  EXPECT_FALSE(game.the<DragObject>().parent()->find("Dragging Object"));
  const std::array seated{listed(6), listed(0), 0, 0};
  game.restart();
  EXPECT_EQ(ps.S_nowparty, seated);
}

TEST_F(MainCamp, TheDetailPanelSeatsAndUnseatsAfterASort) {
  ps.S_nowparty[0] = 4;
  ps.S_charExp[4] = INT32_MAX;
  enter(MenuId::Companions);
  EXPECT_EQ(listed(0), 4);
  press("並び順");
  game.inspect("sort");
  press("レベル");
  // The companion with the most experience moves from index 0 to index 13, while its seat, which
  // holds an id and not a list position, is untouched by the sort.
  EXPECT_EQ(listed(13), 4);
  press({"並び順", "名前"});
  game.inspect("companions-by-name");

  press("seat0");
  EXPECT_TRUE(game.sees("Lv100　案内係 ミルベ"));
  EXPECT_TRUE(game.sees("exp 100%"));
  EXPECT_FALSE(canPress("LOCK"));
  press("はずす");
  EXPECT_EQ(ps.S_nowparty[0], 0);
  EXPECT_TRUE(canPress("ここに乗る"));
  closePanel();
  // An empty seat has no rider to show, so pressing it must not open the detail panel.
  press("seat0");
  EXPECT_FALSE(game.sees("仲間の詳細"));

  press({"cell1", "ここに乗る"});
  EXPECT_EQ(ps.S_nowparty[0], listed(1));
  game.inspect("companion-detail");
}

TEST_F(MainCamp, EveryCompanionFitsItsCellAndThePagesEnd) {
  for (int id = 1; id < companions::count; ++id) {
    // One point past the threshold at index id - 1 puts the companion at level id, so the pages
    // show a different level for each one, with rarities running through 0 to 7.
    ps.S_charExp[id] = companions::expTable[id - 1] + 1;
    Stock::holdAtRarity(id, id % 8);
  }
  enter(MenuId::Companions);
  press({"並び順", "名前"});
  EXPECT_FALSE(canPress("ui/icon_left"));
  for (int page = 1; page < 20; ++page) {
    game.inspect("companions-page");
    press("ui/icon_right");
  }
  EXPECT_TRUE(game.sees("20/20"));
  EXPECT_FALSE(canPress("ui/icon_right"));
}

TEST_F(MainCamp, EquipsComparesAndTakesOff) {
  // This entry takes no part in the steps below. It is there to show at the end that equipping and
  // taking off leave unrelated stock alone.
  Stock::setEquipmentEntry(40, 3);
  enter(MenuId::Equipment);
  press("change1");
  EXPECT_FALSE(canPress("装備する"));
  press("item2");
  game.inspect("equip-select");
  press("装備する");
  EXPECT_THAT(ps.S_nowequip, ElementsAre(0, 2));
  EXPECT_EQ(ps.P_shotpower, 100 + items::param[2][10][items::AttackSlot].value);
  game.inspect("equipment");

  press("change0");
  // Item 2 is already worn in the other slot, so it is not offered for this one.
  EXPECT_FALSE(game.button("item2"));
  EXPECT_EQ(game.button("item1")->parent()->children().size(), 5);
  closePanel();
  press({"change1", "item1", "比較"});
  EXPECT_TRUE(game.sees(items::eqItemName[2]));
  game.inspect("equip-compare");
  closePanel();
  press({"装備する", "takeOff1"});
  EXPECT_THAT(ps.S_nowequip, ElementsAre(0, 0));
  EXPECT_EQ(ps.P_shotpower, 100);
  EXPECT_EQ(Stock::equipmentEntry(40), 3);
}

TEST_F(MainCamp, ListsTheMaterialsThatHaveAName) {
  Stock::setMaterialCount(55, 1, 9);
  enter(MenuId::Equipment);
  press({"素材一覧", "material31"});
  EXPECT_TRUE(game.sees(items::materialDetail[3]));
  game.inspect("materials");
  // Button names join id and quality: material31 is id 3 at quality 1, and material551 is id 55 at
  // quality 1. The latter gets no entry in the list, but its stock of 9 must survive.
  EXPECT_FALSE(game.button("material31")->parent()->find("material551"));
  EXPECT_EQ(Stock::materialCount(55, 1), 9);
}

TEST_F(MainCamp, TheStageSelectStartsAtTheCurrentRunAndStopsAtTheHighest) {
  runtime().addScene("Main", [] { spawn<functions>(); });
  ps.S_laststage = 47;
  ps.S_stageNumber = 25;
  enter();
  game.inspect("home");
  press("ステージ選択");
  EXPECT_TRUE(game.sees("max 46"));
  // Selection goes by runs of five stages: 25 lies in the run from 21 to 25, so it shows 21.
  // Adding 50 would give 71, which is cut to 46, one below S_laststage.
  EXPECT_TRUE(game.sees("STAGE  21"));
  press({"+50", "drop1"});
  EXPECT_TRUE(game.sees("STAGE  46"));
  EXPECT_TRUE(game.sees("素材【"));
  game.inspect("stage-select");
  press("現在");
  EXPECT_TRUE(game.sees("STAGE  21"));
  EXPECT_TRUE(game.sees("ドロップ情報"));

  const Vec2 slider = game.centreOf(game.the<Slider>());
  // Dragging far to the left brings the slider to stage 1, and +5 then makes the 6 that is
  // expected after the restart.
  game.drag(slider, slider - Vec2{400, 0});
  press({"+5", "ここから出撃"});
  EXPECT_TRUE(runtime().isSceneLoaded("Main"));
  game.restart();
  EXPECT_EQ(ps.S_stageNumber, 6);
}

TEST_F(MainCamp, ASortieTakesTheDerivedTankAndItsRidersIntoBattle) {
  Stock::setSkillEntry(secondSeatNode, 1);
  enter(MenuId::Tank);
  raiseSkill(0);
  press({"装備", "change0", "item2", "装備する", "仲間"});
  drag("cell0", "seat0");
  drag("cell1", "seat1");
  const std::array riders{listed(0), listed(1)};
  const float hitPoints = ps.P_maxhp;
  const int attack = ps.P_shotpower;
  // More than the base and the piece of equipment together, so skills or riders must have added
  // their share too.
  ASSERT_GT(hitPoints, 100 + items::param[2][10][items::HpSlot].value);
  // Set low on purpose: the sortie has to refill it to the full derived value.
  ps.P_nowhp = 1;

  press("出撃");
  ASSERT_TRUE(runtime().isSceneLoaded("Main"));
  EXPECT_EQ(ps.P_nowhp, hitPoints);
  EXPECT_EQ(Util::getShotpower(), attack);
  // One marker is expected for each occupied seat, in seat order, and one of its child sprites
  // must show that rider's face. The reference cast throws if a child is not a Sprite.
  const auto markers = scene().all<party_progress>();
  ASSERT_EQ(markers.size(), riders.size());
  for (std::size_t seat = 0; seat < riders.size(); ++seat)
    EXPECT_TRUE(std::ranges::any_of(markers[seat]->children(), [&](const Object* part) {
      const Picture* shown = dynamic_cast<const Sprite&>(*part).picture;
      return shown && shown->name == pictures::dollFace(riders[seat]);
    }));
  game.run(90);
  game.photograph("sortie");
}

TEST_F(MainCamp, TheStoryOpensTheOtherWaysOut) {
  for (const auto& [counter, button, scene] :
       {std::tuple{110, "工房へ移動", "WorkShop"}, {140, "チャレンジボス", "EnhanceL"}}) {
    // One step below the threshold the button must be absent, for example at 109 for the workshop
    // and present at 110. The camp is reopened for both values.
    ps.C_storycount = counter - 1;
    enter();
    EXPECT_FALSE(game.button(button));
    ps.C_storycount = counter;
    enter();
    press(button);
    EXPECT_TRUE(runtime().isSceneLoaded(scene));
  }
}

TEST_F(MainCamp, SettingsAndTheDebugConsoleOpenFromHome) {
  enter();
  press({"設定", "音楽"});
  EXPECT_EQ(game.audio->musicVolume, 0);
  closePanel();

  press({"debug", "trophy0"});
  EXPECT_EQ(ps.P_maxhp, 1100);
  press("-5000");
  EXPECT_TRUE(game.sees("最大到達ステージ：1"));
  // From stage 1, nineteen steps of 5000 reach 95001, and the twentieth must change nothing. These
  // presses skip the 60-frame rest of the fixture's own press().
  for (int step = 0; step < 20; ++step) game.press("+5000");
  EXPECT_EQ(ps.S_stageNumber, 95001);
  EXPECT_EQ(ps.P_skillPoint, 3000);
  game.inspect("debug");
  closePanel();
  press("ステージ選択");
  EXPECT_TRUE(game.sees("STAGE  95001"));
}

TEST_F(MainCamp, TheGuidedTutorialOpensOneMenuAfterAnother) {
  ps.C_storycount = 50;
  // Leaves the first seat free, so that seating a companion is still to be done when the guide
  // asks for it.
  ps.S_nowparty[0] = Party::emptySeat;
  enter();
  readSlides("tank");
  EXPECT_EQ(ps.C_storycount, 60);
  EXPECT_EQ(openWays(), "戦車");
  game.inspect("guide-skill");
  press({"skill0", "アップグレード"});
  EXPECT_TRUE(game.sees("仲間メニューに移動してください"));
  game.inspect("guide-onward");

  press("仲間");
  readSlides("companions");
  EXPECT_EQ(ps.C_storycount, 70);
  EXPECT_EQ(openWays(), "仲間戦車");
  EXPECT_TRUE(game.sees("ミルベを戦車に乗せてください"));
  drag("cell0", "seat0");

  press("装備");
  readSlides("equipment");
  EXPECT_EQ(ps.C_storycount, 80);
  EXPECT_EQ(openWays(), "装備仲間戦車");
  press({"change0", "item1", "装備する", "ホーム"});
  readSlides("home");
  EXPECT_EQ(ps.C_storycount, 90);
  EXPECT_EQ(openWays(), "出撃ホーム装備仲間戦車");
  EXPECT_TRUE(game.sees("出撃の準備ができました！"));
  game.inspect("guide-done");

  // These decks are opened directly, outside the guided order, and reading them must leave the
  // story counter at 90.
  for (const SlideSet set : {SlideSet::Workshop, SlideSet::Challenge, SlideSet::Spare}) {
    game.the<GuidedTutorial>().openSlides(set);
    game.run(40);
    readSlides("extra" + std::to_string(static_cast<int>(set)) + "-");
  }
  EXPECT_EQ(ps.C_storycount, 90);
}

TEST_F(MainCamp, NoWayLeadsOutWhileTheTutorialWaits) {
  ps.C_storycount = 60;
  enter(MenuId::Home);
  EXPECT_EQ(openWays(), "戦車");
  EXPECT_FALSE(canPress("ステージ選択"));
  ps.C_storycount = 90;
  enter(MenuId::Home);
  EXPECT_TRUE(canPress("ステージ選択"));
}

TEST_F(MainCamp, AFreshSaveGoesToTheStoryAndLaterPassesOverEveryTask) {
  Util::saveData(SaveOp::Reset);
  enter();
  EXPECT_TRUE(runtime().isSceneLoaded("Story"));

  ps.C_storycount = 50;
  enter();
  // No task is carried out between the decks, yet the next menu opens at once. Three decks here
  // and one after the loop take the counter from 50 to 90 in steps of 10.
  for (const char* menu : {"仲間", "装備", "ホーム"}) {
    readSlides("passed");
    game.inspect(std::string{"fresh-"} + std::to_string(ps.C_storycount));
    press(menu);
  }
  readSlides("passed");
  EXPECT_EQ(ps.C_storycount, 90);
  EXPECT_TRUE(canPress("出撃"));
}

TEST_F(MainCamp, ASaveOfTheChallengeCampOpensAndKeepsItsUpgrades) {
  Util::saveData(SaveOp::Reset);
  // Values far larger than the levels set in the other tests. Visiting each menu and sortieing may
  // read them but must not trim them in the save.
  const decltype(ps.S_tankLv) upgrades{99899, 4095, 1234, 511, 300, 999, 77, 10, 250, 12};
  ps.S_tankLv = upgrades;
  ps.S_charExp = {16383, 16383, 255};
  ps.S_stageNumber = ps.S_laststage = highestStageNumber;
  ps.C_storycount = 90;
  enter();
  for (const char* menu : {"装備", "仲間", "戦車", "ステータス", "ホーム", "ステージ選択"}) {
    press(menu);
    game.inspect(std::string{"challenge-"} + menu);
  }
  press("ここから出撃");
  EXPECT_LE(ps.S_stageNumber, highestStageNumber);
  game.restart();
  EXPECT_EQ(ps.S_tankLv, upgrades);
}

}  // namespace
}  // namespace pelka::camp
