#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

/// Filled in by the client when the request has ended.
struct HttpReply {
  bool done = false;
  bool failed = false;  ///< Nothing arrived whole, or the status was not 2xx.
  std::string text;     ///< Empty when `failed`.
};

using HttpRequest = std::shared_ptr<const HttpReply>;
using Form = std::vector<std::pair<std::string, std::string>>;

/// Requests never block, and are served one after another in the order they were issued.
class HttpClient {
 public:
  virtual ~HttpClient() = default;

  virtual HttpRequest get(const std::string& url) = 0;
  virtual HttpRequest post(const std::string& url, const Form& form) = 0;
  /// Moves the requests on; called once a frame.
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
