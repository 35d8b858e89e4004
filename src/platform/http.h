#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

/// Filled in by the client when the request has ended.
struct HttpReply {
  bool done = false;
  /// Nothing arrived whole, the status was not 2xx, or the text came in a content coding.
  bool failed = false;
  std::string text;  ///< Empty when `failed`.
};

using HttpRequest = std::shared_ptr<const HttpReply>;
using Form = std::vector<std::pair<std::string, std::string>>;

/// The form as `application/x-www-form-urlencoded` spells it: every byte but letters, digits and `-._~`
/// escaped.
std::string encodeForm(const Form& form);

/// Requests never block. Each goes out when it is issued, beside those still out, so that a slow one holds up
/// no other; they may end in any order.
class HttpClient {
 public:
  virtual ~HttpClient() = default;

  virtual HttpRequest get(const std::string& url) = 0;
  virtual HttpRequest post(const std::string& url, const Form& form) = 0;
  /// Hands over the replies that have come; called once a frame. Replies change nowhere else.
  virtual void poll() = 0;
};

/// A client with no network: every request fails.
class OfflineHttpClient final : public HttpClient {
 public:
  HttpRequest get(const std::string& /*url*/) override {
    return std::make_shared<HttpReply>(HttpReply{.done = true, .failed = true});
  }
  HttpRequest post(const std::string& url, const Form& /*form*/) override { return get(url); }
  void poll() override {}
};

}  // namespace platform
