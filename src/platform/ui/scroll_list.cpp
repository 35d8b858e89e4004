/*
 * Lays out a list's cells and moves them under drags, the wheel and a thumb. Input ends up in
 * `position_`, a fraction from 1 at the top to 0 at the bottom, and `step` adds the coasting after
 * a flick. `rebuildLayout` turns that fraction into a place for `content`, then fits the thumb to
 * it. The cells must come first, because `hiddenLength` reads the `content.size` that they set.
 */
#include "platform/ui/scroll_list.h"

namespace platform {
namespace {

constexpr float pixelsPerNotch = 80;
constexpr float thumbLane = 16;
constexpr float shortestThumb = 40;

/// Follows the pointer, and so moves its list the other way than a drag of the content does.
class Thumb : public Image {
 public:
  Thumb(ScrollList& list, std::string_view pictureName) : Image({}, pictureName), list_(list) {
    blocksPointer = true;
  }

 protected:
  [[nodiscard]] bool takes(Gesture gesture, Vec2 /*direction*/) const override {
    return gesture == Gesture::Drag;
  }

  void onDrag(const Pointer& pointer) override {
    // The thumb is turned by 90 degrees in a sideways list, so `size.y` is its length either way.
    const float travel = (list_.sideways ? list_.extent().x : list_.extent().y) - size.y;
    const float towardsTop = list_.sideways ? -pointer.movement.x : pointer.movement.y;
    if (travel > 0) list_.setScrollPosition(list_.scrollPosition() + towardsTop / travel);
  }

 private:
  ScrollList& list_;
};

}  // namespace

ScrollList::ScrollList(Place place, Vec2 gap, std::string_view thumbPicture)
    : Widget(place), content(add<Widget>()), thumb_(add<Thumb>(*this, thumbPicture)), gap_(gap) {
  blocksPointer = true;
  clipsChildren = true;
}

void ScrollList::setScrollPosition(float position) {
  position_ = clamp01(position);
  speed_ = 0;
}

void ScrollList::rebuildLayout() {
  if (sideways)
    layOutInLine();
  else
    layOutInRows();
  placeThumb();
}

// Hidden and destroyed cells are left out, so they leave no hole in the layout.
std::vector<Widget*> ScrollList::cells() const {
  std::vector<Widget*> found;
  for (Object* child : content.children())
    if (auto* cell = dynamic_cast<Widget*>(child); cell && cell->active && !cell->isDestroyed())
      found.push_back(cell);
  return found;
}

void ScrollList::layOutInRows() {
  const Vec2 view = extent();
  content.size.x = view.x - thumbLane;
  Vec2 used;
  float rowHeight = 0;
  for (Widget* cell : cells()) {
    // The first cell of a row is never wrapped, so one wider than the content still gets a place.
    if (used.x > 0 && used.x + cell->size.x > content.size.x)
      used = {0, used.y + std::exchange(rowHeight, 0) + gap_.y};
    cell->anchor = Anchor::TopLeft;
    cell->setPosition({used.x + cell->size.x / 2, -used.y - cell->size.y / 2});
    used.x += cell->size.x + gap_.x;
    rowHeight = std::max(rowHeight, cell->size.y);
  }
  content.size.y = used.y + rowHeight;
  // `content` is placed by its centre: with 400 in view of 1000, y runs from -300 at the top to
  // 300 at the bottom.
  content.setPosition({-thumbLane / 2, (view.y - content.size.y) / 2 + (1 - position_) * hiddenLength()});
}

void ScrollList::layOutInLine() {
  const Vec2 view = extent();
  float used = 0;
  for (Widget* cell : cells()) {
    cell->anchor = Anchor::Left;
    cell->setPosition({used + cell->size.x / 2, 0});
    used += cell->size.x + gap_.x;
  }
  content.size = {used, view.y - thumbLane};
  content.setPosition({(used - view.x) / 2 - (1 - position_) * hiddenLength(), thumbLane / 2});
}

void ScrollList::placeThumb() {
  thumb_.active = hiddenLength() > 0;
  if (!thumb_.active) return;
  const float view = along(extent());
  // With 400 in view of 1000 the thumb is 160 long, and its offset runs from -120 to 120.
  thumb_.size.y = std::max(view * view / along(content.size), shortestThumb);
  const float offset = (position_ - 0.5f) * (view - thumb_.size.y);
  thumb_.anchor = sideways ? Anchor::Bottom : Anchor::Right;
  thumb_.Angle = sideways ? 90 : 0;
  thumb_.setPosition(sideways ? Vec2{-offset, thumbLane / 2} : Vec2{-thumbLane / 2, offset});
}

void ScrollList::scrollBy(float pixels) {
  // The check also keeps the division from a zero length.
  if (hiddenLength() > 0) position_ = clamp01(position_ - pixels / hiddenLength());
}

void ScrollList::onDrag(const Pointer& pointer) {
  dragging_ = true;
  speed_ = sideways ? -pointer.movement.x : pointer.movement.y;
  scrollBy(speed_);
}

void ScrollList::onEndDrag(const Pointer& /*pointer*/) { dragging_ = false; }

void ScrollList::onWheel(float notches) {
  speed_ = 0;
  scrollBy(-notches * pixelsPerNotch);
}

void ScrollList::step() {
  if (!dragging_) scrollBy(speed_);
  // Under a resting finger the speed fades quickly, so a drag that pauses before the lift hardly
  // coasts. After a lift, a speed of 20 carries the list about 250 pixels.
  speed_ = std::abs(speed_) < 0.2f ? 0 : speed_ * (dragging_ ? 0.7f : 0.92f);
}

}  // namespace platform
