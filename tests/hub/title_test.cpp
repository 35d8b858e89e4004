/*
 * Tests player names and the title scene. A name is judged twice, by judgeName in the game and by
 * parseSubmission on the server, and both must agree on which characters they take; the length
 * limit is tested for the game alone. The scene tests work through the saved store: they write a
 * save, open the title with an empty ps and compare the store or ps afterwards. The driver's clock
 * matters too, since new ids are made from it.
 */
#include <fmt/core.h>

#include "hub/title/debug_choosers.h"
#include "hub/title/player_name.h"
#include "hub/title/title_mgr.h"
#include "platform/text/characters.h"
#include "platform/text/utf8.h"
#include "server/submission.h"
#include "support/game_driver.h"

namespace pelka {
namespace {

using namespace std::string_view_literals;

bool titleTakes(std::string_view name) { return judgeName(name) == NameVerdict::Accepted; }

// Encodes every byte, so that separators, zero bytes and broken UTF-8 reach the check as part of
// the name. Without the cast to unsigned char, bytes from 0x80 up could be formatted as negative
// numbers.
bool serverTakes(std::string_view name) {
  std::string form = "k0=abcd0189&k2=1&k1=";
  for (const char byte : name) form += fmt::format("%{:02x}", static_cast<unsigned char>(byte));
  return server::parseSubmission(form).has_value();
}

// 𠮷 takes two UTF-16 units, so four of them fill the limit of 8 and one more letter exceeds it.
// The last case is too long as well, but its underscore is reported first.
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

TEST(PlayerName, TheTitleAndTheServerRefuseWhatHidesOrReordersText) {
  // The sv suffix keeps the length of each literal; a plain C string would lose the zero byte at
  // the end of one of them.
  const std::pair<std::string_view, std::vector<std::string_view>> refused[] = {
      {"format", {"a\u202Eb"sv, "a\u200Db"sv, "👨\u200D👩\u200D👧"sv, "\uFEFF"sv, "a\u00ADb"sv}},
      {"separator", {"a\u2028b"sv, "a\u2029b"sv}},
      {"private use", {"a\uE000"sv, "\U000F0000"sv, "a\U0010FFFD"sv}},
      {"noncharacter", {"a\uFDD0"sv, "a\uFDEF"sv, "a\uFFFE"sv, "a\uFFFF"sv, "\U0001FFFE"sv, "a\U0010FFFF"sv}},
      {"three marks", {"a\u0301\u0302\u0303"sv, "1\uFE0F\u20E3\u20E3"sv}},
      {"nothing visible",
       {"\u0301"sv, "\uFE0F"sv, "\u00A0"sv, "\u2003\u00A0"sv, "\u3164"sv, "\uFFA0"sv, "\u115F\u1160"sv,
        "\u2800"sv, "\u2800\u2800\uFE0F"sv, "\u3164\u2800"sv, "\U00013441"sv, "\U0001D159\U0001D165"sv,
        "\U000E0100"sv}},
      {"control", {"a\x01"sv, "\x1F"sv, "a\0"sv, "a\x7F"sv, "a\u0085"sv, "a\u009F"sv}},
      {"not UTF-8", {"a\xFF"sv, "a\xC0\x80"sv, "\xED\xA0\x80"sv, "\xE3\x81"sv}}};
  for (const auto& [why, names] : refused)
    for (const std::string_view name : names) {
      EXPECT_FALSE(serverTakes(name)) << why << ' ' << testing::PrintToString(name);
      EXPECT_EQ(judgeName(name), NameVerdict::RejectedCharacter)
          << why << ' ' << testing::PrintToString(name);
    }
  // Near neighbours of the refused names: two marks on a letter pass where three do not, and a
  // blank character passes between letters though not alone.
  for (const char* name : {
           "ぺるか", "漢字", "Pelka", "0123", "🐟", "🇯🇵", "👍🏽", "\uFFFD", "a\u00A0b", "a\u2800b",
           "\u2801",
           "1\uFE0F\u20E3",                 // a keycap
           "か\u3099", "Vie\u0323\u0302t",  // decomposed kana and Vietnamese
           "\U0001FAE9",                    // an emoji that Unicode 15 did not have yet
       }) {
    EXPECT_TRUE(serverTakes(name)) << name;
    EXPECT_TRUE(titleTakes(name)) << name;
  }
}

// Both ends of every run, alone and after a letter, each side through its own entry point: a side that
// stopped asking the shared table, or asked it differently, shows here.
TEST(PlayerName, TheTitleAndTheServerJudgeEveryKindOfCharacterAsTheTableSays) {
  // Refused for their meaning in names and forms, whatever kind the table gives them.
  constexpr std::u32string_view rejected = U" \u3000\"'-&+/|:;<>=*?_,";
  const auto runs = characterRuns();
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const CharacterKind kind = runs[i].kind;
    // A run ends just before the next one begins, and the last one ends with the highest code
    // point.
    const char32_t last = i + 1 < runs.size() ? runs[i + 1].first - 1 : 0x10ffff;
    for (const char32_t c : {runs[i].first, last}) {
      const bool refused = kind == CharacterKind::Unsafe || rejected.find(c) != std::u32string_view::npos;
      const std::string alone = encodeUtf8(std::u32string(1, c));
      // Alone, a character has to be visible. After a letter it is enough that it is not refused,
      // so a combining mark fails the first check and passes the second.
      for (const auto& [name, taken] :
           {std::pair{alone, !refused && kind == CharacterKind::Visible}, std::pair{"a" + alone, !refused}}) {
        const std::string shown = fmt::format("{} U+{:04X}", name.size() > alone.size() ? "after a" : "alone",
                                              static_cast<std::uint32_t>(c));
        EXPECT_EQ(serverTakes(name), taken) << shown;
        EXPECT_EQ(titleTakes(name), taken) << shown;
      }
    }
  }
}

struct Title : testing::Test {
  GameDriver game;

  // Restarts, empties ps and opens the title with an empty camp behind it. What a test wants to
  // find afterwards must have been saved before.
  void start() {
    game.restart();
    ps = {};  // The title has to load the save by itself.
    runtime().addScene("EnhanceL", [] { spawn<functions>(); });
    game.open("Title");
    game.run(45);
  }
  // Resets first, so that nothing from earlier in the test ends up in the save.
  void storeVeteran(std::string id = "veteran1") {
    Util::saveData(SaveOp::Reset);
    ps.S_uuid = std::move(id);
    ps.S_uname = "ぺるか";
    ps.C_storycount = 20;
    ps.L_score = 500;
    Util::saveData(SaveOp::Save);
  }
  // The key is only queued by post(); the frame after it delivers it.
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
  // The camp must not appear within 30 frames of the confirmation, but has to within the next 10.
  EXPECT_FALSE(game.runUntilScene("EnhanceL", 30));
  EXPECT_TRUE(game.runUntilScene("EnhanceL", 10));
}

TEST_F(Title, ABadNameIsExplainedAndCannotBeSubmitted) {
  // An accepted name would bring a new id of eight characters, so an id that still reads "short"
  // proves the refusal.
  storeVeteran("short");
  start();
  game.press("スタート");
  for (const auto& [typed, complaint] :
       {std::pair{"あいうえおかきくけ", "文字数オーバーです"}, {"<b>", "使用できない文字があります"}}) {
    game.type(typed);
    // The button and the Enter key are separate ways to submit, and both must refuse.
    game.press("決定");
    pressEnter();
    EXPECT_TRUE(game.sees(complaint));
    EXPECT_EQ(ps.S_uuid, "short");
  }
  game.inspect("title_name_rejected");
  game.press("ui/icon_close");
  game.press("スタート");

  game.the<TextField>().setText("ab\u202Ecd");  // would turn the ranking's lines around
  pressEnter();
  EXPECT_TRUE(game.sees("使用できない文字があります"));
  EXPECT_EQ(ps.S_uuid, "short");

  game.the<TextField>().setText("abcdefgh");
  pressEnter();
  EXPECT_FALSE(game.sees("使用できない"));
  const std::string id = ps.S_uuid;
  // Ids depend on the clock, so if the second Enter submitted again, the id would change and the
  // check below would fail.
  game.now += std::chrono::seconds{1};
  pressEnter();
  EXPECT_TRUE(game.runUntilScene("EnhanceL"));
  EXPECT_EQ(game.store->values["qZ_uuid"], id);
  EXPECT_EQ(game.store->values["qZ_uname"], "abcdefgh");
}

TEST_F(Title, IdsFollowTheClockAndUseTheWholeAlphabet) {
  const std::string id = TitleMgr::GeneratePassword(8);
  // With the clock standing still the result repeats; one microsecond is enough to change it.
  EXPECT_EQ(TitleMgr::GeneratePassword(8), id);
  game.now += std::chrono::microseconds{1};
  EXPECT_NE(TitleMgr::GeneratePassword(8), id);
  const std::string many = TitleMgr::GeneratePassword(2000);
  // The alphabet is the 26 small letters and 10 digits; 2000 characters are plenty for each to
  // turn up.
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
  // The music is off in memory but the store is unchanged, so the title did not save on the way
  // out.
  EXPECT_EQ(game.store->values, stored);
}

TEST_F(Title, TheSavedVolumeHoldsFromTheStart) {
  VolumeCode::music().stepUp();
  VolumeCode::music().stepUp();
  Util::saveData(SaveOp::Save);
  start();
  // start() empties ps, so the volume of two steps can only come from the save.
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
  // Opening the dialog and cancelling must not touch the save.
  EXPECT_EQ(game.store->values, stored);

  game.press("データ削除");
  game.press("削除する");
  EXPECT_TRUE(game.runUntilScene("EnhanceL"));
  // Loads the save once more, which shows what the reset wrote: the score is gone, id and name
  // remain, and the notice appears again.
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
  // More presses than there are steps, so each chooser has to stop at its end.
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
  // The numbers are not evenly spaced: one step below 50001 is 10001.
  EXPECT_EQ(ps.S_stageNumber, 10001);
  // From level 10 this would lead to -5, so the level has to stop at its lower end.
  game.the<DebugChoosers>().changelv(-15);
  EXPECT_EQ(ps.P_nowhp, 110);
}

}  // namespace
}  // namespace pelka
