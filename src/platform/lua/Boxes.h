#pragma once
/// Boxed values: host structures other than the value forms (rectangles, dates, own records) cross into
/// Lua as a copy inside a userdata.

#include <cstddef>
#include <new>
#include <type_traits>
#include <typeinfo>

#include "platform/lua/Stack.h"

namespace quillon::lua {

/// Identifies one boxed type: its host type and name for messages.
struct BoxTag {
  const std::type_info* type;
  size_t size;
  void (*copy)(void* storage, const void* value);
  void (*destroy)(void* value);
};

/// Pushes a box holding a copy of `value`, with the type's registered metatable or else a plain one with
/// a text form.
void PushBoxCopy(lua_State* L, const BoxTag& tag, const void* value);
/// The storage of a box of that tag at `index`, or null.
void* BoxAt(lua_State* L, int index, const BoxTag& tag);

template <class S>
const BoxTag& BoxTagOf() {
  static_assert(alignof(S) <= 8, "Lua keeps userdata 8-aligned");
  static const BoxTag tag{
      &typeid(S), sizeof(S),
      [](void* storage, const void* value) { new (storage) S(*static_cast<const S*>(value)); },
      [](void* value) { static_cast<S*>(value)->~S(); }};
  return tag;
}

template <class S>
void PushBoxed(lua_State* L, const S& value) {
  PushBoxCopy(L, BoxTagOf<S>(), &value);
}

template <class S>
S* BoxedAt(lua_State* L, int index) {
  return static_cast<S*>(BoxAt(L, index, BoxTagOf<S>()));
}

}  // namespace quillon::lua
