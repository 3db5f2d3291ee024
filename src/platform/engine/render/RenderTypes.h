#pragma once
/// Registration of the render area's types.

namespace quillon::engine {

/// Adds shaders, materials, meshes, renderers, cameras, lights, render settings and their values under
/// their full names ("Engine.Material", "Engine.Camera", ...), and the loaders that read shaders and
/// materials from bundles. Safe to call more than once.
void RegisterRenderTypes();

}  // namespace quillon::engine
