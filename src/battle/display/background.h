#pragma once

#include "core/prelude.h"
#include "platform/sprite.h"

namespace pelka {

/// Scrolls the two layers of the background.
class bgImageMgr : public Object {
 public:
  bgImageMgr();

  void setPictures(const Picture* back, const Picture* front);

 protected:
  void setUp() override { setBgActive(); }
  void step() override;

 private:
  /// Three copies of a seamless picture, side by side.
  struct Strip {
    Strip(Object& parent, int order);
    void scroll(float speed) const;

    Object& all;
    std::array<Sprite*, 3> copies{};
  };

  /// Hides the copies that the scroll is moving away from.
  void setBgActive();

  Strip background, foreground;
  float mv = 0;  // The scroll speed that the copies were chosen for.
};

}  // namespace pelka
