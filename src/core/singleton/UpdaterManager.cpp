/*
 * Calls registered objects and one optional callback each frame, from a component made on first
 * request. Registration fills two lists, which Update and LateUpdate walk in order while holding a
 * reference to the component, so the lists outlive a ForceDestroy made by an entry.
 */
#include "core/singleton/UpdaterManager.h"

#include <algorithm>

#include "platform/engine/frame/Time.h"
#include "platform/engine/object/GameObject.h"

namespace quillon {

namespace {
Ref<UpdaterManager>& InstanceSlot() {
  static Ref<UpdaterManager> instance;
  return instance;
}
}  // namespace

const TypeInfo& UpdaterManager::StaticType() {
  static const TypeInfo type =
      ClassBuilder<UpdaterManager, engine::Behaviour>("Quillon.UpdaterManager").Build();
  return type;
}

Ref<UpdaterManager> UpdaterManager::Instance() {
  if (!InstanceSlot()) {
    InstanceSlot() = engine::GameObject::Create("UpdaterManager_Single")->AddComponent<UpdaterManager>();
  }
  return InstanceSlot();
}

void UpdaterManager::ForceDestroy() {
  // Emptied before the destruction, so an Instance call made meanwhile creates a new component
  // instead of returning the dying one.
  Ref<UpdaterManager> instance = std::move(InstanceSlot());
  InstanceSlot() = nullptr;
  if (instance) engine::EngineObject::DestroyImmediate(instance->GetGameObject());
}

// An object registered twice needs two removals; an unknown one is ignored.
void UpdaterManager::RemoveFirst(std::vector<Ref<IUpdate>>& list, const Ref<IUpdate>& up) {
  auto found = std::find(list.begin(), list.end(), up);
  if (found != list.end()) list.erase(found);
}

void UpdaterManager::Walk(const std::vector<Ref<IUpdate>>& list, float deltaTime) {
  for (size_t i = 0; i < list.size(); ++i) {
    Ref<IUpdate> entry = list[i];  // an entry may unregister itself during its call
    if (entry) entry->OnUpdate(deltaTime);
  }
}

void UpdaterManager::Update() {
  Ref<UpdaterManager> keep = RefTo(this);
  const float deltaTime = engine::Time::DeltaTime();
  Walk(update_list, deltaTime);
  // The copy keeps the callback alive if it replaces Updater while running.
  if (std::function<void(float)> updater = Updater) updater(deltaTime);
}

void UpdaterManager::LateUpdate() {
  Ref<UpdaterManager> keep = RefTo(this);
  Walk(lateupdate_list, engine::Time::DeltaTime());
}

}  // namespace quillon
