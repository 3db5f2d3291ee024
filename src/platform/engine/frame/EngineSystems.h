#pragma once
/// The hidden host of the engine areas' per-world state.

#include "platform/engine/object/GameObject.h"

namespace quillon::engine::EngineSystems {

/// The object, kept across scene loads, whose components hold what an engine area keeps for one world
/// (rendering, physics): made at the first use in a world, destroyed with it. Throws
/// InvalidOperationError when no world runs. Main thread.
Ref<GameObject> Host();

/// The area component T on the host, added at its first use in this world.
template <class T>
Ref<T> Get() {
  static Ref<T> cached;  // strong, so that a destroyed one is still safe to test
  if (!cached) {
    Ref<GameObject> host = Host();
    cached = host->GetComponent<T>();
    if (!cached) cached = host->AddComponent<T>();
  }
  return cached;
}

}  // namespace quillon::engine::EngineSystems
