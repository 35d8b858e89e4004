#pragma once

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/http.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace support {

/// A client's time-out for requests that are meant to succeed, however busy the machine is.
inline constexpr std::chrono::seconds patience{60};

/// Calls `step` about once a millisecond of real time until `condition` holds. False if patience runs out.
bool waitUntil(
    const std::function<bool()>& condition, const std::function<void()>& step = [] {});
/// Polls the client until the request has ended.
platform::HttpReply await(platform::HttpClient& client, const platform::HttpRequest& request);

/// The real ranking program on a free loopback port, with a certificate and a database of its own.
class RankingServer {
 public:
  RankingServer();

  /// Returns once it listens. After stop(), it comes back on the same port with the same files.
  void start();
  /// Returns the exit status. Until start(), url() is that of a server that is down.
  int stop(int signal = SIGTERM) { return process_->stop(signal); }

  /// Enters a player through a client of its own; false if refused.
  bool submit(const std::string& id, const std::string& name, const std::string& score) const;

  /// "https://127.0.0.1:PORT", with no path.
  [[nodiscard]] std::string url() const { return "https://" + address_; }
  [[nodiscard]] std::filesystem::path certificate() const { return folder_ / "cert.pem"; }
  [[nodiscard]] std::filesystem::path database() const { return folder_ / "ranking.db"; }
  [[nodiscard]] std::vector<std::string> command() const;

 private:
  TempFolder folder_;
  std::string address_ = "127.0.0.1:0";
  std::optional<ChildProcess> process_;
};

/// A TLS server inside the test, on a free loopback port, that answers as told.
class StubServer {
 public:
  struct Request {
    std::string method;
    std::string target;  ///< Path and query.
    std::string body;
  };
  struct Answer {
    int status = 200;
    std::string text;
    std::vector<std::pair<std::string, std::string>> headers;
  };
  using Responder = std::function<Answer(const Request&)>;

  /// Its certificate is made out to `host`. At first it answers everything with 200 and no text.
  explicit StubServer(const std::string& host = "127.0.0.1");
  ~StubServer();
  StubServer(const StubServer&) = delete;
  StubServer& operator=(const StubServer&) = delete;

  void answer(int status, const std::string& text);
  /// The responder runs on the server's threads, for requests that are out at the same time side by side.
  void answer(Responder responder);
  /// Takes requests but holds them until the next answer().
  void hang() { answer(nullptr); }

  /// All that have arrived, in order.
  [[nodiscard]] std::vector<Request> requests() const;
  /// "https://127.0.0.1:PORT", with no path.
  [[nodiscard]] std::string url() const;
  [[nodiscard]] std::filesystem::path certificate() const { return folder_ / "cert.pem"; }

 private:
  struct Running;

  TempFolder folder_;
  std::unique_ptr<Running> running_;
};

}  // namespace support
