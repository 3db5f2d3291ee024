#pragma once
/// Script events: a named event with arguments, passed to the one Lua function that the scripts
/// registered as their event entry.

#include <span>

#include "base/Variant.h"

namespace quillon::lua {
class LuaFunction;
}

/// The first argument is the event's name by convention ("updater.finish", "screen.resize"). Emissions
/// while no function is set are dropped. Main thread only.
namespace quillon::EventDispatcher {

/// Stores the scripts' event entry; the reboot road forgets it before the scripts are cleaned.
void SetLuaDispatcher(Ref<lua::LuaFunction> luaFunction);
void ClearLuaDispatcher();
bool HasLuaDispatcher();

/// One protected call of the entry with every argument in order; a Lua error reaches the caller as a
/// LuaException.
void Emit(std::span<const Variant> args);
template <class... Args>
void Emit(const Args&... args) {
  const Variant values[] = {Variant(args)...};
  Emit(std::span<const Variant>(values));
}

}  // namespace quillon::EventDispatcher
