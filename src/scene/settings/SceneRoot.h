#pragma once
/// Finding the scene root object: the top-level object named after the active scene.

#include <string_view>

#include "platform/engine/object/GameObject.h"

namespace quillon::SceneRoot {

/// The active scene's first top-level object named `name`, in scene order; null when none.
Ref<engine::GameObject> Find(std::string_view name);
/// The active scene's root object: its top-level object of the scene's own name.
Ref<engine::GameObject> Get();

}  // namespace quillon::SceneRoot
