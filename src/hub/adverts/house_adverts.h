#pragma once

#include "core/prelude.h"
#include "platform/adverts.h"
#include "platform/object.h"

namespace pelka {

/// Adverts for the shops of the game's own world, shown in turn. It needs no network.
class HouseAdverts : public Adverts {
 public:
  void initialise(const std::function<void()>& completed) override;
  void showInterstitial() override;
  void showRewarded(const std::function<void(Reward)>& earned) override;

 private:
  void show(std::function<void()> earned);

  bool isLoaded_ = false;
  std::size_t shown_ = 0;
  Handle<Object> current_;
};

}  // namespace pelka
