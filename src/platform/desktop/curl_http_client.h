#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/http.h"

namespace platform {

/// HTTPS only, with certificate and host name always verified, and no redirects followed.
///
/// The transfers run side by side on a thread of their own, because loading the system's certificates takes
/// longer than a frame. Replies change only inside poll(). A request goes out even if its handle is dropped;
/// destroying the client abandons those that are left.
class CurlHttpClient final : public HttpClient {
 public:
  /// A longer reply fails.
  static constexpr std::size_t longestReply = std::size_t{1} << 20U;

  /// `trustedCertificate` is a PEM file that, if it exists, is trusted beside the system's authorities.
  /// `timeout` bounds each request from its start, whatever the others do.
  explicit CurlHttpClient(std::optional<std::filesystem::path> trustedCertificate = std::nullopt,
                          std::chrono::milliseconds timeout = std::chrono::seconds{5});
  ~CurlHttpClient() override;

  HttpRequest get(const std::string& url) override;
  HttpRequest post(const std::string& url, const Form& form) override;
  void poll() override;

 private:
  class Worker;

  HttpRequest send(const std::string& url, std::optional<Form> form);

  std::uint64_t lastId_ = 0;
  std::map<std::uint64_t, std::shared_ptr<HttpReply>> awaited_;  ///< By the id of their request.
  std::unique_ptr<Worker> worker_;
};

}  // namespace platform
