#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/animation.h"
#include "platform/frame_clock.h"
#include "platform/geometry.h"

namespace platform {

class Sprite;
class Widget;

/// Something that happens later: once `seconds` of game time have passed and `until`, if given, holds.
struct Routine {
  float seconds = 0;
  std::function<bool()> until;
  std::function<void()> action;
};

/// A node of the scene, which owns it. Objects are made with `add` or `spawn`, never directly.
///
/// The constructor is the creation step: it may add children, but has no parent yet. `setUp` runs once, later
/// in the same frame, so it sees what the creator has set meanwhile; `step` runs from the next frame on.
class Object {
  // These and `name` fill the first cache line, which most of a frame's walks over the scene can skip.
  Object* parent_ = nullptr;
  std::shared_ptr<const bool> alive_;  // Made when the first handle is taken.

 public:
  explicit Object(std::string objectName = {});
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  static void* operator new(std::size_t bytes);
  static void operator delete(void* block, std::size_t bytes);

  std::string name;

  // Placement within the parent.
  float X = 0, Y = 0;
  float ScaleX = 1, ScaleY = 1;
  float Angle = 0;
  float opacity = 1;   ///< Of the object and all below it.
  bool active = true;  ///< False hides the object and all below it, and stops their steps and contacts.

  [[nodiscard]] Vec2 position() const { return {X, Y}; }
  void setPosition(Vec2 position) {
    X = position.x;
    Y = position.y;
  }
  void setScale(float scale) { ScaleX = ScaleY = scale; }
  [[nodiscard]] Transform localTransform() const { return Transform::of({X, Y}, {ScaleX, ScaleY}, facing()); }
  /// The same, moved by the running animation.
  [[nodiscard]] Transform posedTransform(const Pose& pose) const;

  /// Creates a child, which is removed with this object.
  template <std::derived_from<Object> T, class... Args>
  T& add(Args&&... args) {
    // The place is taken first, so that a parent precedes the children that its constructor adds.
    const std::size_t place = reservePlace();
    return static_cast<T&>(adopt(place, std::make_unique<T>(std::forward<Args>(args)...)));
  }

  [[nodiscard]] Object* parent() const { return parent_; }
  [[nodiscard]] std::span<Object* const> children() const { return children_; }
  [[nodiscard]] bool activeInScene() const { return active && (!parent_ || parent_->activeInScene()); }

  /// The descendant at a path of names such as "row/detail"; null when there is none of that type.
  template <class T = Object>
  [[nodiscard]] T* find(std::string_view path) {
    return dynamic_cast<T*>(descendant(path));
  }

  /// Removes the object and its children at the end of the frame; the rest of the frame still sees them.
  void destroy();
  void destroyAfter(float seconds);
  void destroyChildren();
  [[nodiscard]] bool isDestroyed() const { return destroyed_; }
  [[nodiscard]] bool isSetUp() const { return setUp_; }
  /// For an object made with `spawn`: it and its children survive scene changes.
  void keepAcrossScenes() { kept_ = true; }

  /// The routine runs in a later frame, unless this object is gone by then.
  void start(Routine routine);
  void after(float seconds, std::function<void()> action) { start({seconds, {}, std::move(action)}); }

  /// Plays a state of `animator`.
  void play(std::string_view state) { animator.play(state); }

  /// The object as a widget, if it is one. The scene's walks ask this of every node in every frame, where a
  /// `dynamic_cast` would search the class tree each time.
  [[nodiscard]] virtual Widget* asWidget() { return nullptr; }
  [[nodiscard]] virtual const Widget* asWidget() const { return nullptr; }

 protected:
  virtual void setUp() {}
  virtual void step() {}
  /// Runs when the object is removed from a scene that goes on.
  virtual void onDestroy() {}
  virtual void onScreenResized() {}

 private:
  friend class Scene;
  friend class Sprite;
  template <class T>
  friend class Handle;

  static std::size_t reservePlace();
  Object& adopt(std::size_t place, std::unique_ptr<Object> child);
  Object* descendant(std::string_view path);

  /// The unit vector of `Angle`. Most objects never turn, so it is remembered.
  [[nodiscard]] Vec2 facing() const {
    if (Angle != facingAngle_) {
      facingAngle_ = Angle;
      facing_ = polar(Angle);
    }
    return facing_;
  }

  bool setUp_ = false, destroyed_ = false, kept_ = false, isSprite_ = false;
  mutable float facingAngle_ = 0;
  mutable Vec2 facing_{1, 0};
  std::vector<Object*> children_;

 public:
  Animator animator;
};

/// A reference to an object that may outlive it: it turns empty when the object is gone.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(T* object) : object_(object) {  // NOLINT(google-explicit-constructor)
    if (!object) return;
    Object& base = *object;
    if (!base.alive_) base.alive_ = std::make_shared<bool>();
    alive_ = base.alive_;
  }

  [[nodiscard]] T* get() const { return alive_.expired() ? nullptr : object_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  T* object_ = nullptr;
  std::weak_ptr<const bool> alive_;
};

/// The parent of everything in the world, "/objects".
Object& world();

/// Creates an object in the world.
template <std::derived_from<Object> T, class... Args>
T& spawn(Args&&... args) {
  return world().add<T>(std::forward<Args>(args)...);
}

template <std::derived_from<Object> T, class... Args>
T& spawnAt(Vec2 position, Args&&... args) {
  T& object = spawn<T>(std::forward<Args>(args)...);
  object.setPosition(position);
  return object;
}

}  // namespace platform
