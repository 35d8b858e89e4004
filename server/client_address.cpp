/*
 * Turns client addresses into short binary keys and readable text, and counts the places that each
 * key holds. A socket's address and one written in a header go through the same two key builders,
 * so a client gets the same key either way. An AddressPlace points at the AddressCounts it was
 * taken from, which must outlive it. Nothing here locks.
 */
#include "server/client_address.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <array>
#include <utility>

#include "server/limits.h"

namespace server {
namespace {

std::string key4(const void* address) {
  return std::string("4") + std::string(static_cast<const char*>(address), sizeof(in_addr));
}

std::string key6(const in6_addr& address) {
  if (IN6_IS_ADDR_V4MAPPED(&address)) return key4(reinterpret_cast<const char*>(&address) + 12);
  constexpr std::size_t prefix = 8;
  return std::string("6") + std::string(reinterpret_cast<const char*>(&address), prefix);
}

}  // namespace

std::string addressKey(const sockaddr_storage& address) {
  if (address.ss_family == AF_INET) return key4(&reinterpret_cast<const sockaddr_in&>(address).sin_addr);
  if (address.ss_family == AF_INET6) return key6(reinterpret_cast<const sockaddr_in6&>(address).sin6_addr);
  return "local";
}

std::string addressText(const sockaddr_storage& address) {
  std::array<char, INET6_ADDRSTRLEN> text{};
  const void* ip = nullptr;
  if (address.ss_family == AF_INET) ip = &reinterpret_cast<const sockaddr_in&>(address).sin_addr;
  if (address.ss_family == AF_INET6) ip = &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr;
  if (ip == nullptr || inet_ntop(address.ss_family, ip, text.data(), text.size()) == nullptr) return "local";
  return text.data();
}

std::optional<std::string> addressKeyOf(std::string_view written) {
  std::array<char, INET6_ADDRSTRLEN> text{};
  // inet_pton needs a closing zero, which a string_view may lack, so one of the 46 bytes stays
  // free: 45 characters pass, 46 do not.
  if (written.empty() || written.size() >= text.size()) return std::nullopt;
  written.copy(text.data(), written.size());
  in_addr ip4{};
  if (inet_pton(AF_INET, text.data(), &ip4) == 1) return key4(&ip4);
  in6_addr ip6{};
  if (inet_pton(AF_INET6, text.data(), &ip6) == 1) return key6(ip6);
  return std::nullopt;
}

bool AddressCounts::take(const std::string& key) {
  std::size_t& count = counts_[key];
  if (count >= mostConnectionsPerAddress) return false;
  ++count;
  return true;
}

void AddressCounts::giveBack(const std::string& key) {
  const auto counted = counts_.find(key);
  // Erasing at zero keeps the map from growing with addresses that have left.
  if (counted != counts_.end() && --counted->second == 0) counts_.erase(counted);
}

std::optional<AddressPlace> AddressPlace::take(AddressCounts& counts, std::string key) {
  if (!counts.take(key)) return std::nullopt;
  return AddressPlace(counts, std::move(key));
}

AddressPlace::AddressPlace(AddressPlace&& other) noexcept
    : counts_(std::exchange(other.counts_, nullptr)), key_(std::move(other.key_)) {}

AddressPlace& AddressPlace::operator=(AddressPlace&& other) noexcept {
  if (this != &other) {
    // The place held until now goes back first, or its count would stay one too high.
    reset();
    counts_ = std::exchange(other.counts_, nullptr);
    key_ = std::move(other.key_);
  }
  return *this;
}

void AddressPlace::reset() {
  if (counts_ != nullptr) counts_->giveBack(key_);
  counts_ = nullptr;
}

}  // namespace server
