/*
 * Keeps a single object across scenes: `Instance` tries the handle, then searches the scene, and
 * spawns one only if both find nothing.
 */
#include "hub/challenge/review_manager.h"

#include "platform/scene.h"

namespace pelka {

ReviewManager::ReviewManager() : Object("ReviewManager") { keepAcrossScenes(); }

ReviewManager& ReviewManager::Instance() {
  if (!instance) {
    const auto existing = scene().all<ReviewManager>();
    instance = existing.empty() ? &spawn<ReviewManager>() : existing.front();
  }
  return *instance;
}

}  // namespace pelka
