#pragma once

#include <map>
#include <set>

#include "platform/contacts.h"
#include "platform/object.h"
#include "platform/view.h"

namespace platform {

class Widget;

/// Owns the objects that are in play, and runs their part of a frame.
class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Camera camera;

  [[nodiscard]] Object& world() { return *world_; }
  /// Adds a layer for widgets that covers the screen, in front of the world and of earlier canvases.
  Widget& addCanvas(std::string name);
  /// From back to front.
  [[nodiscard]] std::vector<Widget*> canvases() const;

  /// The object at a path such as "/objects/gauge" or "/CANVAS/title"; null when there is none of that type.
  template <class T = Object>
  [[nodiscard]] T* find(std::string_view path) {
    return root_.find<T>(path.substr(1));
  }

  /// Every live object of a type, in the order of creation.
  template <class T>
  [[nodiscard]] std::vector<T*> all() const {
    std::vector<T*> found;
    for (const auto& object : objects_)
      if (T* match = dynamic_cast<T*>(object.get()); match && !object->destroyed_) found.push_back(match);
    return found;
  }
  [[nodiscard]] std::size_t objectCount() const { return objects_.size(); }

  /// Has the pictures whose names begin with `namePrefix` loaded now, so that no later frame waits for them.
  void preload(std::string_view namePrefix);
  /// Lets go of the pictures that are neither preloaded nor in view.
  void releaseUnusedResources() { ++resourceEpoch_; }
  [[nodiscard]] const std::set<int>& preloadedPages() const { return preloadedPages_; }
  [[nodiscard]] int resourceEpoch() const { return resourceEpoch_; }

  /// Object templates that are loaded by path.
  void defineTemplate(std::string path, std::function<Object&()> create);
  /// Null, and an error in the log, when the path names no template of that type.
  template <class T>
  T* instantiate(std::string_view path) {
    return dynamic_cast<T*>(instantiateObject(path));
  }

 private:
  friend class Object;
  friend class Runtime;

  struct Waiting {
    Handle<Object> owner;
    double startedAt;
    Routine routine;
  };

  void step();
  /// Sets up what is new and removes what is destroyed, until there is neither.
  void settle();
  void clear();
  void screenResized();
  void draw(DrawList& list, const Transform& worldToVertex, const Rect& screen) const;

  void moveSprites();
  void runRoutines();
  void setUpNewObjects();
  void removeDestroyed();
  void collectColliders(const Object& parent, const Transform& parentTransform);
  void drawChildren(const Object& parent, const Transform& parentTransform, float parentOpacity,
                    DrawList& list, const Rect& screen) const;
  void start(Object& owner, Routine routine);
  Object* instantiateObject(std::string_view path);

  Object root_;
  std::unique_ptr<Object> world_;
  std::vector<std::unique_ptr<Object>> objects_;  // In the order of creation.
  std::size_t setUpCount_ = 0;                    // So many of them are set up.
  std::vector<Object*> doomed_;
  std::vector<Waiting> waiting_;
  Contacts contacts_;
  std::map<std::string, std::function<Object&()>, std::less<>> templates_;
  std::set<int> preloadedPages_;
  int resourceEpoch_ = 0;
};

/// The running game's scene.
Scene& scene();

}  // namespace platform
