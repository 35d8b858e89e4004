#include "platform/desktop/sqlite_store.h"

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "platform/log.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

std::string contentsOf(const fs::path& file) {
  std::ostringstream text;
  text << std::ifstream(file).rdbuf();
  return text.str();
}

/// The store's file as another program has it open.
class OtherProgram {
 public:
  explicit OtherProgram(const fs::path& file) {
    sqlite3* opened = nullptr;
    sqlite3_open(file.c_str(), &opened);
    database_.reset(opened);
  }
  void run(const char* sql) {
    EXPECT_EQ(sqlite3_exec(database_.get(), sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  }

 private:
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> database_{nullptr, sqlite3_close};
};

class SqliteStoreTest : public testing::Test {
 protected:
  std::shared_ptr<platform::SettingsStore> open() { return platform::openSettingsStore(file); }
  [[nodiscard]] std::string spare(int number) const { return fmt::format("{}.damaged-{}", file, number); }

  support::TempFolder folder;
  std::string file = folder / "settings.db";
  int errors = 0;
  platform::LogRedirect log{[this](platform::Severity severity, std::string_view) {
    if (severity == platform::Severity::Error) ++errors;
  }};
};

TEST_F(SqliteStoreTest, KeepsTextsExactlyAcrossRuns) {
  file = folder / "not yet made" / "settings.db";
  const std::map<std::string, std::string> texts{
      {"empty", ""}, {"id", "00000123"}, {"'; --", "ペルカ"}, {"bytes", std::string("a\0\xFF", 3)}};
  for (const auto& [key, text] : texts) {
    EXPECT_TRUE(open()->write(key, "earlier"));
    EXPECT_TRUE(open()->write(key, text));
  }
  const auto store = open();
  for (const auto& [key, text] : texts) EXPECT_EQ(store->read(key), text);
  EXPECT_FALSE(store->has("other"));
  EXPECT_EQ(errors, 0);
}

TEST_F(SqliteStoreTest, EveryDamagedFileIsKeptWithItsLogUnderANameOfItsOwn) {
  ASSERT_TRUE(open()->write("save", std::string(20000, 's')));
  const std::string sound = contentsOf(file);
  const std::vector<std::string> damaged{std::string(5000, '?'), "?", "", sound.substr(0, sound.size() / 2),
                                         std::string(sound).replace(4096, 100, 100, '\xFF')};
  int count = 0;
  for (const std::string& bytes : damaged) {
    std::ofstream(file) << bytes;
    std::ofstream(file + "-wal") << "log " << ++count;
    const auto store = open();
    EXPECT_FALSE(store->has("save"));
    EXPECT_TRUE(store->write("save", "new"));
  }
  EXPECT_EQ(errors, count);
  for (int number = 1; number <= count; ++number) {
    EXPECT_TRUE(contentsOf(spare(number)) == damaged[number - 1]) << number;
    EXPECT_EQ(contentsOf(spare(number) + "-wal"), fmt::format("log {}", number));
  }
}

TEST_F(SqliteStoreTest, ALockedFileIsLeftAlone) {
  ASSERT_TRUE(open()->write("save", "precious"));
  std::optional<OtherProgram> other(file);
  other->run("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE");
  const auto store = open();
  EXPECT_EQ(errors, 1);
  other.reset();

  EXPECT_FALSE(store->has("save"));
  EXPECT_FALSE(store->write("save", "fresh"));
  EXPECT_EQ(open()->read("save"), "precious");
  EXPECT_FALSE(fs::exists(spare(1)));
}

TEST_F(SqliteStoreTest, AFailedWriteKeepsTheEarlierValueAndTheNextMaySucceed) {
  ASSERT_TRUE(open()->write("save", "first"));
  OtherProgram other(file);
  other.run("BEGIN IMMEDIATE");
  const auto store = open();
  EXPECT_FALSE(store->write("save", "second"));
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(store->read("save"), "first");

  other.run("ROLLBACK");
  EXPECT_TRUE(store->write("save", "third"));
}

TEST_F(SqliteStoreTest, WhatCouldNotBeReadIsNotOverwritten) {
  const auto store = open();
  ASSERT_TRUE(store->write("save", "precious"));
  OtherProgram other(file);
  other.run("ALTER TABLE settings RENAME TO hidden");
  EXPECT_FALSE(store->has("save"));
  EXPECT_EQ(errors, 1);
  other.run("ALTER TABLE hidden RENAME TO settings");

  EXPECT_FALSE(store->write("save", "fresh"));
  EXPECT_EQ(open()->read("save"), "precious");
}

TEST_F(SqliteStoreTest, TheGameGoesOnWhereNoStoreCanBe) {
  for (const char* nowhere : {"/dev/null/settings.db", "settings.db"}) {
    file = nowhere;
    EXPECT_FALSE(open()->write("save", "text")) << nowhere;
  }
  EXPECT_EQ(errors, 2);
}

TEST_F(SqliteStoreTest, KilledWhileSavingItKeepsAWholeSave) {
  // Several pages long, with its number in every one of them.
  const auto saveNumbered = [](int number) {
    std::string text;
    while (text.size() < 12000) text += fmt::format("{} ", number);
    return text;
  };
  std::mt19937 random(1);
  int stored = 0;
  for (int round = 0; round < 40; ++round) {
    support::ChildProcess game([&] {
      const auto store = open();
      for (int number = stored + 1; store->write("save", saveNumbered(number)); ++number)
        dprintf(STDOUT_FILENO, "%d\n", number);
    });
    // Every other round does not wait for a first save, so as to strike while the store is made or opened.
    int acknowledged = round % 2 == 0 ? stored : std::stoi(game.readLine());
    std::this_thread::sleep_for(std::chrono::microseconds{random() % 20000});
    ASSERT_EQ(game.stop(SIGKILL), 128 + SIGKILL);
    for (std::string line; !(line = game.readLine()).empty();) acknowledged = std::stoi(line);

    const std::string text = open()->read("save").value_or(saveNumbered(0));
    stored = std::stoi(text);
    ASSERT_TRUE(text == saveNumbered(stored));
    ASSERT_TRUE(stored == acknowledged || stored == acknowledged + 1) << stored << " after " << acknowledged;
  }
  EXPECT_EQ(errors, 0);
  EXPECT_FALSE(fs::exists(spare(1)));
}

}  // namespace
