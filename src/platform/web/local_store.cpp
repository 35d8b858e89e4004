#include "platform/web/local_store.h"

#include "platform/web/host.h"
#include "platform/web/page.h"

namespace platform {
namespace {

// Surely until the page has heard from the browser: no player is warned of what is not known.
Keeping browserKeeping = Keeping::Surely;

class LocalStore final : public SettingsStore {
 public:
  [[nodiscard]] Keeping keeping() const override { return browserKeeping; }

  std::optional<std::string> read(const std::string& key) override {
    const std::int32_t length = host::storeRead(key.data(), key.size());
    if (length < 0) return std::nullopt;
    return fromInbox(static_cast<std::size_t>(length));
  }

  bool write(const std::string& key, const std::string& value) override {
    return host::storeWrite(key.data(), key.size(), value.data(), value.size()) != 0;
  }
};

}  // namespace

std::shared_ptr<SettingsStore> openLocalStore() { return std::make_shared<LocalStore>(); }

namespace host {

void storeKeeping(std::int32_t keeping) {
  if (keeping >= 0 && keeping <= static_cast<std::int32_t>(Keeping::UntilAllowed))
    browserKeeping = static_cast<Keeping>(keeping);
}

}  // namespace host

}  // namespace platform
