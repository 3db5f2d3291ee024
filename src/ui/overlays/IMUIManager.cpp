#include "ui/overlays/IMUIManager.h"

#include "platform/engine/frame/EngineSystems.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/World.h"

namespace quillon {

using engine::GameObject;

namespace {

Ref<IMUIManager>& Slot() {
  static Ref<IMUIManager> manager;
  return manager;
}

// The run's engine host lives as long as the world; holding it weakly ties the destroyed state to the
// world it happened in, so that a later world (a test, a restarted engine) starts with a fresh manager.
WeakRef<GameObject>& DestroyedIn() {
  static WeakRef<GameObject> host;
  return host;
}

}  // namespace

const TypeInfo& IMUIManager::StaticType() {
  static const TypeInfo type = ClassBuilder<IMUIManager, engine::Behaviour>("Quillon.IMUIManager")
                                   .Field("listenerCount", &IMUIManager::listenerCount)
                                   .Build();
  return type;
}

bool IMUIManager::isDestroyed() { return static_cast<bool>(DestroyedIn().Lock()); }

Ref<IMUIManager> IMUIManager::instance() {
  if (isDestroyed() || engine::World::TryCurrent() == nullptr) return nullptr;
  if (!Slot()) {
    Ref<GameObject> object = GameObject::Create("IMUIManager");
    engine::EngineObject::DontDestroyOnLoad(object);
    Slot() = object->AddComponent<IMUIManager>();
    Slot()->UpdateEnabled();
  }
  return Slot();
}

void IMUIManager::Add(OnGUIDelegate listener) {
  Ref<IMUIManager> manager = instance();
  if (!manager) return;
  manager->listeners_.push_back(std::move(listener));
  manager->listenerCount = static_cast<int32_t>(manager->listeners_.size());
  manager->UpdateEnabled();
}

void IMUIManager::Remove(const OnGUIDelegate& listener) {
  Ref<IMUIManager> manager = instance();
  if (!manager) return;
  for (OnGUIDelegate& entry : manager->listeners_) {
    if (entry == listener) entry = nullptr;
  }
}

void IMUIManager::Clear() {
  if (Ref<IMUIManager> manager = instance()) manager->listeners_.clear();
}

bool IMUIManager::IsVisible() {
  Ref<IMUIManager> manager = instance();
  return manager && manager->visible_;
}

void IMUIManager::SetVisible(bool visible) {
  Ref<IMUIManager> manager = instance();
  if (!manager) return;
  manager->visible_ = visible;
  manager->UpdateEnabled();
}

void IMUIManager::OnGUI() {
  // The length is read at every step: a callback added during the pass runs in it. A callback that
  // throws ends the pass before the compaction, and the next GUI event starts from the first entry.
  for (size_t i = 0; i < listeners_.size(); ++i) {
    OnGUIDelegate listener = listeners_[i];
    if (listener) listener();
  }
  std::erase_if(listeners_, [](const OnGUIDelegate& entry) { return !entry; });
  listenerCount = static_cast<int32_t>(listeners_.size());
  if (listenerCount == 0) UpdateEnabled();
}

void IMUIManager::OnDestroy() {
  listeners_.clear();
  if (Slot().Get() == this) Slot() = nullptr;
  DestroyedIn() = engine::EngineSystems::Host();
}

void IMUIManager::UpdateEnabled() {
  bool wanted = visible_ && !listeners_.empty();
  if (Enabled() != wanted) SetEnabled(wanted);
}

}  // namespace quillon
