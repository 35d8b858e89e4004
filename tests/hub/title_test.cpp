#include "hub/title/debug_choosers.h"
#include "hub/title/player_name.h"
#include "hub/title/title_mgr.h"
#include "support/game_driver.h"

namespace pelka {
namespace {

TEST(PlayerName, CharactersCountBeforeTheLengthInUtf16Units) {
  using enum NameVerdict;
  const std::pair<std::string, NameVerdict> cases[] = {
      {"", Empty},
      {"abcdefgh", Accepted},
      {"abcdefghi", TooLong},
      {"ＡＢＣＤＥＦＧＨ", Accepted},
      {"𠮷𠮷𠮷𠮷", Accepted},
      {"𠮷𠮷𠮷𠮷a", TooLong},
      {"ぺるかー、。！", Accepted},  // These share bytes with the ideographic space.
      {"a.b#%@\\!", Accepted},
      {"あ　い", RejectedCharacter},
      {"much_too_long", RejectedCharacter}};
  for (const auto& [name, verdict] : cases) EXPECT_EQ(judgeName(name), verdict) << name;
  for (const char c : std::string_view{" \"'-&+/|:;<>=*?_,"})
    EXPECT_EQ(judgeName(std::string("a") + c), RejectedCharacter) << c;
}

struct Title : testing::Test {
  GameDriver game;

  void start() {
    game.restart();
    ps = {};  // The title has to load the save by itself.
    runtime().addScene("EnhanceL", [] { spawn<functions>(); });
    game.open("Title");
    game.run(45);
  }
  void storeVeteran(std::string id = "veteran1") {
    Util::saveData(SaveOp::Reset);
    ps.S_uuid = std::move(id);
    ps.S_uname = "ぺるか";
    ps.C_storycount = 20;
    ps.L_score = 500;
    Util::saveData(SaveOp::Save);
  }
  void pressEnter() {
    runtime().input().post(Typing{Typing::Kind::Enter});
    game.run(1);
  }
};

TEST_F(Title, ANewPlayerReadsTheNoticeGivesANameAndReachesTheCamp) {
  start();
  EXPECT_FLOAT_EQ(ps.D_moveSpeed, 1.8f);
  EXPECT_EQ(ps.tankX, -3);
  EXPECT_EQ(game.audio->music, "");
  EXPECT_FALSE(game.button("スタート"));
  game.inspect("title_notice");
  game.press("とじる");
  game.inspect("title");

  game.press("スタート");
  game.run(20);
  game.inspect("title_name_empty");
  EXPECT_FALSE(game.button("決定")->interactable);
  game.type("ぺるか");
  game.press("決定");
  EXPECT_THAT(game.store->values["qZ_uuid"], testing::MatchesRegex("[0-9a-z]{8}"));
  EXPECT_EQ(game.store->values["qZ_uname"], "ぺるか");
  EXPECT_EQ(game.audio->timesPlayed(Sfx::Confirm), 1);
  EXPECT_FALSE(game.runUntilScene("EnhanceL", 30));
  EXPECT_TRUE(game.runUntilScene("EnhanceL", 10));
}

TEST_F(Title, ABadNameIsExplainedAndCannotBeSubmitted) {
  storeVeteran("short");
  start();
  game.press("スタート");
  for (const auto& [typed, complaint] :
       {std::pair{"あいうえおかきくけ", "文字数オーバーです"}, {"<b>", "使用できない文字があります"}}) {
    game.type(typed);
    game.press("決定");
    pressEnter();
    EXPECT_TRUE(game.sees(complaint));
    EXPECT_EQ(ps.S_uuid, "short");
  }
  game.inspect("title_name_rejected");
  game.press("ui/icon_close");
  game.press("スタート");

  game.the<TextField>().setText("abcdefgh");
  pressEnter();
  EXPECT_FALSE(game.sees("使用できない"));
  const std::string id = ps.S_uuid;
  game.now += std::chrono::seconds{1};
  pressEnter();
  EXPECT_TRUE(game.runUntilScene("EnhanceL"));
  EXPECT_EQ(game.store->values["qZ_uuid"], id);
  EXPECT_EQ(game.store->values["qZ_uname"], "abcdefgh");
}

TEST_F(Title, IdsFollowTheClockAndUseTheWholeAlphabet) {
  const std::string id = TitleMgr::GeneratePassword(8);
  EXPECT_EQ(TitleMgr::GeneratePassword(8), id);
  game.now += std::chrono::microseconds{1};
  EXPECT_NE(TitleMgr::GeneratePassword(8), id);
  const std::string many = TitleMgr::GeneratePassword(2000);
  EXPECT_EQ(std::set(many.begin(), many.end()).size(), 36u);
}

TEST_F(Title, AKnownPlayerGoesStraightOnAndLeavingDoesNotSave) {
  storeVeteran();
  start();
  const auto stored = game.store->values;
  game.press("設定");
  game.press("音楽");
  game.run(20);
  game.inspect("title_settings");
  game.press("ui/icon_close");
  game.press("スタート");
  EXPECT_TRUE(game.runUntilScene("EnhanceL"));
  EXPECT_EQ(ps.L_score, 500);
  EXPECT_TRUE(VolumeCode::music().isOff());
  EXPECT_EQ(game.store->values, stored);
}

TEST_F(Title, TheSavedVolumeHoldsFromTheStart) {
  VolumeCode::music().stepUp();
  VolumeCode::music().stepUp();
  Util::saveData(SaveOp::Save);
  start();
  EXPECT_FLOAT_EQ(game.audio->musicVolume, 0.2f);
}

TEST_F(Title, TheResetAsksFirstAndKeepsThePlayer) {
  storeVeteran();
  start();
  const auto stored = game.store->values;
  game.press("データ削除");
  game.run(20);
  game.inspect("title_reset");
  game.press("やめる");
  EXPECT_EQ(game.store->values, stored);

  game.press("データ削除");
  game.press("削除する");
  EXPECT_TRUE(game.runUntilScene("EnhanceL"));
  start();
  EXPECT_EQ(ps.L_score, 0);
  EXPECT_EQ(ps.S_uuid, "veteran1");
  EXPECT_EQ(ps.S_uname, "ぺるか");
  EXPECT_TRUE(game.button("とじる"));
}

TEST_F(Title, TheDebugChoosersStopAtTheirEnds) {
  storeVeteran();
  start();
  game.press("ui/icon_wrench");
  for (int i = 0; i < 11; ++i) {
    game.press("level+");
    game.press("difficulty+");
    game.press("ui/icon_swap");
  }
  game.inspect("title_debug");
  for (const char* readOut : {"ペルカレベル：10", "10100\n300\n250\n300\n12\n2.5\n0.12\n0.3\n",
                              "難易度：Phantasm", "自機ショット：拡散"})
    EXPECT_TRUE(game.sees(readOut)) << readOut;
  EXPECT_EQ(ps.S_stageNumber, 50001);
  EXPECT_EQ(ps.P_shottype, 2);

  game.press("difficulty-");
  EXPECT_EQ(ps.S_stageNumber, 10001);
  game.the<DebugChoosers>().changelv(-15);
  EXPECT_EQ(ps.P_nowhp, 110);
}

}  // namespace
}  // namespace pelka
