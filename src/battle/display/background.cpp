/*
 * Scrolls two endless strips by the speeds in ps, and picks anew which copies are active when the
 * background's speed changes.
 */
#include "battle/display/background.h"

#include "battle/layers.h"
#include "core/ps.h"

namespace pelka {
namespace {

constexpr float layerWidth = 19.2f;

}  // namespace

bgImageMgr::Strip::Strip(Object& parent, int order) : all(parent.add<Object>()) {
  float x = -layerWidth;
  for (Sprite*& copy : copies) {
    copy = &all.add<Sprite>("", order);
    copy->X = std::exchange(x, x + layerWidth);
  }
}

void bgImageMgr::Strip::scroll(float speed) const {
  // fmod keeps X between -19.2 and 19.2: 19.4 becomes 0.2. The jump does not show, as the picture
  // repeats at that distance.
  all.X = std::fmod(all.X + speed * frameStep(), layerWidth);
}

bgImageMgr::bgImageMgr() : background(*this, Layer::Back), foreground(*this, Layer::Front) {}

void bgImageMgr::setPictures(const Picture* back, const Picture* front) {
  for (Sprite* copy : background.copies) copy->SetSprite(back);
  for (Sprite* copy : foreground.copies) copy->SetSprite(front);
}

void bgImageMgr::setBgActive() {
  mv = ps.S_bgspeed;
  for (const Strip* strip : {&background, &foreground}) {
    // Moving right, X runs from 0 to 19.2, so the right copy is not needed.
    strip->copies.front()->active = mv >= 0;
    strip->copies.back()->active = mv <= 0;
  }
}

void bgImageMgr::step() {
  if (ps.timestop) return;
  foreground.scroll(ps.S_fgspeed);
  background.all.active = !ps.isHideBg;
  if (ps.isHideBg) return;
  background.scroll(ps.S_bgspeed);
  if (ps.S_bgspeed != mv) setBgActive();
}

}  // namespace pelka
