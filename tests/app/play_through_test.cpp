/*
 * Plays the whole game through its buttons alone: a new player gives a name, fights, shops after
 * each lost battle, beats the boss and finds the progress again after a restart. The fixture's
 * helpers follow the scenes, so their order matters: `setOut` and the shopping start from the hub,
 * and `winsBattle` waits for the battle and leaves its result on the screen. They share the one
 * driver and the global `ps`.
 */
#include "core/startup.h"
#include "core/tables/companions.h"
#include "core/tables/enemy.h"
#include "support/game_driver.h"
#include "support/scripted_player.h"

namespace pelka {
namespace {

/// A new player, with nothing but fingers.
struct PlayThrough : testing::TestWithParam<int> {
  GameDriver game{{.seed = static_cast<std::uint64_t>(GetParam())}};
  std::set<std::string_view> captionsSeen;

  void setOut() {
    game.press("tabStages");
    game.press("area0");
    game.press("start");
  }

  // Waits up to 21600 frames, six minutes at 60 a second, for either outcome, then 600 more so
  // that the result's buttons are there to press.
  bool winsBattle() {
    EXPECT_TRUE(game.runUntilScene("Main"));
    const auto isOver = [this] {
      // Captions are collected during a clear only, and over all the tries. The set holds views,
      // so the table's text must outlive it.
      for (const std::string_view caption : companions::spellCardName[BossId::gusara])
        if (ps.bossShotDelete > 0 && game.sees(caption)) captionsSeen.insert(caption);
      return ps.S_attr == BattleState::Won || ps.S_attr == BattleState::Clashed;
    };
    EXPECT_TRUE(playBattleUntil(isOver, 60 * 60 * 6));
    game.run(600);
    return ps.S_attr == BattleState::Won;
  }

  void returnAndShop() {
    game.press("キャンプへ");
    EXPECT_TRUE(game.runUntilScene("EnhanceL"));
    game.run(60);
    game.press("tabUpgrades");
    game.run(30);
    // Goes over the upgrades until a whole pass buys nothing, since one purchase may leave enough
    // for another.
    for (bool bought = true; std::exchange(bought, false);) {
      for (const char* upgrade : {"buy7", "buy0", "buy1", "buy2"}) {
        if (!game.button(upgrade)->interactable) continue;
        game.press(upgrade);
        bought = true;
      }
    }
  }
};

TEST_P(PlayThrough, FromAnEmptyStoreToABeatenBossAndBack) {
  Initialize::RuntimeInitializeApplication();
  game.press("とじる");
  game.press("スタート");
  game.type("ぺるか");
  game.press("決定");
  ASSERT_TRUE(game.runUntilScene("EnhanceL"));
  setOut();
  ASSERT_TRUE(game.runUntilScene("Story"));
  for (int slide = 0; slide < 5; ++slide) game.press("ui/icon_right");
  game.press("スタート");

  int tries = 1;
  for (; !winsBattle(); ++tries) {
    // Two lost battles are allowed: a third one arrives here with `tries` at 3 and fails.
    ASSERT_LT(tries, 3);
    returnAndShop();
    setOut();
  }
  std::cout << "won on try " << tries << " with " << ps.P_nowhp << " hit points left\n";
  EXPECT_EQ(captionsSeen.size(), 3u);
  game.press("手に入れたもの");
  game.run(5);
  EXPECT_TRUE(game.button("item" + std::to_string(ps.C_getItemList.at(0).first)));
  game.press("ui/icon_close");

  const int attackBefore = ps.P_shotpower;
  returnAndShop();
  // Taken after the shopping, so that the comparison below covers what was bought as well as what
  // was won.
  const auto progress = std::tuple{ps.S_uuid, ps.S_tankLv, ps.L_score, ps.P_shotpower};
  EXPECT_GT(ps.P_shotpower, attackBefore);

  game.restart();
  Initialize::RuntimeInitializeApplication();
  game.press("スタート");
  ASSERT_TRUE(game.runUntilScene("EnhanceL"));
  game.run(90);
  EXPECT_TRUE(game.sees("CLEAR"));
  EXPECT_EQ(ps.S_uname, "ぺるか");
  EXPECT_EQ(progress, (std::tuple{ps.S_uuid, ps.S_tankLv, ps.L_score, ps.P_shotpower}));
}

INSTANTIATE_TEST_SUITE_P(Seed, PlayThrough, testing::Values(1, 2, 3), testing::PrintToStringParamName());

}  // namespace
}  // namespace pelka
