/*
 * Runs a scene's share of each frame: it moves sprites, steps objects, runs due routines, resolves
 * contacts and fills the draw list. Objects live in one list in the order of creation, where
 * setUpCount_ parts those that are set up from the new ones behind them. Destroyed objects stay in
 * the lists until removeDestroyed has told them, so walks can go on while handlers create and
 * destroy. Contacts and drawing follow the tree below the world instead, as places and opacity
 * build up from parent to child.
 */
#include "platform/scene.h"

#include <fmt/core.h>

#include "platform/log.h"
#include "platform/prefetch.h"
#include "platform/runtime.h"
#include "platform/ui/widget.h"

namespace platform {
namespace {

/// A wait such as 0.6f is a hair longer than the 36 steps that it means.
constexpr double waitTolerance = 1e-5;

// What the walks read: an object's flags and place, then a sprite's velocity, then its picture and collider.
constexpr Lines flags{1, 2}, motion{1, 3}, body{1, 4};

/// Entry `i` of a list that is being walked, of whose objects these lines are read.
template <class List>
Object& walk(const List& list, std::size_t i, Lines lines) {
  // Far enough ahead for the memory to arrive while the entries before it are being worked on.
  constexpr std::size_t lookAhead = 40;
  if (i + lookAhead < list.size()) prefetch(std::to_address(list[i + lookAhead]), lines);
  return *list[i];
}

template <class List>
void eraseDestroyed(List& list) {
  // Living entries move forward in their old order: A, destroyed, B becomes A, B, destroyed, and
  // then loses its tail. Swapping leaves the freeing of owned objects to the resize, after the
  // walk.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (!walk(list, i, flags).isDestroyed()) std::swap(list[kept++], list[i]);
  list.resize(kept);
}

}  // namespace

// The world hangs under the root but is owned apart from objects_, so clear never removes it.
Scene::Scene() : world_(std::make_unique<Object>("objects")) { root_.children_.push_back(world_.get()); }

Scene::~Scene() = default;

Widget& Scene::addCanvas(std::string name) {
  auto& canvas = root_.add<Widget>(Place::filling());
  canvas.name = std::move(name);
  return canvas;
}

std::vector<Widget*> Scene::canvases() const {
  std::vector<Widget*> found;
  for (Object* child : root_.children_)
    if (Widget* canvas = child->asWidget()) found.push_back(canvas);
  return found;
}

void Scene::preload(std::string_view namePrefix) {
  preloadedPages_.merge(runtime().pictures().pagesOf(namePrefix));
}

void Scene::defineTemplate(std::string path, std::function<Object&()> create) {
  templates_[std::move(path)] = std::move(create);
}

Object* Scene::instantiateObject(std::string_view path) {
  if (const auto found = templates_.find(path); found != templates_.end()) return &found->second();
  logError(fmt::format("missing template {}", path));
  return nullptr;
}

void Scene::step() {
  moveSprites();
  // By index, since a step may create objects.
  for (std::size_t i = 0; i < setUpCount_; ++i)
    if (Object& object = walk(objects_, i, wholeObject); object.activeInScene()) object.step();
  runRoutines();
  // What the steps and routines have created is set up before the colliders are collected, but has
  // its own first step in the next frame.
  setUpNewObjects();
  if (frameClock.stepScale > 0) {
    collectColliders(*world_, {});
    contacts_.resolve();
  }
  settle();
}

void Scene::settle() {
  // Setting up may destroy objects and removing may create some, so one pass of each is not
  // enough.
  while (setUpCount_ < objects_.size() || !doomed_.empty()) {
    setUpNewObjects();
    removeDestroyed();
  }
  for (Widget* canvas : canvases()) canvas->arrangeAll();
}

void Scene::moveSprites() {
  const float seconds = frameTime();
  for (std::size_t i = 0; i < setUpCount_; ++i) {
    Object& object = walk(objects_, i, motion);
    // Looks at the sprite's own flag alone, so a sprite below an inactive parent still moves.
    if (!object.isSprite_ || !object.active) continue;
    auto& sprite = static_cast<Sprite&>(object);
    // The velocity changes before the place does: from rest, with gravity 10 and half a second, VY
    // becomes -5 and Y falls by 2.5.
    sprite.VY -= sprite.gravity * seconds;
    sprite.X += sprite.VX * seconds;
    sprite.Y += sprite.VY * seconds;
    sprite.idleTime += sprite.idleSpeed * seconds;
  }
}

void Scene::start(Object& owner, Routine routine) {
  waiting_.push_back({&owner, frameClock.gameTime, std::move(routine)});
}

void Scene::runRoutines() {
  const auto isDue = [](const Waiting& waiting) {
    const double waited = frameClock.gameTime - waiting.startedAt;
    // A wait of 0 still lasts until game time has moved on. The condition is asked only once the
    // seconds are over.
    return waited > 0 && waited + waitTolerance >= waiting.routine.seconds &&
           (!waiting.routine.until || waiting.routine.until());
  };
  // NOLINTNEXTLINE(modernize-loop-convert): the list grows on the way.
  for (std::size_t i = 0, count = waiting_.size(); i < count; ++i) {
    if (!waiting_[i].owner || !isDue(waiting_[i])) continue;
    // Taken out first, since the action may start more routines.
    waiting_[i].owner = {};
    // The action runs from a temporary, because a routine that it starts may make waiting_ move
    // its entries.
    std::exchange(waiting_[i].routine.action, {})();
  }
  std::erase_if(waiting_, [](const Waiting& waiting) { return !waiting.owner; });
}

void Scene::setUpNewObjects() {
  while (setUpCount_ < objects_.size()) {
    // Counted before setUp runs, so that a nested call goes on with the next object instead of
    // repeating this one.
    Object& object = walk(objects_, setUpCount_++, wholeObject);
    object.setUp_ = true;
    // An object destroyed before its turn skips setUp but still gets onDestroy.
    if (!object.destroyed_) object.setUp();
  }
}

void Scene::removeDestroyed() {
  if (doomed_.empty()) return;
  std::vector<Object*> parents;
  for (std::size_t i = 0; i < doomed_.size(); ++i) {  // A handler may add more.
    Object& object = walk(doomed_, i, wholeObject);
    object.onDestroy();
    // Only surviving parents need their lists cleaned; the children list of a destroyed parent
    // goes with it.
    if (!object.parent_->destroyed_ && std::ranges::find(parents, object.parent_) == parents.end())
      parents.push_back(object.parent_);
    setUpNewObjects();
  }
  doomed_.clear();
  // The children lists come first, since they hold plain pointers whose flags can be read only
  // until objects_ frees the objects.
  for (Object* parent : parents) eraseDestroyed(parent->children_);
  eraseDestroyed(objects_);
  // Holds because setUpNewObjects ran after the last handler, so nothing new is left.
  setUpCount_ = objects_.size();
}

// Expects a settled scene, as changeScene provides, because it counts all that remains as set up.
// No onDestroy is called here.
void Scene::clear() {
  for (const auto& object : objects_) {
    // A parent precedes its children, so its own fate is known by now.
    const bool stays = object->parent_ == world_.get()
                           ? object->kept_
                           : object->parent_ != &root_ && !object->parent_->destroyed_;
    object->destroyed_ = object->destroyed_ || !stays;
  }
  eraseDestroyed(root_.children_);
  eraseDestroyed(world_->children_);
  eraseDestroyed(objects_);
  setUpCount_ = objects_.size();
  camera = {};
  templates_.clear();
  preloadedPages_.clear();
  releaseUnusedResources();
}

void Scene::screenResized() {
  for (std::size_t i = 0; i < setUpCount_; ++i) objects_[i]->onScreenResized();
}

void Scene::collectColliders(const Object& parent, const Transform& parentTransform) {
  for (std::size_t i = 0; i < parent.children_.size(); ++i) {
    Object* object = &walk(parent.children_, i, body);
    if (!object->active || object->destroyed_) continue;
    // The world's own place is left out, which also spares its direct children a multiplication.
    const Transform transform =
        &parent == world_.get() ? object->localTransform() : parentTransform * object->localTransform();
    if (object->isSprite_) {
      auto& sprite = static_cast<Sprite&>(*object);
      if (sprite.collider.enabled && sprite.collider.shape != Collider::Shape::None)
        contacts_.add(sprite, transform);
    }
    if (!object->children_.empty()) collectColliders(*object, transform);
  }
}

void Scene::draw(DrawList& list, const Transform& worldToVertex, const Rect& screen) const {
  drawChildren(*world_, worldToVertex, 1, list, screen);
}

void Scene::drawChildren(const Object& parent, const Transform& parentTransform, float parentOpacity,
                         DrawList& list, const Rect& screen) const {
  for (std::size_t i = 0; i < parent.children_.size(); ++i) {
    const Object* object = &walk(parent.children_, i, body);
    if (!object->active || !object->setUp_) continue;
    const Pose pose = object->animator ? object->animator.pose() : Pose{};
    const float opacity = parentOpacity * object->opacity * pose.opacity;
    // Opacity multiplies down the tree, 0.5 below 0.5 giving 0.25, so nothing below an invisible
    // object can show.
    if (opacity <= 0) continue;
    // The animator's pose is applied for drawing; collectColliders places objects without it.
    const Transform transform = parentTransform * object->posedTransform(pose);
    if (object->isSprite_) {
      const auto& sprite = static_cast<const Sprite&>(*object);
      if (sprite.picture && transform.bounds(Rect::around({}, sprite.size)).overlaps(screen)) {
        Mesh& mesh = list.meshFor(sprite.order, sprite.picture->layers.front().tile.page);
        Painter{mesh, transform, {.a = opacity}}.picture(*sprite.picture, sprite.size, sprite.color,
                                                         sprite.idleTime, sprite.cutoff);
      }
    }
    // Children are visited even when the sprite itself is out of view, since they may reach into
    // it.
    if (!object->children_.empty()) drawChildren(*object, transform, opacity, list, screen);
  }
}

}  // namespace platform
