#pragma once
/// Registration of the engine core's types with the type registry.

namespace quillon::engine {

/// Adds the math values, log enums, objects, components, transforms and routines under their full names
/// ("Engine.Vector3", "Engine.GameObject", ...). Safe to call more than once.
void RegisterCoreTypes();

}  // namespace quillon::engine
