#pragma once
/// Registration of the navigation area's types.

namespace quillon::engine {

/// Adds the navigation data, paths and their values ("Engine.NavMeshData", "Engine.NavMeshHit", ...), and
/// the loader that reads baked navigation data from bundles. Safe to call more than once.
void RegisterNavigationTypes();

}  // namespace quillon::engine
