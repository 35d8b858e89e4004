#include "platform/ui/scroll_list.h"

namespace platform {
namespace {

constexpr float pixelsPerNotch = 80;
constexpr float thumbLane = 16;
constexpr float shortestThumb = 40;

}  // namespace

ScrollList::ScrollList(Place place, Vec2 gap, std::string_view thumbPicture)
    : Widget(place),
      content(add<Widget>()),
      thumb_(add<Image>(Place{.x = -thumbLane / 2, .anchor = Anchor::Right}, thumbPicture)),
      gap_(gap) {
  blocksPointer = true;
  clipsChildren = true;
}

void ScrollList::setScrollPosition(float position) {
  position_ = clamp01(position);
  speed_ = 0;
}

void ScrollList::rebuildLayout() {
  const Vec2 view = extent();
  content.size.x = view.x - thumbLane;
  Vec2 used;
  float rowHeight = 0;
  for (Object* child : content.children()) {
    auto* cell = dynamic_cast<Widget*>(child);
    if (!cell || !cell->active || cell->isDestroyed()) continue;
    if (used.x > 0 && used.x + cell->size.x > content.size.x)
      used = {0, used.y + std::exchange(rowHeight, 0) + gap_.y};
    cell->anchor = Anchor::TopLeft;
    cell->setPosition({used.x + cell->size.x / 2, -used.y - cell->size.y / 2});
    used.x += cell->size.x + gap_.x;
    rowHeight = std::max(rowHeight, cell->size.y);
  }
  content.size.y = used.y + rowHeight;
  content.setPosition({-thumbLane / 2, (view.y - content.size.y) / 2 + (1 - position_) * hiddenHeight()});

  thumb_.active = hiddenHeight() > 0;
  if (!thumb_.active) return;
  thumb_.size.y = std::max(view.y * view.y / content.size.y, shortestThumb);
  thumb_.Y = (position_ - 0.5f) * (view.y - thumb_.size.y);
}

void ScrollList::scrollBy(float pixels) {
  if (hiddenHeight() > 0) position_ = clamp01(position_ - pixels / hiddenHeight());
}

void ScrollList::onDrag(const Pointer& pointer) {
  dragging_ = true;
  speed_ = pointer.movement.y;
  scrollBy(speed_);
}

void ScrollList::onEndDrag(const Pointer& /*pointer*/) { dragging_ = false; }

void ScrollList::onWheel(float notches) {
  speed_ = 0;
  scrollBy(-notches * pixelsPerNotch);
}

void ScrollList::step() {
  if (!dragging_) scrollBy(speed_);
  speed_ = std::abs(speed_) < 0.2f ? 0 : speed_ * (dragging_ ? 0.7f : 0.92f);
}

}  // namespace platform
