#pragma once

#include <functional>

namespace platform {

/// The adverts service. This base has no adverts to show.
class Adverts {
 public:
  struct Reward {
    int amount = 1;
  };

  virtual ~Adverts() = default;

  /// Nothing is loaded before this.
  virtual void initialise(const std::function<void()>& completed) { completed(); }
  /// Shows an interstitial if one is loaded. Game time stands still until it is closed.
  virtual void showInterstitial() {}
  /// Shows a rewarded advert if one is loaded; `earned` is called only if it is watched to its end.
  virtual void showRewarded(const std::function<void(Reward)>& /*earned*/) {}
};

}  // namespace platform
