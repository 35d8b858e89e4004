#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "server/lock_wait.h"
#include "support/ranking_server.h"
#include "tests/server/raw_client.h"

namespace {

namespace fs = std::filesystem;

std::string contentsOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

/// Every file of the folder, by name, with its bytes.
std::map<std::string, std::string> filesIn(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder))
    files[entry.path().filename()] = contentsOf(entry.path());
  return files;
}

/// Puts `count` players straight into the table: the i-th, from 0, as `row`, the SQL of its id, name and
/// score.
void addPlayers(const fs::path& file, int count, const std::string& row) {
  sqlite3* database = nullptr;
  sqlite3_open(file.c_str(), &database);
  const std::string sql = "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                          std::to_string(count - 1) + ") INSERT INTO players(id, name, score) SELECT " + row +
                          " FROM n";
  EXPECT_EQ(sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(database);
  sqlite3_close(database);
}

void zero(const fs::path& file, std::uintmax_t offset, std::size_t count) {
  std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
  out.seekp(static_cast<std::streamoff>(offset));
  out.write(std::string(count, '\0').data(), static_cast<std::streamsize>(count));
}

/// As root, whom no file mode stops, the server would never meet a file that it cannot write.
void obeyFileModes() {
  if (geteuid() != 0) return;
  prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
  prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0);
}

class StorageTest : public testing::Test {
 protected:
  static constexpr std::size_t page = 4096;        // bytes of a page of the database
  static constexpr std::size_t frame = 24 + page;  // bytes of a frame of its log

  void SetUp() override {
    ASSERT_EQ(server.stop(), 0);
    // Enough players for a table of several pages.
    addPlayers(server.database(), 300, "printf('%08d', i), 'P', i");
  }

  static std::string fmt(int player) {
    std::string id = std::to_string(player);
    return std::string(8 - id.size(), '0') + id;
  }

  /// Replaces the database by `sound`, with nothing beside it.
  void restore(const std::string& sound) const {
    std::ofstream(server.database(), std::ios::binary | std::ios::trunc) << sound;
    for (const char* side : {"-wal", "-shm"}) fs::remove(server.database().string() + side);
  }

  /// What a server that refuses its database says. It may have listened while its full check ran; then a
  /// write waits for the check, whose failure stops the server.
  static std::string refusal(servertest::LaunchedServer& launched) {
    if (launched.port == 0) return launched.firstLine;
    if (submit(launched.port, 9999) == 200) {
      ADD_FAILURE() << "a write was taken";
      launched.process.stop(SIGKILL);
      return "";
    }
    return launched.process.readLine();
  }

  /// A request that enters the player with a score of the same number.
  static std::string submission(int player) {
    const std::string form = "k0=" + fmt(player) + "&k1=P&k2=" + std::to_string(player);
    return servertest::request("POST", "/vbln_data/util.php?1", "", form);
  }

  static int submit(std::uint16_t port, int player) {
    return servertest::roundTrip(port, submission(player)).status;
  }

  static std::string ids(std::uint16_t port) {
    return servertest::roundTrip(port, servertest::request("GET", "/vbln_data/ranking2")).body;
  }

  /// Starts the server, has it acknowledge `count` new players from `first` on, each of a new best score,
  /// and kills it, so that they are in the log alone. Returns their ids as the list of ids begins.
  std::string fillLog(int first, int count) const {
    servertest::LaunchedServer launched(command());
    EXPECT_NE(launched.port, 0) << launched.firstLine;
    std::string acknowledged;
    for (int player = first; player < first + count; ++player) {
      EXPECT_EQ(submit(launched.port, player), 200);
      acknowledged.insert(0, fmt(player) + '_');
    }
    launched.process.stop(SIGKILL);
    return acknowledged;
  }

  /// The command of the stopped server, on a free port.
  [[nodiscard]] std::vector<std::string> command() const {
    std::vector<std::string> words = server.command();
    words[2] = "127.0.0.1:0";
    return words;
  }

  support::RankingServer server;
};

TEST_F(StorageTest, ADamagedOrReadOnlyDatabaseStopsTheStartAndIsLeftAsItIs) {
  const fs::path file = server.database();
  const fs::path folder = file.parent_path();
  const struct {
    const char* name;
    std::function<void()> spoil;
    std::function<void()> mend;
    const char* said;
  } cases[] = {
      {"a zeroed page", [&] { zero(file, 4096 * 2, 4096); }, [] {}, "is damaged"},
      {"a read-only file", [&] { fs::permissions(file, fs::perms::owner_read); },
       [&] { fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write); }, "cannot be written"},
      {"a read-only folder", [&] { fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec); },
       [&] { fs::permissions(folder, fs::perms::owner_all); }, "cannot be"},
  };
  const std::string sound = contentsOf(file);
  for (const auto& [name, spoil, mend, said] : cases) {
    restore(sound);
    spoil();
    const auto before = filesIn(folder);
    servertest::LaunchedServer launched(command(), obeyFileModes);
    EXPECT_EQ(launched.port, 0) << name;
    const std::string told = refusal(launched);
    EXPECT_NE(told.find(said), std::string::npos) << name << ": " << told;
    EXPECT_NE(told.find("it is left as it is"), std::string::npos) << name << ": " << told;
    EXPECT_EQ(launched.process.wait(), 1) << name;
    mend();
    EXPECT_TRUE(filesIn(folder) == before) << name << ": a file was changed, or one was made beside it";
  }
}

// SQLite takes a frame of the log that fails its checksum for the log's end, and would drop every score
// after it without a word. Frames past the last commit that the index records are a killed writer's, never
// acknowledged, and are no reason to refuse.
TEST_F(StorageTest, TheStartRefusesALogThatWouldLoseCommittedScoresAndNothingElse) {
  const fs::path file = server.database();
  const fs::path log = file.string() + "-wal";
  const auto middle = [&] { return fs::file_size(log) / 2 / page * page; };
  const struct {
    const char* name;
    std::function<void()> spoil;
    const char* said;  // why it is refused, or nullptr if it starts
  } cases[] = {
      {"no damage", [] {}, nullptr},
      {"a killed writer's frames past the last commit",
       [&] {
         // Copies of the last two frames: the first breaks the chain of checksums, and the second, a
         // commit, follows from it, as the frames of a transaction that a shorter one partly overwrote.
         const std::string bytes = contentsOf(log);
         std::ofstream(log, std::ios::binary | std::ios::app) << bytes.substr(bytes.size() - 2 * frame);
       },
       nullptr},
      {"the middle of the log", [&] { zero(log, middle(), page); },
       "a committed frame of its log is damaged"},
      {"the end of the log", [&] { zero(log, fs::file_size(log) - page, page); },
       "a committed frame of its log is damaged"},
      {"the header of the log", [&] { zero(log, 0, page); }, "the header of its log is damaged"},
      {"the log cut short", [&] { fs::resize_file(log, fs::file_size(log) - page); },
       "its log ends before the last frame that was committed"},
      {"the middle of the log, with no index",
       [&] {
         zero(log, middle(), page);
         fs::remove(file.string() + "-shm");
       },
       "a frame of its log is damaged, and the commits after it would be lost"},
  };
  const std::string sound = contentsOf(file);
  for (const auto& [name, spoil, said] : cases) {
    restore(sound);
    const std::string acknowledged = fillLog(1000, 40);
    ASSERT_GT(fs::file_size(log), 0U) << "the scores are to be in the log alone";
    spoil();
    const auto before = filesIn(file.parent_path());

    servertest::LaunchedServer launched(command());
    if (said == nullptr) {
      ASSERT_NE(launched.port, 0) << name << ": " << launched.firstLine;
      EXPECT_TRUE(ids(launched.port).starts_with(acknowledged)) << name;
      continue;
    }
    EXPECT_EQ(launched.port, 0) << name;
    const std::string told = refusal(launched);
    EXPECT_NE(told.find(std::string("is damaged (") + said), std::string::npos) << name << ": " << told;
    EXPECT_NE(told.find("`pelka-ranking --db " + file.string() + " --recover`"), std::string::npos) << told;
    EXPECT_EQ(launched.process.wait(), 1) << name;
    EXPECT_TRUE(filesIn(file.parent_path()) == before) << name;
  }
}

// SQLite deletes a log beside an empty file, and starts afresh from the file beside a log that is missing or
// not the one that its index records: all that was not yet copied into the file would be gone.
TEST_F(StorageTest, MissingFilesStopTheStartAndTheRecoveryKeepsWhatCanBeRead) {
  const fs::path file = server.database();
  const fs::path folder = file.parent_path();
  const fs::path log = file.string() + "-wal";
  std::string inFile;  // the ids of the players in the file, as the list of ids ends
  for (int player = 299; player >= 0; --player) inFile += fmt(player) + '_';
  const auto saltsOfLog = [&] {
    std::ifstream in(log, std::ios::binary);
    std::string header(24, '\0');
    in.read(header.data(), static_cast<std::streamsize>(header.size()));
    return header.substr(16);
  };
  // The log of the last acknowledged scores, in place of the one of a later generation.
  const auto putOlderLogBack = [&] {
    const std::string older = contentsOf(log);
    servertest::LaunchedServer launched(command());
    ASSERT_NE(launched.port, 0) << launched.firstLine;
    // Enough commits for a checkpoint, after which the next starts the log afresh.
    servertest::RawClient client(launched.port);
    for (int player = 2000; saltsOfLog() == older.substr(16, 8); ++player) {
      ASSERT_LT(player, 4000) << "the log was never started afresh";
      client.send(submission(player));
      ASSERT_EQ(client.receiveReply().status, 200);
    }
    launched.process.stop(SIGKILL);
    std::ofstream(log, std::ios::binary | std::ios::trunc) << older;
  };
  // What the recovery can give back of the acknowledged scores: those that the file held; those that the
  // log held, of a database that the server made, never checkpointed; all of them; or, of a file with a
  // page of its table and one of its index lost, the rows that either still holds.
  enum class Held { File, Log, Both, EitherPart };
  const struct {
    const char* name;
    Held held;
    std::function<void()> spoil;
    const char* said;
  } cases[] = {
      {"the log deleted", Held::File, [&] { fs::remove(log); },
       "its log is missing or empty, where its index records committed frames that are not in the file yet"},
      {"the log emptied", Held::File, [&] { fs::resize_file(log, 0); },
       "its log is missing or empty, where its index records committed frames that are not in the file yet"},
      {"an older log put back", Held::File, putOlderLogBack,
       "its log is not of the generation that its index records"},
      {"the file deleted", Held::Log, [&] { fs::remove(file); },
       "its file is missing or empty, beside a log of committed transactions"},
      {"the file emptied", Held::Log, [&] { fs::resize_file(file, 0); },
       "its file is missing or empty, beside a log of committed transactions"},
      {"a committed frame damaged", Held::Both,
       [&] { zero(log, fs::file_size(log) / 2 / page * page, page); },
       "a committed frame of its log is damaged"},
      // The fifth page holds the index's higher scores, and the seventh the table's first arrivals, which
      // are the lower scores: the rest of each holds what the other lost.
      {"a page of the index and one of the table zeroed, with no log", Held::EitherPart,
       [&] {
         for (const char* side : {"-wal", "-shm"}) fs::remove(file.string() + side);
         zero(file, 4 * page, page);
         zero(file, 6 * page, page);
       },
       ""},
  };
  const std::string sound = contentsOf(file);
  for (const auto& [name, held, spoil, said] : cases) {
    restore(sound);
    if (held == Held::Log) fs::remove(file);
    const std::string acknowledged = fillLog(1000, 40);
    spoil();
    const auto before = filesIn(folder);
    {
      servertest::LaunchedServer refused(command());
      EXPECT_EQ(refused.port, 0) << name;
      EXPECT_NE(refused.firstLine.find(std::string("is damaged (") + said), std::string::npos)
          << name << ": " << refused.firstLine;
      EXPECT_NE(refused.firstLine.find("`pelka-ranking --db " + file.string() + " --recover`"),
                std::string::npos);
      EXPECT_EQ(refused.process.wait(), 1) << name;
      EXPECT_TRUE(filesIn(folder) == before) << name << ": a file was changed, or one was made beside it";
    }

    servertest::LaunchedServer recovery({PELKA_RANKING_PROGRAM, "--db", file, "--recover"});
    EXPECT_EQ(recovery.process.wait(), 0) << name << ": " << recovery.firstLine;
    EXPECT_TRUE(recovery.firstLine.starts_with("kept ")) << recovery.firstLine;
    fs::path aside;
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path().filename().string().starts_with("ranking.db.damaged-")) aside = entry.path();
    ASSERT_FALSE(aside.empty()) << name;
    EXPECT_NE(recovery.firstLine.find(aside.string()), std::string::npos) << recovery.firstLine;
    const auto kept = filesIn(aside);
    for (const auto& [side, bytes] : kept)
      EXPECT_TRUE(before.contains(side) && before.at(side) == bytes) << name << ": " << side;
    EXPECT_EQ(kept.size(),
              std::ranges::count_if(before,
                                    [](const auto& entry) { return entry.first.starts_with("ranking.db"); }))
        << name;
    fs::remove_all(aside);

    servertest::LaunchedServer launched(command());
    ASSERT_NE(launched.port, 0) << name << ": " << launched.firstLine;
    const std::string list = ids(launched.port);
    switch (held) {
      case Held::File: EXPECT_TRUE(list.ends_with(inFile)) << name << ": " << list; break;
      case Held::Log: EXPECT_EQ(list, acknowledged) << name; break;
      case Held::Both: EXPECT_EQ(list, acknowledged + inFile) << name; break;
      case Held::EitherPart:
        // The first arrival is in the table's lost page, and the best score in the index's.
        EXPECT_TRUE(list.ends_with(fmt(0) + '_')) << list;
        EXPECT_TRUE(list.starts_with(fmt(299) + '_')) << list;
        EXPECT_LT(list.size(), inFile.size());
        EXPECT_NE(recovery.firstLine.find("though parts could not be read"), std::string::npos);
        break;
    }
    EXPECT_EQ(launched.process.stop(SIGTERM), 0);
  }
}

TEST_F(StorageTest, TheRecoveryRefusesADatabaseInUse) {
  const fs::path folder = server.database().parent_path();
  servertest::LaunchedServer launched(command());
  ASSERT_NE(launched.port, 0) << launched.firstLine;
  EXPECT_EQ(submit(launched.port, 1000), 200);
  const auto before = filesIn(folder);
  servertest::LaunchedServer recovery({PELKA_RANKING_PROGRAM, "--db", server.database(), "--recover"});
  EXPECT_NE(recovery.firstLine.find("is open in another process"), std::string::npos) << recovery.firstLine;
  EXPECT_EQ(recovery.process.wait(), 1);
  EXPECT_EQ(filesIn(folder).size(), before.size()) << "a file was moved or made";
  EXPECT_EQ(contentsOf(server.database()), before.at("ranking.db"));
  EXPECT_TRUE(ids(launched.port).starts_with(fmt(1000) + '_'));
}

// The copy is of one moment, while other processes go on committing.
TEST_F(StorageTest, ACopyTakenWhileWritersSubmitHoldsEveryScoreAcknowledgedBeforeItBegan) {
  const fs::path file = server.database();
  const fs::path copy = file.parent_path() / "copy.db";
  {
    // Enough players for the copy to take several steps.
    addPlayers(file, 100000, "printf('x%07d', i), 'P', i");
  }
  servertest::LaunchedServer launched(command());
  ASSERT_NE(launched.port, 0) << launched.firstLine;

  constexpr int writers = 4;
  std::atomic<bool> copyBegan = false;
  std::atomic<bool> copyEnded = false;
  std::atomic<int> acknowledged = 0;
  std::atomic<int> duringCopy = 0;
  std::array<std::vector<int>, writers> before;
  std::vector<std::thread> threads;
  threads.reserve(writers);
  for (int writer = 0; writer < writers; ++writer) {
    threads.emplace_back([&, writer] {
      std::optional<servertest::RawClient> client;
      for (int player = 20'000'000 + writer * 1'000'000; !copyEnded; ++player) {
        if (!client) client.emplace(launched.port, servertest::loopbackAddress(writer));
        client->send(submission(player));
        if (client->receiveReply().status != 200) {
          client.reset();
          continue;
        }
        ++acknowledged;
        if (!copyBegan)
          before[writer].push_back(player);
        else
          ++duringCopy;
      }
    });
  }
  ASSERT_TRUE(support::waitUntil([&] { return acknowledged > 100; }));
  copyBegan = true;
  servertest::LaunchedServer backup({PELKA_RANKING_PROGRAM, "--db", file, "--backup-to", copy});
  const int status = backup.process.wait();
  copyEnded = true;
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(status, 0) << backup.firstLine;
  EXPECT_TRUE(backup.firstLine.starts_with("copied ")) << backup.firstLine;
  EXPECT_GT(duringCopy, 0) << "the writers were to go on while the copy was taken";
  EXPECT_EQ(launched.process.stop(SIGTERM), 0);

  std::vector<std::string> onCopy = command();
  onCopy[4] = copy;
  {
    servertest::LaunchedServer started(onCopy);
    ASSERT_NE(started.port, 0) << started.firstLine;
    EXPECT_EQ(started.process.stop(SIGTERM), 0);
  }
  sqlite3* database = nullptr;
  sqlite3_open_v2(copy.c_str(), &database, SQLITE_OPEN_READONLY, nullptr);
  const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> closer(database, sqlite3_close);
  sqlite3_stmt* prepared = nullptr;
  sqlite3_prepare_v2(database, "SELECT score FROM players WHERE id = ?", -1, &prepared, nullptr);
  const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> lookup(prepared, sqlite3_finalize);
  int missing = 0;
  for (const std::vector<int>& players : before) {
    for (const int player : players) {
      sqlite3_reset(prepared);
      const std::string id = fmt(player);
      sqlite3_bind_text(prepared, 1, id.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(prepared) != SQLITE_ROW || sqlite3_column_int64(prepared, 0) != player) ++missing;
    }
  }
  EXPECT_EQ(missing, 0);
}

TEST_F(StorageTest, AStartThatCannotListenMakesNoDatabase) {
  const servertest::LaunchedServer first(command());
  ASSERT_NE(first.port, 0) << first.firstLine;
  const fs::path other = server.database().parent_path() / "other.db";
  std::vector<std::string> second = command();
  second[2] = "127.0.0.1:" + std::to_string(first.port);
  second[4] = other;
  servertest::LaunchedServer refused(second);
  EXPECT_EQ(refused.port, 0);
  EXPECT_NE(refused.firstLine.find("cannot listen"), std::string::npos) << refused.firstLine;
  EXPECT_EQ(refused.process.wait(), 1);
  for (const char* side : {"", "-wal", "-shm"}) EXPECT_FALSE(fs::exists(other.string() + side)) << side;
}

// With many players the server listens before its full check has ended: it serves reads meanwhile, holds
// writes until the check has passed, and writes nothing at all if it fails.
TEST_F(StorageTest, WritesWaitForTheFullCheckOfALargeDatabase) {
  const fs::path file = server.database();
  // Enough for the check to outlast the moment that the server gives it before it listens, on most days.
  addPlayers(file, 300000, "printf('x%07d', i), 'ペルカ', i % 1000");

  {
    servertest::LaunchedServer launched(command());
    ASSERT_NE(launched.port, 0) << launched.firstLine;
    EXPECT_EQ(submit(launched.port, 5000), 200);
    EXPECT_TRUE(ids(launched.port).starts_with(fmt(5000) + '_'));
    EXPECT_EQ(launched.process.stop(SIGTERM), 0);
  }

  zero(file, fs::file_size(file) - 4096 * 8, 4096);
  const auto before = filesIn(file.parent_path());
  servertest::LaunchedServer launched(command());
  const std::string told = refusal(launched);
  EXPECT_NE(told.find("is damaged"), std::string::npos) << told;
  EXPECT_EQ(launched.process.wait(), 1);
  EXPECT_TRUE(filesIn(file.parent_path()) == before);
}

TEST_F(StorageTest, AWritePastTheFileSizeLimitFailsAndTheServerGoesOn) {
  constexpr rlim_t limit = 64 * 1024;  // bytes; the log outgrows it within a few submissions
  ASSERT_LT(fs::file_size(server.database()), limit);
  const servertest::LaunchedServer launched(command(), [] {
    const rlimit files{limit, limit};
    setrlimit(RLIMIT_FSIZE, &files);
  });
  ASSERT_NE(launched.port, 0) << launched.firstLine;

  const auto submit = [&](int player) { return StorageTest::submit(launched.port, player); };
  int player = 1000;
  while (player < 1100 && submit(player) == 200) ++player;
  ASSERT_LT(player, 1100) << "the limit was never reached";
  EXPECT_EQ(submit(player), 500);
  EXPECT_EQ(submit(player + 1), 500);

  const std::string list = ids(launched.port);
  EXPECT_TRUE(list.starts_with(fmt(player - 1) + '_')) << "the last acknowledged score leads";
  EXPECT_EQ(list.find(fmt(player) + '_'), std::string::npos);
}

// Another process's lock is waited for by the clock, however long each sleep between tries really takes.
TEST(DatabaseLockWait, GivesUpTwoSecondsAfterTheLockWasFirstFound) {
  const support::TempFolder folder;
  const fs::path file = folder / "ranking.db";
  const auto connect = [&] {
    sqlite3* opened = nullptr;
    sqlite3_open(file.c_str(), &opened);
    return std::unique_ptr<sqlite3, decltype(&sqlite3_close)>(opened, sqlite3_close);
  };
  const auto holder = connect();
  ASSERT_EQ(sqlite3_exec(holder.get(), "PRAGMA journal_mode = WAL; CREATE TABLE t(x); BEGIN IMMEDIATE",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  const auto waiter = connect();
  server::waitForLocks(waiter.get());

  const auto began = std::chrono::steady_clock::now();
  EXPECT_EQ(sqlite3_exec(waiter.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_BUSY);
  const auto waited = std::chrono::steady_clock::now() - began;
  EXPECT_GE(waited, server::lockWait);
  // Loose enough for a busy machine, and short of the 4 s that counting tries would take.
  EXPECT_LT(waited, server::lockWait + std::chrono::milliseconds{1500});
}

}  // namespace
