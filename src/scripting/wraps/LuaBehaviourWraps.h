#pragma once
/// The wraps of the script-bound components, registered by group Quillon in module Quillon.

#include "platform/lua/Binder.h"

namespace quillon {

struct Quillon_LuaBehaviourWrap {
  static void Register(lua::Binder& binder);
};
/// Only the type, so that scripts can add it; everything else comes from LuaBehaviour.
struct Quillon_LuaPhysicsBehaviourWrap {
  static void Register(lua::Binder& binder);
};

}  // namespace quillon
