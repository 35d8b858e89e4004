/*
 * Handles how scene nodes are joined, found and removed. The scene's `objects_` owns them, while
 * parents and children refer to each other by plain pointers. `destroy` only marks and queues, so
 * those pointers stay usable for the moment.
 */
#include "platform/object.h"

#include "platform/leak_detection.h"
#include "platform/scene.h"

namespace platform {

Object::Object(std::string objectName) : name(std::move(objectName)) {
  leak_detection::created(this, "object");
}

Object::~Object() { leak_detection::released(this); }

Transform Object::posedTransform(const Pose& pose) const {
  return Transform::of(position() + pose.offset, Vec2{ScaleX, ScaleY} * pose.scale,
                       pose.angle == 0 ? facing() : polar(Angle + pose.angle));
}

void Object::destroy() {
  if (destroyed_) return;
  // Marked before the children are visited; a repeated call returns above, so nothing is queued
  // twice.
  destroyed_ = true;
  scene().doomed_.push_back(this);
  destroyChildren();
}

void Object::destroyAfter(float seconds) {
  after(seconds, [this] { destroy(); });
}

void Object::destroyChildren() {
  for (Object* child : children_) child->destroy();
}

void Object::start(Routine routine) { scene().start(*this, std::move(routine)); }

std::size_t Object::reservePlace() {
  scene().objects_.emplace_back();
  // An index stays right when the child's constructor adds objects and the list grows: a parent at
  // 5 gets children at 6 and 7.
  return scene().objects_.size() - 1;
}

Object& Object::adopt(std::size_t place, std::unique_ptr<Object> child) {
  Object& adopted = *child;
  scene().objects_[place] = std::move(child);
  adopted.parent_ = this;
  children_.push_back(&adopted);
  // `destroyChildren` has already run by then and would miss this late child.
  if (destroyed_) adopted.destroy();
  return adopted;
}

Object* Object::descendant(std::string_view path) {
  const std::size_t slash = path.find('/');
  for (Object* child : children_) {
    if (child->destroyed_ || child->name != path.substr(0, slash)) continue;
    // Only the first living child of that name is followed: "row/detail" gives null if the first
    // "row" lacks a "detail", even if a second has one.
    return slash == std::string_view::npos ? child : child->descendant(path.substr(slash + 1));
  }
  return nullptr;
}

}  // namespace platform
