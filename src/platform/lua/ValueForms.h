#pragma once
/// Copied value forms: small engine values that cross into Lua as tables with the layer's own metatables,
/// so that scripts can build and change them without a call into the host.

#include <array>
#include <cstdint>

#include "platform/lua/Stack.h"

namespace quillon::lua {

/// The value forms the layer defines, with their fields in order.
enum class FormKind : uint8_t {
  Vector2,     ///< x, y
  Vector3,     ///< x, y, z
  Vector4,     ///< x, y, z, w
  Color,       ///< r, g, b, a
  Quaternion,  ///< x, y, z, w
  Bounds,      ///< center (x, y, z), extents (x, y, z)
  Ray,         ///< origin (x, y, z), direction (x, y, z)
  LayerMask,   ///< value
};
inline constexpr int kFormCount = 8;
/// The largest number of numbers in one form.
inline constexpr int kFormMaxSize = 6;
using FormValues = std::array<double, kFormMaxSize>;

/// How many numbers a form holds.
int FormSize(FormKind kind);
/// The form's Lua name ("Vector3").
const char* FormName(FormKind kind);

/// Pushes a new table of the form.
void PushForm(lua_State* L, FormKind kind, const FormValues& values);
/// Reads a table as the form: any table is taken, a missing or non-number field reading 0; another
/// kind of value is an argument error.
FormValues ReadForm(lua_State* L, int index, FormKind kind);
/// Whether the value is a table made as this form (its metatable is the form's). Does not convert.
bool IsForm(lua_State* L, int index, FormKind kind);
/// Pushes the form's class table (constructors, operators, helpers), for a binder to place.
void PushFormClass(lua_State* L, FormKind kind);

/// Maps a host value type to its form; an engine binder specialises it:
/// `template <> struct FormOf<Vector3> { static constexpr FormKind kind = FormKind::Vector3;
///  static void Store(const Vector3&, FormValues&); static Vector3 Load(const FormValues&); };`
template <class V>
struct FormOf;

template <class V, class = void>
struct HasForm : std::false_type {};
template <class V>
struct HasForm<V, std::void_t<decltype(FormOf<V>::kind)>> : std::true_type {};

}  // namespace quillon::lua
