#pragma once
/// The type registrations of the start-up road's components, which the start scene and the launch
/// bundle's templates name.

namespace quillon {

/// Adds GameEntry, GameRuntime, ApplicationTool, GameStartMonitor, LuaClientExtend, LuaBehaviour,
/// LuaPhysicsBehaviour and Launch to the type registry, with the core's and the content's components.
/// Safe to call more than once. Main thread, before the start scene loads.
void RegisterAppTypes();

}  // namespace quillon
