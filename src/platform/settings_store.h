#pragma once

#include <map>
#include <optional>
#include <string>

namespace platform {

/// How long a store keeps what it took, as far as it knows.
enum class Keeping {
  Surely,          ///< until the player deletes it
  WhileRoomLasts,  ///< a browser may clear it when the device runs short of space
  WhileVisited,    ///< a browser clears it after some days unvisited, unless the site is on the home screen
  UntilAllowed,    ///< as WhileRoomLasts, but the browser asks the player whether to keep it for good
};

/// Texts kept under keys. Each write is kept whole or not at all, and needs no flush.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  /// A store may learn it only once it holds something.
  [[nodiscard]] virtual Keeping keeping() const { return Keeping::Surely; }

  /// Empty when there is no such key.
  [[nodiscard]] virtual std::optional<std::string> read(const std::string& key) = 0;
  /// False when the write is not kept, and the key then keeps its earlier value. The game tells the player
  /// that progress is not being kept, so a backend must never answer true for a write it has lost.
  [[nodiscard]] virtual bool write(const std::string& key, const std::string& value) = 0;

  [[nodiscard]] bool has(const std::string& key) { return read(key).has_value(); }
};

/// A store that ends with the process.
class MemoryStore : public SettingsStore {
 public:
  std::optional<std::string> read(const std::string& key) override {
    const auto found = values.find(key);
    return found == values.end() ? std::nullopt : std::optional{found->second};
  }

  bool write(const std::string& key, const std::string& value) override {
    values[key] = value;
    return true;
  }

  std::map<std::string, std::string> values;
};

}  // namespace platform
