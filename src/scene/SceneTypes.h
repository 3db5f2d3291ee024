#pragma once

namespace quillon {

/// Adds the scene components and their enums to the type registry under their full names
/// ("Quillon.SceneObject", "Quillon.SceneLODLevel", ...), so that scenes and templates can carry them. Safe
/// to call more than once. Main thread, at start-up.
void RegisterSceneTypes();

}  // namespace quillon
