/*
 * Gives scripts functions that start a tween and return it. ValueTween is one template for all
 * value types: it reads a getter, a setter, an end value and a duration from the Lua stack, and
 * EndValue holds the reading rule for the third, which differs by type. UpdateNumber needs no
 * getter or setter from the script, because a NumberTarget keeps the current number and passes it
 * to the Lua function at every step. Register puts all of them into one table.
 */
#include "scripting/tween/GlideExtension.h"

#include <cmath>

#include "platform/engine/log/Debug.h"
#include "platform/engine/ui/RectOffset.h"
#include "platform/lua/Binder.h"
#include "platform/lua/LuaDelegate.h"
#include "platform/lua/Thunks.h"
#include "platform/tween/EngineTweenValues.h"
#include "platform/tween/TweenManager.h"
#include "scripting/binders/EngineValueForms.h"

namespace quillon {

namespace {

using engine::Quaternion;
using engine::Rect;
using engine::RectOffset;

// Getters and setters: a Lua function converts through the shared dictionary; a delegate value of the
// type passes as it is; nil gives none; anything else is an argument error.
template <class Sig>
Delegate<Sig> ReadAccessor(lua_State* L, int index) {
  // Nil becomes an empty delegate here and is passed on to tween::To as such; it raises no
  // argument error at this point.
  if (lua::TypeAt(L, index) == lua::ValueType::Nil) return nullptr;
  return lua::Read<Delegate<Sig>>(L, index);
}

// 64-bit numbers are read without a type check (anything that is not a number counts as 0), and a number
// by the layer's own 64-bit read: a Lua integer by its bits, a float saturating into the type's range.
template <class I>
I WideOrZero(lua_State* L, int index) {
  // The type is tested first, so even the string "12" gives 0. The direct 64-bit read also keeps
  // digits a double would lose: 9007199254740993 would come back from a double as
  // 9007199254740992.
  return lua::TypeAt(L, index) == lua::ValueType::Number ? lua::Read<I>(L, index) : I{0};
}

// How the third argument is read for each value type. The general form is the layer's plain read
// and serves the vectors and the colour; the specialisations below change what is accepted or how
// it is converted.
template <class T>
struct EndValue {
  static T Read(lua_State* L, int index) { return lua::Read<T>(L, index); }
};
template <>
struct EndValue<Quaternion> {
  // The script gives three Euler angles as a vector, but the getter and setter of this tween still
  // work with quaternions.
  static Quaternion Read(lua_State* L, int index) {
    return Quaternion::Euler(lua::Read<engine::Vector3>(L, index));
  }
};
template <>
struct EndValue<Rect> {
  static Rect Read(lua_State* L, int index) {
    // Nil is refused here by name, before the boxed read sees it.
    if (lua::TypeAt(L, index) == lua::ValueType::Nil) lua::RaiseTypeError(L, index, "Engine.Rect");
    return lua::Read<Rect>(L, index);
  }
};
template <>
struct EndValue<Ref<RectOffset>> {
  static Ref<RectOffset> Read(lua_State* L, int index) { return lua::Read<Ref<RectOffset>>(L, index); }
};
template <>
struct EndValue<int32_t> {
  static int32_t Read(lua_State* L, int index) {
    return SaturatingCast<int32_t>(lua::NumberOrZero(L, index));
  }
};
template <>
struct EndValue<uint32_t> {
  static uint32_t Read(lua_State* L, int index) {
    // The fraction is cut off before the range is applied: 3.9 gives 3, -0.5 gives 0, and
    // 5000000000 stops at 4294967295.
    return SaturatingCast<uint32_t>(std::trunc(lua::NumberOrZero(L, index)));
  }
};
template <>
struct EndValue<double> {
  static double Read(lua_State* L, int index) { return lua::NumberOrZero(L, index); }
};
template <>
struct EndValue<float> {
  static float Read(lua_State* L, int index) { return RoundToFloat(lua::NumberOrZero(L, index)); }
};
template <>
struct EndValue<std::string> {
  static std::string Read(lua_State* L, int index) {
    // Nil counts as empty text, so a script may leave the end value out; other values must pass
    // the layer's string check.
    return lua::TypeAt(L, index) == lua::ValueType::Nil ? std::string() : lua::CheckString(L, index);
  }
};
template <>
struct EndValue<int64_t> {
  static int64_t Read(lua_State* L, int index) { return WideOrZero<int64_t>(L, index); }
};
template <>
struct EndValue<uint64_t> {
  static uint64_t Read(lua_State* L, int index) { return WideOrZero<uint64_t>(L, index); }
};

float Seconds(lua_State* L, int index) { return RoundToFloat(lua::NumberOrZero(L, index)); }

// The arguments are read in stack order and all before To is called, so a bad one raises its error
// without a tween having started. The returned 1 tells Lua that one result, the tween, was pushed.
template <class T>
int ValueTween(lua_State* L) {
  lua::detail::EnterFromLua(L);
  return lua::detail::Guarded(L, [&] {
    auto getter = ReadAccessor<T()>(L, 1);
    auto setter = ReadAccessor<void(T)>(L, 2);
    T end = EndValue<T>::Read(L, 3);
    float seconds = Seconds(L, 4);
    Ref<tween::Tween> started = tween::To<T>(std::move(getter), std::move(setter), std::move(end), seconds);
    lua::Push(L, started);
    return 1;
  });
}

/// A plain number tweened for a Lua function: the value is stored before each call, and a failing call
/// is logged at every step while the tween goes on.
class NumberTarget final : public Extends<NumberTarget, Object> {
 public:
  static const TypeInfo& StaticType() {
    static const TypeInfo type =
        ClassBuilder<NumberTarget, Object>("Quillon.GlideExtension.NumberTarget").Build();
    return type;
  }
  NumberTarget(double from, Ref<lua::LuaFunction> function)
      : current_(from), function_(std::move(function)) {}

  // Gives the starting number until the first Set, and after that the last value stored, even if
  // the script's function failed on it.
  double Get() { return current_; }
  void Set(double value) {
    current_ = value;
    try {
      // Thrown inside the try on purpose of control flow: a missing function takes the same path
      // as a failing one, so it is logged and the tween does not see the error.
      if (!function_) throw NullReferenceError("UpdateNumber was given no function");
      function_->Invoke(value);
    } catch (const std::exception& error) {
      engine::Debug::LogException(error);
    }
  }

 private:
  double current_;
  Ref<lua::LuaFunction> function_;
};

int UpdateNumber(lua_State* L) {
  lua::detail::EnterFromLua(L);
  return lua::detail::Guarded(L, [&] {
    double from = lua::NumberOrZero(L, 1);
    double to = lua::NumberOrZero(L, 2);
    float seconds = Seconds(L, 3);
    Ref<lua::LuaFunction> function;
    // Nil is let through and shows up later as a logged error at each step, while any other value
    // that is not a function is an argument error at once.
    if (lua::TypeAt(L, 4) != lua::ValueType::Nil) {
      if (lua::TypeAt(L, 4) != lua::ValueType::Function) lua::RaiseTypeError(L, 4, "function");
      function = lua::LuaFunction::At(L, 4);
    }
    auto target = MakeRef<NumberTarget>(from, std::move(function));
    // Both delegates are bound to the same target, so what the setter stores is what the getter
    // next reports.
    Ref<tween::Tween> started =
        tween::To<double>(Delegate<double()>::Bind(target, &NumberTarget::Get),
                          Delegate<void(double)>::Bind(target, &NumberTarget::Set), to, seconds);
    lua::Push(L, started);
    return 1;
  });
}

}  // namespace

// The names follow the scripts' number types, not the C++ ones: ToInt works on int32_t, ToLong on
// int64_t and ToUlong on uint64_t. The delegate types registered by GlideBinder must be in the
// dictionary by the time a script passes Lua functions to these.
void GlideExtension::Register(lua_State* L) {
  engine::Debug::Log("Register GlideExtension");
  lua::Binder binder(L);
  binder.OpenModule("");
  binder.OpenModule("GlideExtension");
  binder.AddModuleFunction("ToQuaternion", &ValueTween<Quaternion>);
  binder.AddModuleFunction("ToVector4", &ValueTween<engine::Vector4>);
  binder.AddModuleFunction("ToVector3", &ValueTween<engine::Vector3>);
  binder.AddModuleFunction("ToColor", &ValueTween<engine::Color>);
  binder.AddModuleFunction("ToRectOffset", &ValueTween<Ref<RectOffset>>);
  binder.AddModuleFunction("ToRect", &ValueTween<Rect>);
  binder.AddModuleFunction("ToVector2", &ValueTween<engine::Vector2>);
  binder.AddModuleFunction("ToInt", &ValueTween<int32_t>);
  binder.AddModuleFunction("ToDouble", &ValueTween<double>);
  binder.AddModuleFunction("ToFloat", &ValueTween<float>);
  binder.AddModuleFunction("ToUint", &ValueTween<uint32_t>);
  binder.AddModuleFunction("ToString", &ValueTween<std::string>);
  binder.AddModuleFunction("ToUlong", &ValueTween<uint64_t>);
  binder.AddModuleFunction("ToLong", &ValueTween<int64_t>);
  binder.AddModuleFunction("UpdateNumber", &UpdateNumber);
  binder.CloseModule();
  binder.CloseModule();
}

}  // namespace quillon
