/*
 * Gives tests two HTTPS servers on loopback, each with a fresh certificate in its own temporary
 * folder. RankingServer runs the real program as a child process and learns its address from the
 * first line it prints. StubServer serves from threads in the test's own process; its handlers
 * record each request, then wait for a responder under a shared mutex. waitUntil() and await() let
 * the test's thread poll until something has happened.
 */
#include "support/ranking_server.h"

#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/desktop/curl_http_client.h"

namespace support {
namespace {

void makeCertificate(const TempFolder& folder, const std::string& host) {
  ChildProcess script({PELKA_SOURCE_DIR "/tools/ranking/make_certificate.sh", folder.path(), host});
  if (script.wait() != 0) throw std::runtime_error("cannot make a certificate");
}

}  // namespace

bool waitUntil(const std::function<bool()>& condition, const std::function<void()>& step) {
  // A steady clock, so that a change of the system time cannot shorten or stretch the wait.
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds{1});
    step();
  }
  return true;
}

platform::HttpReply await(platform::HttpClient& client, const platform::HttpRequest& request) {
  if (!waitUntil([&] { return request->done; }, [&] { client.poll(); }))
    throw std::runtime_error("the request never ended");
  return *request;
}

RankingServer::RankingServer() {
  // The program is given the certificate and key on its command line, so they must exist before
  // start().
  makeCertificate(folder_, "127.0.0.1");
  start();
}

std::vector<std::string> RankingServer::command() const {
  // At first `address_` has port 0, which lets the system pick a free one. Once start() has stored
  // the real port, later starts ask for that same one.
  return {PELKA_RANKING_PROGRAM, "--listen", address_,           "--db", database(), "--cert",
          certificate(),         "--key",    folder_ / "key.pem"};
}

void RankingServer::start() {
  // Replacing the old ChildProcess kills it if it still runs.
  const std::string line = process_.emplace(command()).readLine();
  const std::string greeting = "listening on https://";
  if (!line.starts_with(greeting)) throw std::runtime_error("the ranking server did not start");
  address_ = line.substr(greeting.size());
}

bool RankingServer::submit(const std::string& id, const std::string& name, const std::string& score) const {
  platform::CurlHttpClient client(certificate(), patience);
  const platform::Form form{{"k0", id}, {"k1", name}, {"k2", score}};
  return !await(client, client.post(url() + "/vbln_data/util.php?1", form)).failed;
}

// What the server's threads share with the test. The mutex guards `responder` and `requests`. It
// must stay at one address, as the handlers hold a plain pointer to it.
struct StubServer::Running {
  explicit Running(const TempFolder& folder)
      : http((folder / "cert.pem").c_str(), (folder / "key.pem").c_str()) {}

  void handle(const httplib::Request& request, httplib::Response& response) {
    std::unique_lock lock(mutex);
    const Request arrived{request.method, request.target, request.body};
    // Recorded before the wait, so that requests() also shows a request that is being held.
    requests.push_back(arrived);
    told.wait(lock, [this] { return responder != nullptr; });
    const Responder responding = responder;
    // The responder runs as a copy and without the lock, so a slow one holds up neither other
    // requests nor answer().
    lock.unlock();
    const Answer answer = responding(arrived);
    response.status = answer.status;
    for (const auto& [name, value] : answer.headers) response.set_header(name, value);
    response.set_content(answer.text, "text/plain");
  }

  httplib::SSLServer http;
  int port = 0;
  std::thread thread;

  std::mutex mutex;
  std::condition_variable told;
  Responder responder;  ///< Null while hanging.
  std::vector<Request> requests;
};

StubServer::StubServer(const std::string& host) {
  makeCertificate(folder_, host);
  running_ = std::make_unique<Running>(folder_);
  // Set before listening, since a null responder would hold the first request.
  answer(200, "");

  httplib::SSLServer& http = running_->http;
  const auto handle = std::bind_front(&Running::handle, running_.get());
  http.Get(".*", handle).Post(".*", httplib::Server::Handler(handle));
  http.set_keep_alive_max_count(1).set_tcp_nodelay(true);
  http.set_socket_options([](socket_t) {});  // By default, two stubs could be given the same port.
  // Binding here, not on the thread, makes the port known to url() and a failure throw from the
  // constructor.
  running_->port = http.bind_to_any_port("127.0.0.1");
  if (running_->port < 0) throw std::runtime_error("the stub server cannot listen");
  running_->thread = std::thread([&http] { http.listen_after_bind(); });
  waitUntil([&http] { return http.is_running(); });
}

StubServer::~StubServer() {
  // Releases requests held by hang(); otherwise their handlers would never return and join() would
  // not end.
  answer(503, "");
  running_->http.stop();
  running_->thread.join();
}

void StubServer::answer(int status, const std::string& text) {
  answer([status, text](const Request&) { return Answer{status, text}; });
}

void StubServer::answer(Responder responder) {
  const std::scoped_lock lock(running_->mutex);
  running_->responder = std::move(responder);
  // Wakes every held request. After a null responder they find nothing and go back to waiting.
  running_->told.notify_all();
}

std::vector<StubServer::Request> StubServer::requests() const {
  const std::scoped_lock lock(running_->mutex);
  return running_->requests;
}

std::string StubServer::url() const { return "https://127.0.0.1:" + std::to_string(running_->port); }

}  // namespace support
