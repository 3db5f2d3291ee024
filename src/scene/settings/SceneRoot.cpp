/*
 * Looks up top-level objects of the active scene by exact name, and from that the object that
 * carries the scene's own name.
 */
#include "scene/settings/SceneRoot.h"

#include "platform/engine/scene/SceneManager.h"

namespace quillon::SceneRoot {

Ref<engine::GameObject> Find(std::string_view name) {
  for (const auto& root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
    // Children are not searched, and an object already scheduled for destruction still matches.
    if (root && root->Name() == name) return root;
  }
  return nullptr;
}

Ref<engine::GameObject> Get() { return Find(engine::SceneManager::GetActiveScene().name()); }

}  // namespace quillon::SceneRoot
