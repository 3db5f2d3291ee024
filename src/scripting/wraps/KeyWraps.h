#pragma once
/// The wraps of the key pollers and their key states, registered by group Quillon.

#include "platform/lua/Binder.h"

namespace quillon {

struct Quillon_KeyEventWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_KeyEventDispatcherWrap {
  static void Register(lua::Binder& binder);
};
/// In modules Quillon.KeyEvent and Quillon.KeyEventDispatcher.
struct Quillon_KeyEvent_KeyStateWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_KeyEventDispatcher_KeyStateWrap {
  static void Register(lua::Binder& binder);
};

}  // namespace quillon
