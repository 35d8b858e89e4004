/*
 * Places, hit-tests and draws a tree of widgets. Each widget's transform is relative to its parent
 * and depends on the parent's extent, so sizes and positions are worked out by walking up the
 * tree, while hits, arranging and drawing walk down it. `hit` searches children in the reverse of
 * the order in which `drawAll` paints them, so the frontmost one wins.
 */
#include "platform/ui/widget.h"

#include "platform/runtime.h"

namespace platform {

Widget::Widget(Place place)
    : size{place.width, place.height}, anchor(place.anchor), fillsParent(place.fillsParent) {
  setPosition({place.x, place.y});
}

Vec2 Widget::parentExtent() const {
  const Widget* above = parentWidget();
  return above ? above->extent() : runtime().screen().visibleLayout();
}

// A margin of 20 by 6 is stored as a size of (-40, -12), so a parent of 300 by 60 gives 260 by 48.
Vec2 Widget::extent() const { return fillsParent ? parentExtent() + size : size; }

Transform Widget::toParent(const Pose& pose) const {
  Transform transform = posedTransform(pose);
  // `Anchor::TopLeft` in a parent of 1280 by 720 shifts the origin by (-640, 360).
  if (anchor != Anchor::Centre) transform.origin += anchor * parentExtent() / 2;
  return transform;
}

Transform Widget::toLayout() const {
  const Widget* above = parentWidget();
  return (above ? above->toLayout() : Transform{}) * toParent(animator.pose());
}

// Clipping is not considered: a widget scrolled out of its list still counts as shown.
bool Widget::isShown() const {
  const Widget* above = parentWidget();
  return active && opacity * animator.pose().opacity > 0 && (!above || above->isShown());
}

Widget* Widget::hit(Vec2 point) {
  if (!active || isDestroyed() || !animator.takesInput()) return nullptr;
  const Pose pose = animator.pose();
  // A panel that has only just begun to fade in already guards what lies under it.
  if (opacity <= 0 || (pose.opacity <= 0 && animator.normalizedTime() > 0)) return nullptr;
  const Vec2 local = toParent(pose).undo(point);
  const bool inside = Rect::around({}, extent()).contains(local);
  if (clipsChildren && !inside) return nullptr;
  for (auto child = children().rbegin(); child != children().rend(); ++child)
    if (Widget* widget = (*child)->asWidget())
      if (Widget* found = widget->hit(local)) return found;
  // Null lets the caller go on to the siblings behind, so a widget that does not block is
  // transparent to the pointer.
  return blocksPointer && inside ? this : nullptr;
}

void Widget::arrangeAll() {
  arrange();
  for (Object* child : children())
    if (Widget* widget = child->asWidget()) widget->arrangeAll();
}

void Widget::drawAll(const Painter& parentPainter) const {
  if (!active || !isSetUp()) return;
  Pose pose = animator.pose();
  const Look state = look();
  // The look's scale affects drawing alone; `hit` uses the plain pose, so the touch area stays the
  // same.
  pose.scale = pose.scale * state.scale;
  Painter painter{parentPainter.mesh, parentPainter.transform * toParent(pose),
                  parentPainter.tint * state.tint * Color{.a = opacity * pose.opacity}, parentPainter.clip};
  if (painter.tint.a <= 0) return;

  const Rect screen{{}, runtime().screen().size};
  const Rect bounds = painter.transform.bounds(Rect::around({}, extent()));
  // Children are still visited when this widget is out of view, as they may reach beyond its box.
  if (bounds.overlaps(painter.clip.value_or(screen))) paint(painter);
  if (clipsChildren) {
    if (!bounds.overlaps(painter.clip.value_or(screen))) return;
    // Intersecting keeps an inner clip from showing what an outer one hides.
    painter.clip = bounds.intersection(painter.clip.value_or(screen));
  }
  for (const Object* child : children())
    if (const Widget* widget = child->asWidget()) widget->drawAll(painter);
}

Image::Image(Place place, std::string_view pictureName, Fit howToFit)
    : Widget(place), picture(findPicture(pictureName)), fit(howToFit) {
  if (picture && !fillsParent && size == Vec2{}) size = picture->size;
}

void Image::paint(const Painter& painter) const {
  Vec2 shown = extent();
  if (!picture || shown.x <= 0 || shown.y <= 0) return;
  if (fit != Fit::Stretch && picture->border == 0) {
    const Vec2 ratio = shown / picture->size;
    // A picture of 100 by 50 in a box of 200 by 200 becomes 200 by 100 with `Contain`, and 400 by
    // 200 with `Cover`, which reaches beyond the box.
    shown = picture->size * (fit == Fit::Contain ? std::min(ratio.x, ratio.y) : std::max(ratio.x, ratio.y));
  }
  painter.picture(*picture, shown, color, frameClock.realTime);
}

}  // namespace platform
