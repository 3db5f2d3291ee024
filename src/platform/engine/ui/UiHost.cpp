#include "platform/engine/ui/UiHost.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/World.h"

namespace quillon::engine {

Ref<GameObject> UiHostObject() {
  // Weak: the world owns the host, and a new world (a restart, the next test) makes its own.
  static WeakRef<GameObject> host;
  if (World::TryCurrent() == nullptr) return nullptr;
  if (Ref<GameObject> existing = host.Lock()) return existing;
  Ref<GameObject> made = GameObject::Create("[UI]");
  EngineObject::DontDestroyOnLoad(made);
  host = made;
  return made;
}

}  // namespace quillon::engine
