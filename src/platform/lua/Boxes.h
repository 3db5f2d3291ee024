#pragma once
/// Boxed values: host structures other than the value forms (rectangles, dates, own records) cross into
/// Lua as a copy inside a userdata.

#include <concepts>
#include <cstddef>
#include <new>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/lua/Stack.h"

namespace quillon::lua {

/// Identifies one boxed type: its host type, how to copy and destroy it, and its text form and equality
/// when the structure has them (null otherwise).
struct BoxTag {
  const std::type_info* type;
  size_t size;
  void (*copy)(void* storage, const void* value);
  void (*destroy)(void* value);
  std::string (*text)(const void* value);
  bool (*equals)(const void* a, const void* b);
};

/// Pushes a box holding a copy of `value`, with the type's registered metatable or else a plain one with
/// a text form.
void PushBoxCopy(lua_State* L, const BoxTag& tag, const void* value);
/// The storage of a box of that tag at `index`, or null.
void* BoxAt(lua_State* L, int index, const BoxTag& tag);

/// Sets the metamethods every box shares (__gc, __tostring, __eq) into the table on the top.
void SetBoxMetamethods(lua_State* L);

template <class S>
const BoxTag& BoxTagOf() {
  static_assert(alignof(S) <= 8, "Lua keeps userdata 8-aligned");
  static const BoxTag tag{
      &typeid(S),
      sizeof(S),
      [](void* storage, const void* value) { new (storage) S(*static_cast<const S*>(value)); },
      [](void* value) { static_cast<S*>(value)->~S(); },
      [] {
        if constexpr (requires(const S& s) { std::string(s.ToString()); }) {
          return +[](const void* value) { return std::string(static_cast<const S*>(value)->ToString()); };
        } else {
          return static_cast<std::string (*)(const void*)>(nullptr);
        }
      }(),
      [] {
        if constexpr (std::equality_comparable<S>) {
          return +[](const void* a, const void* b) {
            return *static_cast<const S*>(a) == *static_cast<const S*>(b);
          };
        } else {
          return static_cast<bool (*)(const void*, const void*)>(nullptr);
        }
      }()};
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
