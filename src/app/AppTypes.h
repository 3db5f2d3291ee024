#pragma once
/// The type registrations of the start-up road's components, which the start scene and the launch
/// bundle's templates name.

namespace quillon {

/// Adds GameEntry, GameRuntime, ApplicationTool, GameStartMonitor, LuaClientExtend, LuaBehaviour,
/// LuaPhysicsBehaviour and Launch to the type registry, with the core's and the content's components.
/// Safe to call more than once. Main thread, before the start scene loads.
void RegisterAppTypes();

/// Every area of the engine, so that a game's scenes may hold cameras, lights, canvases and the rest, then
/// RegisterAppTypes: what a player registers before its start scene. Safe to call more than once.
void RegisterPlayerTypes();

}  // namespace quillon
