#pragma once

#include <sys/socket.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace server {

/// The part of a client's address that the limit per address counts: an IPv4 address, or an IPv6 /64,
/// which is what one household is given.
std::string addressKey(const sockaddr_storage& address);
/// The address as a person reads it, without its port: "192.0.2.7", "2001:db8::1", or "local" for a Unix
/// socket.
std::string addressText(const sockaddr_storage& address);
/// The same of an address written as a front writes it: IPv4 dotted or IPv6 without brackets, no port.
/// Empty if it is anything else.
std::optional<std::string> addressKeyOf(std::string_view written);

/// How many places each address holds, none beyond mostConnectionsPerAddress.
class AddressCounts {
 public:
  /// A place for the address, which the caller gives back; false if it has all its own already.
  bool take(const std::string& key);
  void giveBack(const std::string& key);

 private:
  std::unordered_map<std::string, std::size_t> counts_;
};

/// One place taken from AddressCounts, given back when this goes.
class AddressPlace {
 public:
  AddressPlace() = default;
  /// Empty if the address has no place left.
  static std::optional<AddressPlace> take(AddressCounts& counts, std::string key);
  ~AddressPlace() { reset(); }
  AddressPlace(AddressPlace&& other) noexcept;
  AddressPlace& operator=(AddressPlace&& other) noexcept;
  AddressPlace(const AddressPlace&) = delete;
  AddressPlace& operator=(const AddressPlace&) = delete;

  void reset();
  [[nodiscard]] bool held() const { return counts_ != nullptr; }
  [[nodiscard]] const std::string& key() const { return key_; }

 private:
  AddressPlace(AddressCounts& counts, std::string key) : counts_(&counts), key_(std::move(key)) {}

  AddressCounts* counts_ = nullptr;  ///< Null when no place is held.
  std::string key_;
};

}  // namespace server
