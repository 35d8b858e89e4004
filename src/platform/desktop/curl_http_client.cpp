/*
 * Runs HTTP requests on a worker thread and hands the results back on the thread that calls
 * poll(). send() gives a request an id, queues it as a job and keeps the reply under that id; the
 * worker feeds jobs to one libcurl multi handle and queues an outcome for each that ends; poll()
 * matches outcomes to replies. Only the two queues are shared between the threads, under one
 * mutex. The replies and ids belong to the calling side and have no lock.
 */
#include "platform/desktop/curl_http_client.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <fmt/core.h>

#include <csignal>
#include <map>
#include <mutex>
#include <stop_token>
#include <string_view>
#include <thread>
#include <utility>

#include "platform/log.h"

namespace platform {
namespace {

// The function is part of the type, so these pointers are no larger than raw ones.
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
  std::uint64_t id = 0;
  std::string url;
  std::optional<Form> form;  ///< Makes it a POST.
};

struct Outcome {
  std::uint64_t id = 0;
  std::string text;
  std::string failure;  ///< For the log; empty on success.
};

/// A job on its way.
struct Transfer {
  Job job;
  Easy easy;
  std::string text;
};

Outcome failed(const Job& job, std::string_view reason) {
  return {.id = job.id, .failure = fmt::format("request to {} failed: {}", job.url, reason)};
}

// Takes the host from libcurl's own parser. A URL that cannot be parsed counts as not loopback.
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

/// Nothing asks for a compressed reply, so one that comes in a coding is not text that the game can read.
std::optional<std::string> codingOf(CURL* easy) {
  curl_header* header = nullptr;
  // The header may occur several times; the index steps through them until libcurl has no more,
  // and "identity" means no coding at all.
  for (std::size_t index = 0;
       curl_easy_header(easy, "Content-Encoding", index, CURLH_HEADER, -1, &header) == CURLHE_OK; ++index)
    if (curl_strequal(header->value, "identity") == 0) return header->value;
  return std::nullopt;
}

std::size_t appendBounded(char* bytes, std::size_t /*one*/, std::size_t count, void* destination) {
  auto& text = *static_cast<std::string*>(destination);
  // The text never exceeds the limit, so the subtraction cannot wrap. With 1,048,000 bytes held,
  // 576 more fit and 577 do not. The error ends the transfer with CURLE_WRITE_ERROR, which
  // outcomeOf() reports as too long.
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

/// Turns jobs into outcomes, all of them side by side.
class CurlHttpClient::Worker {
 public:
  Worker(std::optional<std::filesystem::path> trustedCertificate, std::chrono::milliseconds timeout)
      : trustedCertificate_(std::move(trustedCertificate)), timeout_(timeout) {}

  void add(Job job) {
    const std::scoped_lock lock(mutex_);
    jobs_.push_back(std::move(job));
    // Cuts the worker's sleep short, or the job could wait up to a second. A wakeup sent while the
    // worker is not polling makes its next poll return at once, so none is lost.
    curl_multi_wakeup(multi_.get());
  }

  std::vector<Outcome> takeOutcomes() {
    const std::scoped_lock lock(mutex_);
    return std::exchange(outcomes_, {});
  }

 private:
  void run(const std::stop_token& stop) {
    constexpr int longestSleepMilliseconds = 1000;
    // The mask holds for this thread and those it starts later, so it has to be set before libcurl
    // starts any for name lookups.
    blockSignals();
    const std::stop_callback wake(stop, [this] { curl_multi_wakeup(multi_.get()); });
    CURLM* const multi = multi_.get();
    std::map<CURL*, Transfer> transfers;
    while (!stop.stop_requested()) {
      for (Job& job : takeJobs()) begin(std::move(job), transfers);
      int running = 0;
      curl_multi_perform(multi, &running);
      int queued = 0;
      while (const CURLMsg* const ended = curl_multi_info_read(multi, &queued)) {
        if (ended->msg != CURLMSG_DONE) continue;
        const auto found = transfers.find(ended->easy_handle);
        // The message is gone once its handle is removed, so the result is read first. Erasing the
        // transfer frees the easy handle, which must have left the multi handle by then.
        report(outcomeOf(found->second, ended->data.result));
        curl_multi_remove_handle(multi, found->first);
        transfers.erase(found);
      }
      curl_multi_poll(multi, nullptr, 0, longestSleepMilliseconds, nullptr);
    }
    // The map's destructor cleans up the easy handles, so they are detached first. Their requests
    // get no outcome.
    for (const auto& [easy, transfer] : transfers) curl_multi_remove_handle(multi, easy);
  }

  std::vector<Job> takeJobs() {
    const std::scoped_lock lock(mutex_);
    return std::exchange(jobs_, {});
  }

  void report(Outcome outcome) {
    const std::scoped_lock lock(mutex_);
    outcomes_.push_back(std::move(outcome));
  }

  void begin(Job job, std::map<CURL*, Transfer>& transfers) {
    Easy easy(curl_easy_init());
    if (!easy) return report(failed(job, "cannot be set up"));
    CURL* const handle = easy.get();
    // The transfer goes into the map before it is configured, because libcurl is given the address
    // of its text and map entries do not move.
    Transfer& transfer =
        transfers.try_emplace(handle, Transfer{std::move(job), std::move(easy)}).first->second;
    if (configure(transfer) && curl_multi_add_handle(multi_.get(), handle) == CURLM_OK) return;
    // Failures at this stage need an outcome too, or the reply would stay unfinished for good.
    report(failed(transfer.job, "cannot be set up"));
    transfers.erase(handle);
  }

  bool configure(Transfer& transfer) const {
    CURL* const easy = transfer.easy.get();
    const Job& job = transfer.job;
    bool accepted = true;
    // After the first refusal the remaining options are skipped and configure() returns false. The
    // value is passed on with its exact type, as curl_easy_setopt takes variable arguments and
    // expects a long for numbers.
    const auto set = [&](CURLoption option, auto value) {
      accepted = accepted && curl_easy_setopt(easy, option, value) == CURLE_OK;
    };
    set(CURLOPT_URL, job.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "https");
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    // The system's choice may come first otherwise, and a server that prefers these asks again for one.
    set(CURLOPT_SSL_EC_CURVES, "X25519:P-256");
    set(CURLOPT_TIMEOUT_MS, static_cast<long>(timeout_.count()));
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_QUICK_EXIT, 1L);  // Else giving up would wait for a name lookup that hangs.
    set(CURLOPT_WRITEFUNCTION, appendBounded);
    set(CURLOPT_WRITEDATA, &transfer.text);
    if (isLoopback(job.url)) set(CURLOPT_PROXY, "");
    // This takes the place of the system's bundle, but libcurl still searches the system's folder.
    if (std::error_code error; trustedCertificate_ && std::filesystem::exists(*trustedCertificate_, error))
      set(CURLOPT_CAINFO, trustedCertificate_->c_str());
    // libcurl copies the fields here, since the encoded string is gone at the end of the
    // statement. Setting them also turns the request into a POST.
    if (job.form) set(CURLOPT_COPYPOSTFIELDS, encodeForm(*job.form).c_str());
    return accepted;
  }

  static Outcome outcomeOf(Transfer& transfer, CURLcode result) {
    const Job& job = transfer.job;
    if (result == CURLE_WRITE_ERROR) return failed(job, "the reply is too long");
    if (result != CURLE_OK) return failed(job, curl_easy_strerror(result));
    long status = 0;
    curl_easy_getinfo(transfer.easy.get(), CURLINFO_RESPONSE_CODE, &status);
    // Takes any status from 200 to 299: 204 / 100 is 2, while a redirect such as 301 gives 3 and
    // fails.
    if (status / 100 != 2) return failed(job, fmt::format("status {}", status));
    if (const auto coding = codingOf(transfer.easy.get()))
      return failed(job, fmt::format("the reply is in the coding {}", *coding));
    return {.id = job.id, .text = std::move(transfer.text)};
  }

  const std::optional<std::filesystem::path> trustedCertificate_;
  const std::chrono::milliseconds timeout_;
  // Declared before the multi handle, so that libcurl is set up before it and shut down after it.
  const Library library_;
  const Multi multi_{curl_multi_init()};

  std::mutex mutex_;  ///< Guards the two lists; never held during a transfer.
  std::vector<Job> jobs_;
  std::vector<Outcome> outcomes_;

  // Last, so that it has ended before anything it uses goes.
  std::jthread thread_{[this](const std::stop_token& stop) { run(stop); }};
};

CurlHttpClient::CurlHttpClient(std::optional<std::filesystem::path> trustedCertificate,
                               std::chrono::milliseconds timeout)
    : worker_(std::make_unique<Worker>(std::move(trustedCertificate), timeout)) {}

CurlHttpClient::~CurlHttpClient() = default;

HttpRequest CurlHttpClient::get(const std::string& url) { return send(url, std::nullopt); }

HttpRequest CurlHttpClient::post(const std::string& url, const Form& form) { return send(url, form); }

HttpRequest CurlHttpClient::send(const std::string& url, std::optional<Form> form) {
  const std::uint64_t id = ++lastId_;
  // The outcome may be ready before the next line runs, but only poll() looks for it, on the
  // caller's own thread, so the reply is registered in time.
  worker_->add({.id = id, .url = url, .form = std::move(form)});
  return awaited_.emplace(id, std::make_shared<HttpReply>()).first->second;
}

void CurlHttpClient::poll() {
  for (Outcome& outcome : worker_->takeOutcomes()) {
    if (!outcome.failure.empty()) logMessage(outcome.failure);
    // Each outcome carries the id of a job from send() and comes once, so the entry is there. The
    // map shares ownership, which keeps the reply valid even if the caller has dropped its handle.
    const auto found = awaited_.find(outcome.id);
    *found->second = {.done = true, .failed = !outcome.failure.empty(), .text = std::move(outcome.text)};
    awaited_.erase(found);
  }
}

}  // namespace platform
