#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/object/GameObject.h"

namespace quillon::engine {

/// How a scene load treats the scenes already loaded.
enum class LoadSceneMode : int32_t {
  Single = 0,    ///< unloads them, keeping only the objects marked to survive
  Additive = 1,  ///< keeps them
};

/// A loaded scene, by handle; a copy stays valid as a name for the scene and reads as unloaded once the
/// scene is gone. Main thread.
struct Scene {
  int32_t handle = -1;

  /// Whether the handle names a scene that is, or was, loaded.
  bool IsValid() const;
  std::string name() const;
  /// The scene file, as found in the scene folders.
  std::string path() const;
  /// The scene's place in the build list, or -1 when it is not listed.
  int32_t buildIndex() const;
  bool isLoaded() const;
  /// Its root objects in scene order.
  std::vector<Ref<GameObject>> GetRootGameObjects() const;
  int32_t rootCount() const;

  friend bool operator==(const Scene& a, const Scene& b) { return a.handle == b.handle; }
};

const TypeInfo& DescribeType(TypeTag<LoadSceneMode>);

}  // namespace quillon::engine
