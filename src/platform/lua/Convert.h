#pragma once
/// How host values cross the Lua stack. Traits<T> gives, per host type, a type test that does not convert
/// (used to tell overloads apart), a converting checked read, and a push; a type whose read takes more
/// than its test also says what its read takes (Fits).

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "base/Numbers.h"
#include "base/OrderedMap.h"
#include "base/Ref.h"
#include "base/Text.h"
#include "base/TypeInfo.h"
#include "base/Variant.h"
#include "platform/lua/Boxes.h"
#include "platform/lua/Enums.h"
#include "platform/lua/Handles.h"
#include "platform/lua/Stack.h"
#include "platform/lua/ValueForms.h"

namespace quillon::lua {

template <class T, class Enable = void>
struct Traits;

/// Whether T's read takes the value at `i`, converting it where it must: the second look of an overload
/// set registered to convert, when no signature takes the arguments as they are.
template <class T>
bool Fits(lua_State* L, int i) {
  using S = std::remove_cvref_t<T>;
  if constexpr (requires { Traits<S>::Fits(L, i); }) {
    return Traits<S>::Fits(L, i);
  } else {
    return Traits<S>::Test(L, i);
  }
}

/// A string, nil or a number: what the string reads take.
inline bool FitsString(lua_State* L, int i) {
  ValueType type = TypeAt(L, i);
  return type == ValueType::String || type == ValueType::Nil || type == ValueType::Number;
}

/// Raw bytes, read from and pushed as a Lua string.
using Bytes = std::vector<uint8_t>;

/// A trailing parameter list: collects every remaining argument as T.
template <class T>
struct Params {
  std::vector<T> values;
};

/// Counts the arguments the member takes from Lua: output parameters take none.
template <class T>
inline constexpr bool IsOutput =
    std::is_lvalue_reference_v<T> && !std::is_const_v<std::remove_reference_t<T>>;

template <class T>
struct IsParams : std::false_type {};
template <class T>
struct IsParams<Params<T>> : std::true_type {};

template <>
struct Traits<bool> {
  static bool Test(lua_State* L, int i) { return TypeAt(L, i) == ValueType::Boolean; }
  static bool Read(lua_State* L, int i) { return CheckBool(L, i); }
  static void Push(lua_State* L, bool value) { PushBool(L, value); }
};

/// Integers: a Lua integer is taken as it is (64-bit unsigned by its bit pattern), a float truncates toward
/// zero; NaN, and a number the type cannot hold, are an argument error.
template <class I>
struct Traits<I, std::enable_if_t<ArithmeticInteger<I>>> {
  static bool Test(lua_State* L, int i) { return TypeAt(L, i) == ValueType::Number; }
  static I Read(lua_State* L, int i) {
    if constexpr (std::is_unsigned_v<I> && sizeof(I) == 8) {
      return static_cast<I>(CheckUnsigned64(L, i));
    } else {
      using Limits = std::numeric_limits<I>;
      return static_cast<I>(
          CheckIntegerIn(L, i, static_cast<int64_t>(Limits::min()), static_cast<int64_t>(Limits::max())));
    }
  }
  static void Push(lua_State* L, I value) { PushInteger(L, static_cast<int64_t>(value)); }
};

template <>
struct Traits<float> {
  static bool Test(lua_State* L, int i) { return TypeAt(L, i) == ValueType::Number; }
  static float Read(lua_State* L, int i) { return RoundToFloat(CheckNumber(L, i)); }
  static void Push(lua_State* L, float value) { PushNumber(L, static_cast<double>(value)); }
};

template <>
struct Traits<double> {
  static bool Test(lua_State* L, int i) { return TypeAt(L, i) == ValueType::Number; }
  static double Read(lua_State* L, int i) { return CheckNumber(L, i); }
  static void Push(lua_State* L, double value) { PushNumber(L, value); }
};

/// Strings; nil reads as the empty string, since this type has no null.
template <>
struct Traits<std::string> {
  static bool Test(lua_State* L, int i) {
    ValueType type = TypeAt(L, i);
    return type == ValueType::String || type == ValueType::Nil;
  }
  static bool Fits(lua_State* L, int i) { return FitsString(L, i); }
  static std::string Read(lua_State* L, int i) {
    return TypeAt(L, i) == ValueType::Nil ? std::string() : CheckString(L, i);
  }
  static void Push(lua_State* L, const std::string& value) { PushString(L, value); }
};

/// Strings where null and empty differ: nil is null both ways.
template <>
struct Traits<NullableString> {
  static bool Test(lua_State* L, int i) { return Traits<std::string>::Test(L, i); }
  static bool Fits(lua_State* L, int i) { return FitsString(L, i); }
  static NullableString Read(lua_State* L, int i) {
    if (TypeAt(L, i) == ValueType::Nil) return std::nullopt;
    return CheckString(L, i);
  }
  static void Push(lua_State* L, const NullableString& value) {
    if (value) {
      PushString(L, *value);
    } else {
      PushNil(L);
    }
  }
};

template <>
struct Traits<Bytes> {
  static bool Test(lua_State* L, int i) { return TypeAt(L, i) == ValueType::String; }
  static Bytes Read(lua_State* L, int i) {
    if (TypeAt(L, i) != ValueType::String) RaiseTypeError(L, i, "string");
    std::string_view bytes = StringAt(L, i);
    return Bytes(bytes.begin(), bytes.end());
  }
  static void Push(lua_State* L, const Bytes& value) {
    PushString(L, std::string_view(reinterpret_cast<const char*>(value.data()), value.size()));
  }
};

/// Enums: an enum value of the type, a number, or a value's name; pushed through the type's push hook.
template <class E>
struct Traits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static_assert(sizeof(E) <= 4, "bound enums have a fixed 32-bit underlying type");
  static bool Test(lua_State* L, int i) { return IsEnum(L, i, TypeOf<E>()); }
  static bool Fits(lua_State* L, int i) {
    switch (TypeAt(L, i)) {
      case ValueType::Number:
        return true;
      case ValueType::String:
        return TypeOf<E>().EnumValueOf(StringAt(L, i)).has_value();
      default:
        return Test(L, i);
    }
  }
  static E Read(lua_State* L, int i) { return static_cast<E>(ReadEnum(L, i, TypeOf<E>())); }
  static void Push(lua_State* L, E value) { PushEnum(L, TypeOf<E>(), static_cast<int64_t>(value)); }
};

/// Counted objects: nil is null; an object of another class is an argument error.
template <class T>
struct Traits<Ref<T>, std::enable_if_t<std::is_base_of_v<Object, T> && !std::is_same_v<T, Object>>> {
  static bool Test(lua_State* L, int i) { return TestObject<T>(L, i); }
  static Ref<T> Read(lua_State* L, int i) { return ReadObject<T>(L, i); }
  static void Push(lua_State* L, const Ref<T>& value) { PushObject(L, Ref<Object>(value)); }
};

/// Any value in host form: nil, booleans, integers, numbers, strings and objects (functions and tables as
/// references, enum values as their numbers).
Variant ReadVariant(lua_State* L, int index);
void PushVariant(lua_State* L, const Variant& value);

template <>
struct Traits<Variant> {
  static bool Test(lua_State* L, int i) { return TypeAt(L, i) != ValueType::None; }
  static Variant Read(lua_State* L, int i) { return ReadVariant(L, i); }
  static void Push(lua_State* L, const Variant& value) { PushVariant(L, value); }
};

/// The root object type takes any Lua value in host form, as a Variant does.
template <>
struct Traits<Ref<Object>> {
  static bool Test(lua_State* L, int i) { return TypeAt(L, i) != ValueType::None; }
  static Ref<Object> Read(lua_State* L, int i);
  /// A held Lua function or table pushes as that value; other objects as their handles.
  static void Push(lua_State* L, const Ref<Object>& value);
};

/// Type values: a registered class table reads as its host type; a type pushes as its class table, or
/// nil when it is not registered.
const TypeInfo* ReadTypeValue(lua_State* L, int index);
bool IsTypeValue(lua_State* L, int index);
void PushTypeValue(lua_State* L, const TypeInfo* type);

template <>
struct Traits<const TypeInfo*> {
  static bool Test(lua_State* L, int i) { return IsTypeValue(L, i); }
  static const TypeInfo* Read(lua_State* L, int i) { return ReadTypeValue(L, i); }
  static void Push(lua_State* L, const TypeInfo* type) { PushTypeValue(L, type); }
};

/// Copied value forms (vectors, colours, quaternions, bounds, rays, layer masks).
template <class V>
struct Traits<V, std::enable_if_t<HasForm<V>::value>> {
  static bool Test(lua_State* L, int i) { return IsForm(L, i, FormOf<V>::kind); }
  static bool Fits(lua_State* L, int i) { return TypeAt(L, i) == ValueType::Table; }
  static V Read(lua_State* L, int i) { return FormOf<V>::Load(ReadForm(L, i, FormOf<V>::kind)); }
  static void Push(lua_State* L, const V& value) {
    FormValues values{};
    FormOf<V>::Store(value, values);
    PushForm(L, FormOf<V>::kind, values);
  }
};

/// Arrays from Lua tables (1..n) and back; nil reads as empty.
template <class T>
struct Traits<std::vector<T>, std::enable_if_t<!std::is_same_v<T, uint8_t>>> {
  static bool Test(lua_State* L, int i) {
    ValueType type = TypeAt(L, i);
    return type == ValueType::Table || type == ValueType::Nil;
  }
  static std::vector<T> Read(lua_State* L, int i) {
    std::vector<T> values;
    ValueType type = TypeAt(L, i);
    if (type == ValueType::Nil) return values;
    if (type != ValueType::Table) RaiseTypeError(L, i, "table");
    int table = AbsoluteIndex(L, i);
    int64_t count = RawLength(L, table);
    EnsureStack(L, 2);
    values.reserve(static_cast<size_t>(count));
    for (int64_t n = 1; n <= count; ++n) {
      RawGetIndex(L, table, n);
      values.push_back(Traits<T>::Read(L, Top(L)));
      Pop(L);
    }
    return values;
  }
  static void Push(lua_State* L, const std::vector<T>& values) {
    EnsureStack(L, 3);
    NewTable(L, static_cast<int>(values.size()), 0);
    int table = Top(L);
    int64_t n = 0;
    for (const T& value : values) {
      Traits<T>::Push(L, value);
      RawSetIndex(L, table, ++n);
    }
  }
};

/// String-keyed maps as Lua tables: pushed pair by pair in the map's order (a Lua table keeps none); read
/// from every pair of a table, in the table's walk order. Nil reads as empty.
template <class V>
struct Traits<OrderedMap<std::string, V>> {
  static bool Test(lua_State* L, int i) {
    ValueType type = TypeAt(L, i);
    return type == ValueType::Table || type == ValueType::Nil;
  }
  static OrderedMap<std::string, V> Read(lua_State* L, int i) {
    OrderedMap<std::string, V> map;
    ValueType type = TypeAt(L, i);
    if (type == ValueType::Nil) return map;
    if (type != ValueType::Table) RaiseTypeError(L, i, "table");
    int table = AbsoluteIndex(L, i);
    EnsureStack(L, 3);
    PushNil(L);
    while (Next(L, table)) {
      map.insert_or_assign(Traits<std::string>::Read(L, Top(L) - 1), Traits<V>::Read(L, Top(L)));
      Pop(L);
    }
    return map;
  }
  static void Push(lua_State* L, const OrderedMap<std::string, V>& map) {
    EnsureStack(L, 3);
    NewTable(L, 0, static_cast<int>(map.size()));
    int table = Top(L);
    for (const auto& [key, value] : map) {
      PushString(L, key);
      Traits<V>::Push(L, value);
      RawSet(L, table);
    }
  }
};

/// Arrays that may be absent: nil both ways.
template <class T>
struct Traits<std::optional<std::vector<T>>> {
  static bool Test(lua_State* L, int i) { return Traits<std::vector<T>>::Test(L, i); }
  static std::optional<std::vector<T>> Read(lua_State* L, int i) {
    if (TypeAt(L, i) == ValueType::Nil) return std::nullopt;
    return Traits<std::vector<T>>::Read(L, i);
  }
  static void Push(lua_State* L, const std::optional<std::vector<T>>& values) {
    if (values) {
      Traits<std::vector<T>>::Push(L, *values);
    } else {
      PushNil(L);
    }
  }
};

/// Any other value that may be absent: nil both ways.
template <class T>
struct Traits<std::optional<T>> {
  static bool Test(lua_State* L, int i) { return TypeAt(L, i) == ValueType::Nil || Traits<T>::Test(L, i); }
  static bool Fits(lua_State* L, int i) { return TypeAt(L, i) == ValueType::Nil || lua::Fits<T>(L, i); }
  static std::optional<T> Read(lua_State* L, int i) {
    if (TypeAt(L, i) == ValueType::Nil) return std::nullopt;
    return Traits<T>::Read(L, i);
  }
  static void Push(lua_State* L, const std::optional<T>& value) {
    if (value) {
      Traits<T>::Push(L, *value);
    } else {
      PushNil(L);
    }
  }
};

/// Marks a host structure that crosses as a boxed copy (rectangles, dates, own records); a binder
/// specialises it: `template <> struct IsBoxed<Rect> : std::true_type {};`.
template <class S>
struct IsBoxed : std::false_type {};

template <class S>
struct Traits<S, std::enable_if_t<IsBoxed<S>::value>> {
  static bool Test(lua_State* L, int i) { return BoxedAt<S>(L, i) != nullptr; }
  static S Read(lua_State* L, int i) {
    if (S* value = BoxedAt<S>(L, i)) return *value;
    RaiseTypeError(L, i, "boxed value");
  }
  static void Push(lua_State* L, const S& value) { PushBoxed(L, value); }
};

/// Pushes any host value by its traits.
template <class T>
void Push(lua_State* L, const T& value) {
  Traits<std::remove_cvref_t<T>>::Push(L, value);
}
inline void Push(lua_State* L, const char* value) { PushString(L, value); }

/// Reads a host value by its traits.
template <class T>
T Read(lua_State* L, int index) {
  return Traits<std::remove_cvref_t<T>>::Read(L, index);
}

}  // namespace quillon::lua
