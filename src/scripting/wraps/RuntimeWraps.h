#pragma once
/// The wraps of the root runtime object, the application tool and the start watchdog, registered by
/// group Quillon in module Quillon.

#include "platform/lua/Binder.h"

namespace quillon {

struct Quillon_GameRuntimeWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_ApplicationToolWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_GameStartMonitorWrap {
  static void Register(lua::Binder& binder);
};

}  // namespace quillon
