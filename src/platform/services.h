#pragma once

#include <functional>
#include <memory>

#include "platform/adverts.h"
#include "platform/audio.h"
#include "platform/device_clock.h"
#include "platform/http.h"
#include "platform/random.h"
#include "platform/settings_store.h"

namespace platform {

/// Everything that reaches outside the process. The defaults touch nothing, which suits tests and tools.
struct Services {
  std::shared_ptr<SettingsStore> store = std::make_shared<MemoryStore>();
  std::shared_ptr<HttpClient> http = std::make_shared<OfflineHttpClient>();
  std::shared_ptr<Audio> audio = std::make_shared<Audio>();
  std::shared_ptr<Adverts> adverts = std::make_shared<Adverts>();
  std::function<LocalTime()> clock = systemLocalTime;
  Random random{1};
};

/// Makes a set of services the current one for as long as it lives. A `Runtime` holds one.
class ServiceScope {
 public:
  explicit ServiceScope(Services services = {}) : services_(std::move(services)) { current_ = &services_; }
  ~ServiceScope() { current_ = nullptr; }
  ServiceScope(const ServiceScope&) = delete;
  ServiceScope& operator=(const ServiceScope&) = delete;

  static Services& current() { return *current_; }

 private:
  static inline Services* current_ = nullptr;
  Services services_;
};

inline Services& services() { return ServiceScope::current(); }

/// Uniform between `from` and `to`, both included.
inline float randomFloat(float from, float to) { return services().random.range(from, to); }
/// Uniform from `from` up to but not including `below`.
inline int randomInt(int from, int below) { return services().random.integer(from, below); }
/// One entry of a list that is not empty, each as likely as any other.
template <class List>
const auto& randomOf(const List& list) {
  return list[randomInt(0, static_cast<int>(list.size()))];
}

}  // namespace platform
