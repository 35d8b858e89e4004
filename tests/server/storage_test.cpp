#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/ranking_server.h"
#include "tests/server/raw_client.h"

namespace {

namespace fs = std::filesystem;

std::string contentsOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

/// As root, whom no file mode stops, the server would never meet a file that it cannot write.
void obeyFileModes() {
  if (geteuid() != 0) return;
  prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
  prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0);
}

class StorageTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(server.stop(), 0);
    // Enough players for a table of several pages.
    sqlite3* database = nullptr;
    sqlite3_open(server.database().c_str(), &database);
    EXPECT_EQ(sqlite3_exec(database, R"(
        WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 299)
        INSERT INTO players(id, name, score) SELECT printf('%08d', i), 'P', i FROM n)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(database);
  }

  static std::string fmt(int player) {
    std::string id = std::to_string(player);
    return std::string(8 - id.size(), '0') + id;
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
      {"a zeroed page",
       [&] {
         std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
         out.seekp(4096 * 2);
         out.write(std::string(4096, '\0').data(), 4096);
       },
       [] {}, "is damaged"},
      {"a read-only file", [&] { fs::permissions(file, fs::perms::owner_read); },
       [&] { fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write); }, "cannot be written"},
      {"a read-only folder", [&] { fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec); },
       [&] { fs::permissions(folder, fs::perms::owner_all); }, "cannot be"},
  };
  const std::string sound = contentsOf(file);
  for (const auto& [name, spoil, mend, said] : cases) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << sound;
    for (const char* side : {"-wal", "-shm"}) fs::remove(file.string() + side);
    spoil();
    const std::string before = contentsOf(file);
    servertest::LaunchedServer launched(command(), obeyFileModes);
    EXPECT_EQ(launched.port, 0) << name;
    EXPECT_NE(launched.firstLine.find(said), std::string::npos) << name << ": " << launched.firstLine;
    EXPECT_EQ(launched.port != 0 ? launched.process.stop(SIGKILL) : launched.process.wait(), 1) << name;
    mend();
    EXPECT_TRUE(contentsOf(file) == before) << name;
  }
}

TEST_F(StorageTest, AWritePastTheFileSizeLimitFailsAndTheServerGoesOn) {
  constexpr rlim_t limit = 64 * 1024;  // bytes; the log outgrows it within a few submissions
  ASSERT_LT(fs::file_size(server.database()), limit);
  const servertest::LaunchedServer launched(command(), [] {
    const rlimit files{limit, limit};
    setrlimit(RLIMIT_FSIZE, &files);
  });
  ASSERT_NE(launched.port, 0) << launched.firstLine;

  const auto submit = [&](int player) {
    const std::string form = "k0=" + fmt(player) + "&k1=P&k2=" + std::to_string(player);
    return servertest::roundTrip(launched.port,
                                 servertest::request("POST", "/vbln_data/util.php?1", "", form))
        .status;
  };
  int player = 1000;
  while (player < 1100 && submit(player) == 200) ++player;
  ASSERT_LT(player, 1100) << "the limit was never reached";
  EXPECT_EQ(submit(player), 500);
  EXPECT_EQ(submit(player + 1), 500);

  const servertest::Reply list =
      servertest::roundTrip(launched.port, servertest::request("GET", "/vbln_data/ranking2"));
  EXPECT_EQ(list.status, 200);
  EXPECT_TRUE(list.body.starts_with(fmt(player - 1) + '_')) << "the last acknowledged score leads";
  EXPECT_EQ(list.body.find(fmt(player) + '_'), std::string::npos);
}

}  // namespace
