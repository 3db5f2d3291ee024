#pragma once

namespace quillon::engine {

/// Adds the engine's content types to the type registry under their full names ("Engine.TextAsset",
/// "Engine.AssetBundle", "Engine.LoadSceneMode", ...): assets and bundles, scenes, device facts. Bundles
/// find the types of their assets there. Safe to call more than once. Main thread, at start-up.
void RegisterContentTypes();

}  // namespace quillon::engine
