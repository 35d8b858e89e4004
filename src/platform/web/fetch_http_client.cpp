#include "platform/web/fetch_http_client.h"

#include <fmt/core.h>

#include "platform/log.h"
#include "platform/web/host.h"
#include "platform/web/page.h"

namespace platform {
namespace {

FetchHttpClient* current = nullptr;

/// The form as `application/x-www-form-urlencoded` spells it.
std::string encode(const Form& form) {
  std::string body;
  const auto escape = [&body](const std::string& text) {
    for (const char c : text) {
      const auto byte = static_cast<unsigned char>(c);
      if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~')
        body += c;
      else
        body += fmt::format("%{:02X}", byte);
    }
  };
  for (const auto& [name, value] : form) {
    if (!body.empty()) body += '&';
    escape(name);
    body += '=';
    escape(value);
  }
  return body;
}

}  // namespace

FetchHttpClient::FetchHttpClient() { current = this; }

FetchHttpClient::~FetchHttpClient() { current = nullptr; }

HttpRequest FetchHttpClient::get(const std::string& url) { return send(url, nullptr); }

HttpRequest FetchHttpClient::post(const std::string& url, const Form& form) { return send(url, &form); }

HttpRequest FetchHttpClient::send(const std::string& url, const Form* form) {
  const int id = nextId_++;
  auto reply = std::make_shared<HttpReply>();
  awaited_[id].reply = reply;
  const std::string body = form ? encode(*form) : "";
  host::httpSend(id, form ? 1 : 0, url.data(), url.size(), body.data(), body.size());
  return reply;
}

void FetchHttpClient::arrived(int id, std::optional<std::string> text) {
  if (const auto found = awaited_.find(id); found != awaited_.end()) found->second.outcome = std::move(text);
}

void FetchHttpClient::poll() {
  while (!awaited_.empty() && awaited_.begin()->second.outcome) {
    auto& [reply, outcome] = awaited_.begin()->second;
    reply->failed = !outcome->has_value();
    reply->text = outcome->value_or("");
    reply->done = true;
    awaited_.erase(awaited_.begin());
  }
}

namespace host {

void httpReply(std::int32_t id, std::int32_t ok, std::size_t length) {
  if (current) current->arrived(id, ok ? std::optional{fromInbox(length)} : std::nullopt);
}

}  // namespace host
}  // namespace platform
