/*
 * Checks how the save is encoded, laid out in words, loaded, and protected against damage and
 * failed writes. The tests put text or words straight into a store in memory, load them into the
 * global `ps`, save again and compare the words found in the store. A restart is imitated by
 * clearing `ps` and loading, so that nothing in memory can hide a value that was not written. The
 * clock is a plain number that the tests can move.
 */
#include <gtest/gtest.h>

#include <climits>
#include <numeric>
#include <set>

#include "core/ps.h"
#include "core/save_text.h"
#include "core/util.h"
#include "platform/log.h"
#include "platform/services.h"

namespace pelka {
namespace {

constexpr const char* saveKey = "qZ_systemdata100";
// Copies of damaged saves are numbered from 1.
constexpr const char* firstSpare = "qZ_systemdata100_damaged1";

// A key listed in `failing` refuses the write and keeps its earlier value, while other keys work
// as usual.
struct FallibleStore : MemoryStore {
  bool write(const std::string& key, const std::string& value) override {
    return !failing.contains(key) && MemoryStore::write(key, value);
  }
  std::set<std::string> failing;
};

class SaveTest : public testing::Test {
 protected:
  SaveTest() { ps = {}; }

  static void restart() {
    ps = {};
    Util::saveData(SaveOp::Load);
  }
  // Writes past saveData, which makes it possible to load words that the game itself would not
  // save.
  void startFrom(const std::vector<int>& words) {
    store->values[saveKey] = encodeWords(words);
    restart();
  }
  // Text that cannot be decoded gives an empty vector, so a comparison fails instead of throwing;
  // a missing key does throw.
  std::vector<int> storedWords() {
    return decodeWords(store->values.at(saveKey)).value_or(std::vector<int>{});
  }

  // This and the next two members must stay above `scope` and `log`, which use them. Members are
  // destroyed in reverse order, so those two go first.
  std::int64_t now = 1'700'000'000;
  int errors = 0;
  std::shared_ptr<FallibleStore> store = std::make_shared<FallibleStore>();
  ServiceScope scope{{.store = store, .clock = [this] { return LocalTime{std::chrono::seconds{now}}; }}};
  LogRedirect log{
      [this](Severity severity, std::string_view) { errors += severity == Severity::Error ? 1 : 0; }};
};

TEST(SaveText, IsPaddedBase64OfATypeByteAndLittleEndianWords) {
  // One type byte of 1 comes first, then four bytes per word with the lowest first: 100 is 01 64
  // 00 00 00, or "AWQAAAA=".
  const std::vector<std::pair<std::vector<int>, std::string>> cases{
      {{}, "AQ=="}, {{100}, "AWQAAAA="}, {{-2, 0x04030201}, "Af7///8BAgME"}};
  for (const auto& [words, text] : cases) {
    EXPECT_EQ(encodeWords(words), text);
    EXPECT_EQ(decodeWords(text), words);
  }
}

TEST_F(SaveTest, FirstRunStoresTheResetValues) {
  restart();
  std::vector<int> expected(1164);
  // The words set here are the version, twelve switches that are all on, both stage numbers, the
  // time of the last login and the story count. The rest are zero.
  expected[0] = 100;
  expected[1] = 0xfff;
  expected[2] = expected[3] = 1;
  expected[409] = static_cast<int>(now);
  expected[1163] = 10;
  EXPECT_EQ(storedWords(), expected);
  EXPECT_EQ(store->values.size(), 3U);
  EXPECT_EQ(ps.P_loginBonus, 0);
  // A missing save is a first run and not a damaged one, so no error is logged.
  EXPECT_EQ(errors, 0);
}

TEST_F(SaveTest, EveryFieldHasItsWords) {
  // Each word holds its own index, so a field that reads the wrong place shows which place it was.
  // The six words beyond 1164 must be accepted and are gone after the next save.
  std::vector<int> words(1170);
  std::iota(words.begin(), words.end(), 0);
  words[1] = ~2;
  words[939] = static_cast<int>(0xc8010203);
  store->values[saveKey] = encodeWords(words);
  ps.S_nowequip = {3, 4};
  Util::saveData(SaveOp::Load);

  EXPECT_TRUE(ps.C_config[0] && !ps.C_config[1] && ps.C_config[11]);
  EXPECT_EQ((std::array{ps.S_stageNumber, ps.S_laststage, ps.S_getDoll, ps.S_nowparty[0], ps.S_charRare[0],
                        ps.S_charExp[0], ps.S_tankLv[0], ps.S_equipitem[0], ps.S_materialitem[0],
                        ps.S_trophy[0], ps.C_storycount}),
            (std::array{2, 3, 4, 5, 9, 265, 393, 411, 427, 971, 1163}));
  // Four joins share a word, with the first in the highest byte: 0xc8 is 200 and the last byte is
  // 3.
  EXPECT_EQ(ps.S_charJoin[0], 200);
  EXPECT_EQ(ps.S_charJoin[3], 3);
  // The login time and the low half of the points are each spread over two words that are joined
  // by OR. Saving puts the result into the first and zero into the second, as the loop further
  // down expects.
  EXPECT_EQ(ps.P_lastLogin, 409 | 410);
  EXPECT_EQ(ps.L_score, (std::int64_t{1035} << 32) + (427 | 428));
  EXPECT_EQ(ps.S_nowequip, (std::array{0, 0}));

  Util::saveData(SaveOp::Save);
  words.resize(1164);
  words[0] = 100;
  // Only the twelve switches are written back, so the higher bits set by ~2 are lost.
  words[1] &= 0xfff;
  for (const int pair : {409, 427}) words[pair] |= std::exchange(words[pair + 1], 0);
  std::fill(words.begin() + 1036, words.begin() + 1163, 0);
  EXPECT_EQ(storedWords(), words);
}

TEST_F(SaveTest, PointsSurviveBeyondThirtyTwoBits) {
  struct Case {
    std::int64_t points;
    int low, high;
  };
  for (const auto [points, low, high] :
       {Case{3'000'000'000, -1'294'967'296, 0}, Case{(1LL << 32) + 5, 5, 1}, Case{INT64_MAX, -1, INT_MAX}}) {
    ps.L_score = points;
    Util::saveData(SaveOp::Save);
    EXPECT_EQ(storedWords().at(427), low);
    EXPECT_EQ(storedWords().at(1035), high);
    restart();
    EXPECT_EQ(ps.L_score, points);
  }
}

TEST_F(SaveTest, ResetKeepsOnlyIdAndName) {
  restart();
  // The clock stands still, so a later reset has to give the same words, login time included.
  const auto fresh = storedWords();
  store->values["qZ_uuid"] = "abcd1234";
  store->values["qZ_uname"] = "ペルカ";
  startFrom(std::vector(1164, 7));
  Util::saveData(SaveOp::Reset);
  EXPECT_EQ(storedWords(), fresh);
  restart();
  EXPECT_EQ(ps.S_uuid, "abcd1234");
  EXPECT_EQ(ps.S_uname, "ペルカ");
}

TEST_F(SaveTest, EachDamagedSaveIsKeptAndNoneIsHalfLoaded) {
  // The save has 1 + 1164 × 4 = 4657 bytes, one more than a multiple of three. The last group of
  // four characters thus holds a single byte, and dropping it leaves valid Base64 with an
  // incomplete word.
  const std::string whole = encodeWords(std::vector(1164, 7));
  const std::vector<std::string> damaged{
      encodeWords(std::vector(1163, 7)),              // a word short
      "",                                             // no type byte
      whole.substr(0, 99) + "!" + whole.substr(100),  // not Base64
      whole.substr(0, whole.size() - 1),              // cut within a group of four
      whole.substr(0, whole.size() - 4),              // cut within a word
      "Ag" + whole.substr(2),                         // another type of array
  };
  store->values["qZ_uuid"] = "abcd1234";
  for (const std::string& text : damaged) {
    store->values[saveKey] = text;
    errors = 0;
    restart();
    EXPECT_EQ(errors, 1);
    // The load falls back to the reset values as a whole: a stage number of 7 would mean that part
    // of the damaged save got through. The id has a key of its own and survives.
    EXPECT_EQ(ps.S_stageNumber, 1);
    EXPECT_EQ(ps.S_uuid, "abcd1234");
    EXPECT_EQ(storedWords().size(), 1164U);
  }
  // Six damaged saves in a row give six copies, in order and without one replacing another.
  for (std::size_t i = 0; i < damaged.size(); ++i)
    EXPECT_EQ(store->values.at("qZ_systemdata100_damaged" + std::to_string(i + 1)), damaged[i]);
}

TEST_F(SaveTest, ADamagedSaveStaysInPlaceUntilItsCopyIsWritten) {
  store->values[saveKey] = "torn";
  // The copy cannot be written, so the save under the main key is the last one left and must not
  // be replaced, not even by a later save.
  store->failing = {firstSpare};
  restart();
  ps.L_score = 9;
  Util::saveData(SaveOp::Save);
  EXPECT_EQ(store->values.at(saveKey), "torn");

  // Now the copy succeeds and the main write fails. The third attempt has to remember that the
  // copy exists, which leaves four keys: the save, the id, the name and one copy.
  store->failing = {saveKey};
  Util::saveData(SaveOp::Save);
  store->failing = {};
  Util::saveData(SaveOp::Save);
  EXPECT_EQ(store->values.at(firstSpare), "torn");
  EXPECT_EQ(store->values.size(), 4U) << "one copy is enough";
  EXPECT_EQ(storedWords().at(427), 9);
}

TEST_F(SaveTest, AForeignVersionWordDoesNotDivertLaterSaves) {
  // The version word is 7 here instead of 100. The save is loaded all the same, and later saves go
  // to the usual key.
  startFrom(std::vector(1164, 7));
  ps.S_laststage = 42;
  Util::saveData(SaveOp::Save);
  restart();
  EXPECT_EQ(ps.S_laststage, 42);
}

TEST_F(SaveTest, AFailedWriteIsLoggedAndLeavesTheEarlierSave) {
  restart();
  ps.S_laststage = 42;
  store->failing = {saveKey};
  Util::saveData(SaveOp::Save);
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(ps.S_laststage, 42);
  // Memory still has 42, but the store kept the words of the first run, so loading brings back
  // stage 1.
  restart();
  EXPECT_EQ(ps.S_laststage, 1);
}

TEST_F(SaveTest, AbsurdWordsLoadIntoRange) {
  // Two negative extremes, a small number that is too high for a party member, and the largest
  // int, each put into all words at once.
  for (const int word : {INT_MIN, -1, 101, INT_MAX}) {
    startFrom(std::vector(1164, word));
    for (const int stage : {ps.S_stageNumber, ps.S_laststage})
      EXPECT_TRUE(stage >= 1 && stage <= highestStageNumber);
    EXPECT_EQ(ps.S_nowparty, (std::array{0, 0, 0, 0}));
    EXPECT_GE(ps.L_score, 0);
    EXPECT_GE(ps.P_lastLogin, 0);
    EXPECT_EQ(ps.S_tankLv[0], word) << "words that are read in two ways stay as stored";
  }
}

TEST_F(SaveTest, TheLoginBonusNeedsMoreThanTwoHoursAway) {
  const std::int64_t last = now;
  // Exactly 7200 seconds earn nothing, while 7201 count in full and not just from the limit on.
  // Three days are cut to one. A clock that was set back gives no bonus and leaves the stored time
  // alone, so that setting it forward again gains nothing.
  for (const auto& [away, bonus] : {std::pair{7200, 0}, {7201, 7201}, {3 * 86400, 86400}, {-9000, 0}}) {
    ps.P_lastLogin = last;
    ps.P_loginBonus = 0;
    now = last + away;
    Util::lastaccess();
    EXPECT_EQ(ps.P_loginBonus, bonus) << away;
    EXPECT_EQ(ps.P_lastLogin, std::max(now, last)) << away;
  }
}

}  // namespace
}  // namespace pelka
