/*
 * Finds or makes the object that carries per-world engine components, holding it weakly so that
 * this static reference does not keep it alive.
 */
#include "platform/engine/frame/EngineSystems.h"

#include "platform/engine/object/World.h"

namespace quillon::engine::EngineSystems {

Ref<GameObject> Host() {
  World::Current();  // throws without a world
  static WeakRef<GameObject> host;
  Ref<GameObject> live = host.Lock();
  if (!live) {
    live = GameObject::Create("[Engine Systems]");
    EngineObject::DontDestroyOnLoad(live);
    host = live;
  }
  return live;
}

}  // namespace quillon::engine::EngineSystems
