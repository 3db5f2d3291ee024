/*
 * Rebuilds the "scene_config" container on Refresh and removes it on Clear. Both work through the
 * owner's rootTransform, which is null whenever there is no container from the latest refresh. The
 * new object is created after the search loop, so the loop cannot pick it up.
 */
#include "scene/settings/RootSerializer.h"

#include "platform/engine/scene/SceneManager.h"
#include "scene/settings/SceneRoot.h"
#include "scene/settings/SceneSetting.h"

namespace quillon {

const TypeInfo& RootSerializer::StaticType() {
  static const TypeInfo type =
      ClassBuilder<RootSerializer, ISceneSerializer>("Quillon.RootSerializer").Build();
  return type;
}

void RootSerializer::Refresh() {
  Ref<SceneSetting> owner = Editor();
  // Reset before the early return, so a scene without its root object does not leave the owner
  // pointing at an earlier container.
  owner->rootTransform = nullptr;
  Ref<engine::GameObject> root = SceneRoot::Get();
  if (!root) return;
  owner->SetSceneName(root->Name());
  // Every earlier "scene_config" goes, also one made by a load earlier in this frame.
  for (const auto& top : engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
    // Objects already scheduled for destruction still show up in the list until the frame ends,
    // hence the last test.
    if (top && top->Name() == "scene_config" && !top->IsDestroyScheduled())
      engine::EngineObject::Destroy(top);
  }
  owner->rootTransform = engine::GameObject::Create("scene_config")->GetTransform();
}

void RootSerializer::Clear() {
  Ref<SceneSetting> owner = Editor();
  // Goes by the owner's reference, not by name; the scene name set in Refresh stays.
  if (owner->rootTransform) engine::EngineObject::DestroyImmediate(owner->rootTransform->GetGameObject());
  owner->rootTransform = nullptr;
}

}  // namespace quillon
