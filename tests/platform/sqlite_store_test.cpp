/*
 * Puts the SQLite settings store through damage, locks, unwritable places and kills, and checks
 * what a later opening reads. Each call of open() opens the file anew, so a value reaches the next
 * store through the file. Helper objects bring trouble about for as long as they live, so the
 * order in which they and the stores are created and destroyed matters. Errors are counted from
 * the log, and a file set aside as damaged is looked for under the name that spare() builds.
 */
#include "platform/desktop/sqlite_store.h"

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/syscall.h>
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
    // Taken over whatever sqlite3_open returned, since it usually gives a handle even on failure,
    // and that handle has to be closed.
    database_.reset(opened);
  }
  void run(const char* sql) {
    EXPECT_EQ(sqlite3_exec(database_.get(), sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  }

 private:
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> database_{nullptr, sqlite3_close};
};

/// Keeps root from writing where nobody else may, on this thread, for as long as it lives.
class WithoutOverride {
 public:
  WithoutOverride() : before_(capabilities()) {
    auto lowered = before_;
    // Only the effective set is lowered. The permitted set keeps the bit, which is what lets the
    // destructor raise it again.
    lowered[0].effective &= ~(1U << CAP_DAC_OVERRIDE);
    set(lowered);
  }
  ~WithoutOverride() { set(before_); }
  WithoutOverride(const WithoutOverride&) = delete;
  WithoutOverride& operator=(const WithoutOverride&) = delete;

 private:
  using Sets = std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3>;
  static __user_cap_header_struct header() { return {_LINUX_CAPABILITY_VERSION_3, 0}; }
  static Sets capabilities() {
    auto asked = header();
    Sets sets{};
    syscall(SYS_capget, &asked, sets.data());
    return sets;
  }
  static void set(const Sets& sets) {
    auto asked = header();
    syscall(SYS_capset, &asked, sets.data());
  }

  Sets before_;
};

/// A disk that has no room for more than this many bytes in a file.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &before_);
    // The hard limit stays as it was, because an unprivileged process could not raise it again
    // afterwards.
    const rlimit lowered{bytes, before_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &lowered);
    // So that a write past the limit fails as it would on a full disk, instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, SIG_DFL);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit before_{};
};

class SqliteStoreTest : public testing::Test {
 protected:
  std::shared_ptr<platform::SettingsStore> open() { return platform::openSettingsStore(file); }
  // Numbers start at 1 and rise with each file set aside, as in settings.db.damaged-1.
  [[nodiscard]] std::string spare(int number) const { return fmt::format("{}.damaged-{}", file, number); }

  support::TempFolder folder;
  std::string file = folder / "settings.db";
  int errors = 0;
  platform::LogRedirect log{[this](platform::Severity severity, std::string_view) {
    if (severity == platform::Severity::Error) ++errors;
  }};
};

TEST_F(SqliteStoreTest, KeepsTextsExactlyAcrossRuns) {
  // The folder does not exist either, so the first opening has to make it.
  file = folder / "not yet made" / "settings.db";
  // Among them are an empty text, leading zeros that a conversion to a number would drop, a key
  // that would break SQL put together from strings, and bytes with a NUL and invalid UTF-8.
  const std::map<std::string, std::string> texts{
      {"empty", ""}, {"id", "00000123"}, {"'; --", "ペルカ"}, {"bytes", std::string("a\0\xFF", 3)}};
  for (const auto& [key, text] : texts) {
    // Written first so that the next line has to replace a row and not just insert one.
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
  struct Case {
    std::string bytes;
    bool hasLog = true;
  };
  // The last two come from a real store: its first half, and the whole of it with 100 bytes
  // overwritten from offset 4096. An empty file counts as damaged with or without a log.
  const std::vector<Case> damaged{{std::string(5000, '?')},
                                  {"?"},
                                  {""},
                                  {"", false},
                                  {sound.substr(0, sound.size() / 2)},
                                  {std::string(sound).replace(4096, 100, 100, '\xFF')}};
  for (std::size_t index = 0; index < damaged.size(); ++index) {
    std::ofstream(file) << damaged[index].bytes;
    if (damaged[index].hasLog) std::ofstream(file + "-wal") << "log " << index + 1;
    const auto store = open();
    EXPECT_FALSE(store->has("save"));
    EXPECT_TRUE(store->write("save", "new"));
  }
  ASSERT_EQ(errors, std::ssize(damaged));
  // Files are numbered in the order they were set aside, so number 1 belongs to entry 0.
  for (int number = 1; number <= errors; ++number) {
    const Case& kept = damaged[number - 1];
    EXPECT_TRUE(contentsOf(spare(number)) == kept.bytes) << number;
    EXPECT_EQ(fs::exists(spare(number) + "-wal"), kept.hasLog) << number;
    if (kept.hasLog) {
      EXPECT_EQ(contentsOf(spare(number) + "-wal"), fmt::format("log {}", number));
    }
  }
}

TEST_F(SqliteStoreTest, AWrittenSaveNeedsNoOtherFile) {
  const auto store = open();
  const std::string save(6212, 's');
  // With an earlier value in place, a save that still depended on a file beside the store would
  // show up as the older text or as none.
  ASSERT_TRUE(store->write("save", "older"));
  ASSERT_TRUE(store->write("save", save));

  // The files as a power cut would leave them while the game runs, with one beside the store lost or harmed.
  enum class Harm { Lost, Cut, Zeroed };
  for (const char* side : {"-wal", "-shm", "-journal"})
    for (const Harm harm : {Harm::Lost, Harm::Cut, Harm::Zeroed}) {
      const support::TempFolder copy;
      // The store is still open here, so the copy catches its files in the middle of a session.
      fs::copy(folder.path(), copy.path());
      const fs::path harmed = copy / ("settings.db" + std::string(side));
      const std::uintmax_t size = fs::exists(harmed) ? fs::file_size(harmed) : 0;
      if (harm == Harm::Lost) fs::remove(harmed);
      if (harm == Harm::Cut && size > 0) fs::resize_file(harmed, size / 2);
      // Where there was no such file, one of 32768 zero bytes is put there, and the store must
      // read past that too.
      if (harm == Harm::Zeroed) std::ofstream(harmed) << std::string(size > 0 ? size : 32768, '\0');
      EXPECT_TRUE(platform::openSettingsStore(copy / "settings.db")->read("save") == save)
          << side << " " << static_cast<int>(harm);
    }
  EXPECT_EQ(errors, 0);
}

TEST_F(SqliteStoreTest, AStoreWithAnEarlierFormOfLogIsTakenOver) {
  // What an earlier version left when it was stopped with a save still in its write-ahead log.
  {
    OtherProgram earlier(file);
    // With automatic checkpoints off, the inserted row stays in the log and is not moved to the
    // main file.
    earlier.run(
        "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
        "CREATE TABLE settings(key TEXT PRIMARY KEY, value TEXT);"
        "INSERT INTO settings VALUES('save', 'in the log')");
    // Copied while the connection is open, because SQLite moves the log into the main file and
    // deletes it when the last connection closes.
    for (const char* side : {"", "-wal", "-shm"})
      fs::copy_file(file + side, folder / (std::string("image") + side));
  }
  for (const char* side : {"", "-wal", "-shm"})
    fs::rename(folder / (std::string("image") + side), file + side);
  ASSERT_GT(fs::file_size(file + "-wal"), 0U);

  const auto store = open();
  EXPECT_EQ(store->read("save"), "in the log");
  EXPECT_TRUE(store->write("save", "in the store"));
  EXPECT_FALSE(fs::exists(file + "-wal"));
  EXPECT_EQ(errors, 0);
}

TEST_F(SqliteStoreTest, ALockedFileIsLeftAlone) {
  ASSERT_TRUE(open()->write("save", "precious"));
  std::optional<OtherProgram> other(file);
  // An exclusive lock shuts out readers as well, so the store cannot learn what the file holds.
  other->run("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE");
  const auto store = open();
  EXPECT_EQ(errors, 1);
  other.reset();

  // The store opened under the lock goes on refusing after the lock is gone. A new one reads the
  // old value, since the file was neither replaced nor set aside.
  EXPECT_FALSE(store->has("save"));
  EXPECT_FALSE(store->write("save", "fresh"));
  EXPECT_EQ(open()->read("save"), "precious");
  EXPECT_FALSE(fs::exists(spare(1)));
}

TEST_F(SqliteStoreTest, AFailedWriteKeepsTheEarlierValueAndTheNextMaySucceed) {
  ASSERT_TRUE(open()->write("save", "first"));
  OtherProgram other(file);
  // Reserves writing but still lets others read, so the store opens and reads while its write is
  // refused.
  other.run("BEGIN IMMEDIATE");
  const auto store = open();
  EXPECT_FALSE(store->write("save", "second"));
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(store->read("save"), "first");

  // Once the lock is gone the same store object writes again: a failed write, unlike a failed
  // read, does not bar later ones.
  other.run("ROLLBACK");
  EXPECT_TRUE(store->write("save", "third"));
}

TEST_F(SqliteStoreTest, WhatCouldNotBeReadIsNotOverwritten) {
  const auto store = open();
  ASSERT_TRUE(store->write("save", "precious"));
  OtherProgram other(file);
  // The lookup now fails with an error, which must not be taken for a key that was never stored.
  other.run("ALTER TABLE settings RENAME TO hidden");
  EXPECT_FALSE(store->has("save"));
  EXPECT_EQ(errors, 1);
  other.run("ALTER TABLE hidden RENAME TO settings");

  // The table is back, but this store still refuses the key it could not read; otherwise it would
  // replace a value it had never seen.
  EXPECT_FALSE(store->write("save", "fresh"));
  EXPECT_EQ(open()->read("save"), "precious");
}

TEST_F(SqliteStoreTest, WhereNothingCanBeWrittenTheSaveIsReadAndLeftAsItWas) {
  ASSERT_TRUE(open()->write("save", std::string(6212, 's')));
  const std::string bytes = contentsOf(file);
  constexpr auto writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  std::optional<FileSizeLimit> limit;
  // Each entry pairs what starts a trouble with what ends it.
  const std::map<std::string, std::pair<std::function<void()>, std::function<void()>>> troubles{
      {"a read-only file",
       {[&] { fs::permissions(file, writable, fs::perm_options::remove); },
        [&] { fs::permissions(file, writable, fs::perm_options::add); }}},
      {"a read-only folder",
       {[&] { fs::permissions(folder.path(), writable, fs::perm_options::remove); },
        [&] { fs::permissions(folder.path(), writable, fs::perm_options::add); }}},
      {"a full disk", {[&] { limit.emplace(1024); }, [&] { limit.reset(); }}}};

  for (const auto& [trouble, ends] : troubles) {
    SCOPED_TRACE(trouble);
    errors = 0;
    ends.first();
    {
      // Created before the store and so destroyed after it, which keeps opening, writing and
      // closing all without the override.
      const WithoutOverride asAPlayer;
      const auto store = open();
      EXPECT_EQ(store->read("save"), std::string(6212, 's'));
      EXPECT_FALSE(store->write("save", "fresh"));
      EXPECT_FALSE(store->write("other", "fresh"));
    }
    // Runs after the block, so the store has also been closed while the trouble lasted.
    ends.second();
    EXPECT_EQ(errors, 2);
    EXPECT_TRUE(contentsOf(file) == bytes);
    EXPECT_FALSE(fs::exists(file + "-journal"));
  }
  EXPECT_FALSE(fs::exists(spare(1)));
}

TEST_F(SqliteStoreTest, TheGameGoesOnWhereNoStoreCanBe) {
  // The first path lies beneath something that is not a folder, the second has no folder part at
  // all.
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
      // A number is printed only after its write has succeeded. Counting goes on from the number
      // last found in the store, so later saves have higher numbers.
      for (int number = stored + 1; store->write("save", saveNumbered(number)); ++number)
        dprintf(STDOUT_FILENO, "%d\n", number);
    });
    // Every other round does not wait for a first save, so as to strike while the store is made or opened.
    int acknowledged = round % 2 == 0 ? stored : std::stoi(game.readLine());
    std::this_thread::sleep_for(std::chrono::microseconds{random() % 20000});
    ASSERT_EQ(game.stop(SIGKILL), 128 + SIGKILL);
    // Lines still in the pipe after the kill count too, and the last of them is the highest number
    // confirmed.
    for (std::string line; !(line = game.readLine()).empty();) acknowledged = std::stoi(line);

    // If the kill came before any save was made there is no value, and number 0 stands for that.
    const std::string text = open()->read("save").value_or(saveNumbered(0));
    stored = std::stoi(text);
    ASSERT_TRUE(text == saveNumbered(stored));
    // The kill can fall between a write and its printed line: with 7 printed, finding 8 is right
    // as well, but finding 6 would mean that a confirmed save was lost.
    ASSERT_TRUE(stored == acknowledged || stored == acknowledged + 1) << stored << " after " << acknowledged;
  }
  EXPECT_EQ(errors, 0);
  EXPECT_FALSE(fs::exists(spare(1)));
}

}  // namespace
