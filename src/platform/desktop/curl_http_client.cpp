#include "platform/desktop/curl_http_client.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <fmt/core.h>

#include <condition_variable>
#include <csignal>
#include <mutex>
#include <new>
#include <stop_token>
#include <string_view>
#include <thread>
#include <utility>

#include "platform/log.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

template <auto release>
struct Releaser {
  void operator()(auto* handle) const { release(handle); }
};
using Easy = std::unique_ptr<CURL, Releaser<curl_easy_cleanup>>;
using Multi = std::unique_ptr<CURLM, Releaser<curl_multi_cleanup>>;
using Url = std::unique_ptr<CURLU, Releaser<curl_url_cleanup>>;
using CurlText = std::unique_ptr<char, Releaser<curl_free>>;

struct Library {
  Library() { curl_global_init(CURL_GLOBAL_DEFAULT); }
  ~Library() { curl_global_cleanup(); }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
};

struct Job {
  std::string url;
  std::optional<Form> form;  ///< Makes it a POST.
  Clock::time_point deadline;
};

struct Outcome {
  std::string text;
  std::string failure;  ///< For the log; empty on success.
};

Outcome failed(const Job& job, std::string_view reason) {
  return {.failure = fmt::format("request to {} failed: {}", job.url, reason)};
}

std::string escape(const std::string& text) {
  const CurlText escaped(curl_easy_escape(nullptr, text.c_str(), static_cast<int>(text.size())));
  if (!escaped) throw std::bad_alloc();
  return escaped.get();
}

std::string encode(const Form& form) {
  std::string body;
  for (const auto& [name, value] : form) {
    if (!body.empty()) body += '&';
    body += escape(name) + '=' + escape(value);
  }
  return body;
}

bool isLoopback(const std::string& url) {
  const Url parsed(curl_url());
  char* part = nullptr;
  if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
      curl_url_get(parsed.get(), CURLUPART_HOST, &part, 0) != CURLUE_OK)
    return false;
  const CurlText host(part);
  if (in_addr address{}; inet_pton(AF_INET, host.get(), &address) == 1)
    return ntohl(address.s_addr) >> IN_CLASSA_NSHIFT == IN_LOOPBACKNET;
  return curl_strequal(host.get(), "localhost") != 0 || std::string_view(host.get()) == "[::1]";
}

std::size_t appendBounded(char* bytes, std::size_t /*one*/, std::size_t count, void* destination) {
  auto& text = *static_cast<std::string*>(destination);
  if (count > CurlHttpClient::longestReply - text.size()) return CURL_WRITEFUNC_ERROR;
  text.append(bytes, count);
  return count;
}

/// Signals are the main thread's business, and a write to a closed connection must not end the game.
void blockSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  for (const int signal : {SIGPIPE, SIGINT, SIGTERM}) sigaddset(&signals, signal);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

}  // namespace

/// Turns jobs into outcomes, one at a time and in order.
class CurlHttpClient::Worker {
 public:
  explicit Worker(std::optional<std::filesystem::path> trustedCertificate)
      : trustedCertificate_(std::move(trustedCertificate)) {}

  void add(Job job) {
    const std::scoped_lock lock(mutex_);
    jobs_.push_back(std::move(job));
    jobAdded_.notify_one();
  }

  std::vector<Outcome> takeOutcomes() {
    const std::scoped_lock lock(mutex_);
    return std::exchange(outcomes_, {});
  }

 private:
  void run(const std::stop_token& stop) {
    blockSignals();
    const std::stop_callback wake(stop, [this] { curl_multi_wakeup(multi_.get()); });
    std::unique_lock lock(mutex_);
    while (jobAdded_.wait(lock, stop, [this] { return !jobs_.empty(); }) && !stop.stop_requested()) {
      const Job job = std::move(jobs_.front());
      jobs_.pop_front();
      lock.unlock();
      Outcome outcome = perform(job, stop);
      lock.lock();
      outcomes_.push_back(std::move(outcome));
    }
  }

  Outcome perform(const Job& job, const std::stop_token& stop) {
    const auto timeLeft = std::chrono::ceil<std::chrono::milliseconds>(job.deadline - Clock::now());
    if (timeLeft.count() <= 0) return failed(job, curl_easy_strerror(CURLE_OPERATION_TIMEDOUT));

    std::string text;
    const Easy easy(curl_easy_init());
    if (!easy || !configure(easy.get(), job, timeLeft, text)) return failed(job, "cannot be set up");
    const CURLcode result = transfer(easy.get(), stop);
    if (result == CURLE_WRITE_ERROR) return failed(job, "the reply is too long");
    if (result != CURLE_OK) return failed(job, curl_easy_strerror(result));

    long status = 0;
    curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
    if (status / 100 != 2) return failed(job, fmt::format("status {}", status));
    return {.text = std::move(text)};
  }

  bool configure(CURL* easy, const Job& job, std::chrono::milliseconds timeLeft, std::string& text) const {
    bool accepted = true;
    const auto set = [&](CURLoption option, auto value) {
      accepted = accepted && curl_easy_setopt(easy, option, value) == CURLE_OK;
    };
    set(CURLOPT_URL, job.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "https");
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_TIMEOUT_MS, static_cast<long>(timeLeft.count()));
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_QUICK_EXIT, 1L);  // Else giving up would wait for a name lookup that hangs.
    set(CURLOPT_WRITEFUNCTION, appendBounded);
    set(CURLOPT_WRITEDATA, &text);
    if (isLoopback(job.url)) set(CURLOPT_PROXY, "");
    // This takes the place of the system's bundle, but libcurl still searches the system's folder.
    if (std::error_code error; trustedCertificate_ && std::filesystem::exists(*trustedCertificate_, error))
      set(CURLOPT_CAINFO, trustedCertificate_->c_str());
    if (job.form) set(CURLOPT_COPYPOSTFIELDS, encode(*job.form).c_str());
    return accepted;
  }

  /// Like curl_easy_perform(), but returns at once when asked to stop.
  CURLcode transfer(CURL* easy, const std::stop_token& stop) {
    constexpr int longestSleepMilliseconds = 1000;
    CURLM* const multi = multi_.get();
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) return CURLE_FAILED_INIT;
    int running = 0;
    while (!stop.stop_requested() && curl_multi_perform(multi, &running) == CURLM_OK && running > 0)
      if (curl_multi_poll(multi, nullptr, 0, longestSleepMilliseconds, nullptr) != CURLM_OK) break;

    int queued = 0;
    const CURLMsg* const ended = curl_multi_info_read(multi, &queued);
    const CURLcode result = ended != nullptr ? ended->data.result : CURLE_ABORTED_BY_CALLBACK;
    curl_multi_remove_handle(multi, easy);
    return result;
  }

  const std::optional<std::filesystem::path> trustedCertificate_;
  const Library library_;
  const Multi multi_{curl_multi_init()};

  std::mutex mutex_;  ///< Guards the two queues; never held during a transfer.
  std::condition_variable_any jobAdded_;
  std::deque<Job> jobs_;
  std::vector<Outcome> outcomes_;

  // Last, so that it has ended before anything it uses goes.
  std::jthread thread_{[this](const std::stop_token& stop) { run(stop); }};
};

CurlHttpClient::CurlHttpClient(std::optional<std::filesystem::path> trustedCertificate,
                               std::chrono::milliseconds timeout)
    : timeout_(timeout), worker_(std::make_unique<Worker>(std::move(trustedCertificate))) {}

CurlHttpClient::~CurlHttpClient() = default;

HttpRequest CurlHttpClient::get(const std::string& url) { return send(url, std::nullopt); }

HttpRequest CurlHttpClient::post(const std::string& url, const Form& form) { return send(url, form); }

HttpRequest CurlHttpClient::send(const std::string& url, std::optional<Form> form) {
  worker_->add({.url = url, .form = std::move(form), .deadline = Clock::now() + timeout_});
  return awaited_.emplace_back(std::make_shared<HttpReply>());
}

void CurlHttpClient::poll() {
  for (Outcome& outcome : worker_->takeOutcomes()) {
    if (!outcome.failure.empty()) logMessage(outcome.failure);
    *awaited_.front() = {.done = true, .failed = !outcome.failure.empty(), .text = std::move(outcome.text)};
    awaited_.pop_front();
  }
}

}  // namespace platform
