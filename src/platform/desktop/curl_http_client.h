#pragma once

#include <chrono>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/http.h"

namespace platform {

/// HTTPS only, with certificate and host name always verified, and no redirects followed.
///
/// The transfers run on a thread of their own, because loading the system's certificates takes longer than a
/// frame. Replies change only inside poll(). A request goes out even if its handle is dropped; destroying the
/// client abandons those that are left.
class CurlHttpClient final : public HttpClient {
 public:
  /// A longer reply fails.
  static constexpr std::size_t longestReply = std::size_t{1} << 20U;

  /// `trustedCertificate` is a PEM file that, if it exists, is trusted beside the system's authorities.
  /// `timeout` counts from when a request is issued, so a hung server builds no backlog.
  explicit CurlHttpClient(std::optional<std::filesystem::path> trustedCertificate = std::nullopt,
                          std::chrono::milliseconds timeout = std::chrono::seconds{5});
  ~CurlHttpClient() override;

  HttpRequest get(const std::string& url) override;
  HttpRequest post(const std::string& url, const Form& form) override;
  void poll() override;

 private:
  class Worker;

  HttpRequest send(const std::string& url, std::optional<Form> form);

  std::chrono::milliseconds timeout_;
  std::deque<std::shared_ptr<HttpReply>> awaited_;  ///< In the order issued.
  std::unique_ptr<Worker> worker_;
};

}  // namespace platform
