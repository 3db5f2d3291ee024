#pragma once
/// A binder group's registration list: the one place where a wrap is added, in the group's order.

#include <span>
#include <string_view>

#include "platform/lua/Binder.h"

namespace quillon {

/// One registration: the module path it goes in ("" for the root, "Quillon", "Quillon.KeyEvent", ...) and
/// the wrap's Register.
struct WrapEntry {
  std::string_view module;
  void (*registerWrap)(lua::Binder& binder);
};

/// Registers the entries in order, opening each entry's module inside the root. Main thread.
void RegisterWraps(lua::Binder& binder, std::span<const WrapEntry> entries);

}  // namespace quillon
