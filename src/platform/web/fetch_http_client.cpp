/*
 * Matches the page's answers to requests by id. `send` files a reply under a new id, `arrived`
 * stores the outcome, and `poll` copies it into the reply that the caller holds.
 */
#include "platform/web/fetch_http_client.h"

#include "platform/web/host.h"
#include "platform/web/page.h"

namespace platform {
namespace {

// The exported `httpReply` has no object to call, so it finds the client here; one client at a
// time can be reached.
FetchHttpClient* current = nullptr;

}  // namespace

FetchHttpClient::FetchHttpClient() { current = this; }

FetchHttpClient::~FetchHttpClient() { current = nullptr; }

HttpRequest FetchHttpClient::get(const std::string& url) { return send(url, nullptr); }

HttpRequest FetchHttpClient::post(const std::string& url, const Form& form) { return send(url, &form); }

HttpRequest FetchHttpClient::send(const std::string& url, const Form* form) {
  const int id = nextId_++;
  auto reply = std::make_shared<HttpReply>();
  // Filed before the page is called, so that even an immediate answer finds its entry.
  awaited_[id].reply = reply;
  const std::string body = form ? encodeForm(*form) : "";
  host::httpSend(id, form ? 1 : 0, url.data(), url.size(), body.data(), body.size());
  return reply;
}

void FetchHttpClient::arrived(int id, std::optional<std::string> text) {
  if (const auto found = awaited_.find(id); found != awaited_.end()) found->second.outcome = std::move(text);
}

void FetchHttpClient::poll() {
  std::erase_if(awaited_, [](auto& entry) {
    auto& [reply, outcome] = entry.second;
    // No outcome means still waiting; an outcome holding no text means failure.
    if (!outcome) return false;
    reply->failed = !outcome->has_value();
    reply->text = outcome->value_or("");
    reply->done = true;
    return true;
  });
}

namespace host {

void httpReply(std::int32_t id, std::int32_t ok, std::size_t length) {
  if (current) current->arrived(id, ok ? std::optional{fromInbox(length)} : std::nullopt);
}

}  // namespace host
}  // namespace platform
