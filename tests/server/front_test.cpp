#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/epoll.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <optional>
#include <string>
#include <thread>

#include "server/front.h"
#include "server/ranking_table.h"
#include "server/routes.h"
#include "support/temp_folder.h"
#include "tests/server/raw_client.h"

namespace {

using namespace std::chrono_literals;
using servertest::request;
using Transport = servertest::RawClient::Transport;

/// Counts down the connections' additions to epoll; the one that it reaches 0 at fails.
std::atomic<int> addsBeforeFailure{-1};

int failingWatch(int epoll, int operation, int fd, epoll_event* event) {
  if (operation == EPOLL_CTL_ADD && addsBeforeFailure.fetch_sub(1) == 0) {
    errno = ENOSPC;
    return -1;
  }
  return epoll_ctl(epoll, operation, fd, event);
}

/// The server's front in this process, in plain HTTP, serving on a thread of its own.
class RankingFront : public testing::Test {
 protected:
  RankingFront() {
    table.open(1s, [] {});
    serving = std::thread([this] {
      sigset_t stop;
      sigemptyset(&stop);
      sigaddset(&stop, SIGUSR1);
      pthread_sigmask(SIG_BLOCK, &stop, nullptr);
      try {
        front.serve(stop);
      } catch (const std::exception& error) {
        failure = error.what();
      }
      ended = true;
    });
  }
  ~RankingFront() override {
    if (!ended) pthread_kill(serving.native_handle(), SIGUSR1);
    serving.join();
    addsBeforeFailure = -1;
  }
  RankingFront(const RankingFront&) = delete;
  RankingFront& operator=(const RankingFront&) = delete;

  static server::Options plainOnLoopback(const support::TempFolder& folder) {
    server::Options options;
    options.port = 0;
    options.plain = true;
    options.database = folder / "ranking.db";
    return options;
  }
  [[nodiscard]] int statusOf(const std::string& text) const {
    return servertest::roundTrip(front.port(), text, Transport::Plain).status;
  }

  support::TempFolder folder;
  server::Options options = plainOnLoopback(folder);
  server::RankingTable table{options.database};
  server::Routes routes{table, nullptr};
  server::Front front{options, nullptr, routes, failingWatch};
  std::atomic<bool> ended = false;
  std::string failure;  ///< What ended serve() before its time.
  std::thread serving;
};

TEST_F(RankingFront, AConnectionThatEpollWillNotWatchIsClosedAloneAndTheRestAreServed) {
  const std::string player = "X-Real-IP: 192.0.2.1\r\n";
  const std::string list = request("GET", "/vbln_data/ranking?1", player);
  const std::string submission = request("POST", "/vbln_data/util.php?1", player, "k0=aaaaaaaa&k1=A&k2=1");
  const struct {
    const char* when;
    std::string request;
    int addsBefore;
    int status;  ///< Of its one reply.
  } cases[] = {
      {"as it is taken", list, 0, 0},
      // A submission is not watched while the ranking writes it, and is watched again once its reply is
      // sent, for the next request.
      {"after its reply", submission, 1, 200},
  };
  ASSERT_EQ(statusOf(list), 200);  // once serve() watches its signals
  for (const auto& [when, text, addsBefore, status] : cases) {
    addsBeforeFailure = addsBefore;
    servertest::RawClient client(front.port(), "127.0.0.1", Transport::Plain);
    ASSERT_TRUE(client.valid()) << when;
    client.send(text);
    EXPECT_EQ(client.receiveReply().status, status) << when;
    client.send(list);
    EXPECT_EQ(client.receiveReply().status, 0) << when;
    EXPECT_EQ(statusOf(list), 200) << when;
    EXPECT_FALSE(ended) << when << ": " << failure;
  }
}

}  // namespace
