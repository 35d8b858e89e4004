#pragma once

#include <map>
#include <memory>

#include "platform/http.h"

namespace platform {

/// Requests by the page's fetch, all under way at once, each with a time limit of its own from its start that
/// the page keeps. A reply is failed for any status but 2xx, a network error, the time running out, a reply
/// longer than a megabyte, or a body that arrives encoded. Replies change only inside poll(), each in the
/// first poll after it has come.
class FetchHttpClient final : public HttpClient {
 public:
  FetchHttpClient();
  ~FetchHttpClient() override;
  FetchHttpClient(const FetchHttpClient&) = delete;
  FetchHttpClient& operator=(const FetchHttpClient&) = delete;

  HttpRequest get(const std::string& url) override;
  HttpRequest post(const std::string& url, const Form& form) override;
  void poll() override;

  /// The page's answer to request `id`.
  void arrived(int id, std::optional<std::string> text);

 private:
  struct Awaited {
    std::shared_ptr<HttpReply> reply;
    std::optional<std::optional<std::string>> outcome;
  };

  HttpRequest send(const std::string& url, const Form* form);

  std::map<int, Awaited> awaited_;  ///< By id.
  int nextId_ = 0;
};

}  // namespace platform
