#pragma once
/// The reference of the script interface, written from the registrations themselves: what
/// docs/script-interface.md holds and `./dev docs` writes.

#include <string>

struct lua_State;

namespace quillon {

/// Markdown: every type the state registers, by module and name, with its kind, base and members in
/// registration order. Main thread.
std::string InterfaceReference(lua_State* L);

/// The reference of a state bound as the player binds one, the voice group included.
std::string PlayerInterfaceReference();

}  // namespace quillon
