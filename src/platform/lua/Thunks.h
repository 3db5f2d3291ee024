#pragma once
/// The entry points of bound members: one thunk per signature, with what differs between members (the
/// member pointer, the class to check, the name for messages) in a slot held as the closure's upvalue.

#include <array>
#include <cstddef>
#include <cstring>
#include <exception>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "base/Ref.h"
#include "platform/lua/Boxes.h"
#include "platform/lua/Convert.h"
#include "platform/lua/Handles.h"
#include "platform/lua/Stack.h"

namespace quillon::lua {
namespace detail {

/// The slot of the running closure (its first upvalue).
const void* CurrentSlot(lua_State* L);
/// Runs the state's call check hook; called first by every thunk.
void EnterFromLua(lua_State* L);
/// Keeps a host exception as the state's last error and pushes its text form.
void KeepError(lua_State* L, const std::exception& error);
/// Raises the value on the top as a Lua error.
[[noreturn]] void RaiseTop(lua_State* L);
/// The count check's error: "wrong number of arguments to <name>: expected n, got m", with a traceback.
[[noreturn]] void RaiseCount(lua_State* L, const std::string& name, int expected, int got);
/// "invalid arguments to method: <name>" (or "to ctor method"), with a traceback.
[[noreturn]] void RaiseInvalid(lua_State* L, const std::string& name, bool constructor);

/// Runs a thunk's body; a host exception becomes a Lua error. Lua's own errors pass through untouched
/// (they are not std::exception), so only std::exception is caught, and the Lua error is raised after the
/// handler has finished, with every destructor of the body already run.
template <class F>
int Guarded(lua_State* L, F&& body) {
  try {
    return body();
  } catch (const std::exception& error) {
    KeepError(L, error);
  }
  RaiseTop(L);
}

template <class T>
using Storage = std::remove_cvref_t<T>;

template <class... A>
struct LastIsParams : std::false_type {};
template <class Last>
struct LastIsParams<Last> : IsParams<Storage<Last>> {};
template <class First, class Second, class... Rest>
struct LastIsParams<First, Second, Rest...> : LastIsParams<Second, Rest...> {};

/// Lua positions of a signature's inputs, output parameters taking none.
template <class... A>
struct Layout {
  static constexpr size_t count = sizeof...(A);
  static constexpr std::array<bool, count + 1> outputs{IsOutput<A>..., false};
  static constexpr int inputs = static_cast<int>((0 + ... + (IsOutput<A> ? 0 : 1)));
  static constexpr bool trailing = LastIsParams<A...>::value;
  /// The minimum argument count from Lua (a trailing list may be empty).
  static constexpr int required = trailing ? inputs - 1 : inputs;

  static constexpr int PositionOf(size_t index, int first) {
    int position = first;
    for (size_t i = 0; i < index; ++i) position += outputs[i] ? 0 : 1;
    return position;
  }
};

template <class T>
Storage<T> ReadInput(lua_State* L, int position) {
  using S = Storage<T>;
  if constexpr (IsOutput<T>) {
    return S{};
  } else if constexpr (IsParams<S>::value) {
    S list;
    int top = Top(L);
    for (int i = position; i <= top; ++i)
      list.values.push_back(Read<typename decltype(list.values)::value_type>(L, i));
    return list;
  } else {
    return Read<S>(L, position);
  }
}

/// Whether the argument fits the parameter: as it is (`converting` false), or as the parameter's read
/// would convert it.
template <class T>
bool TestOne(lua_State* L, int position, bool converting) {
  return converting ? Fits<T>(L, position) : Traits<T>::Test(L, position);
}

template <class T>
bool TestInput(lua_State* L, int position, bool converting) {
  using S = Storage<T>;
  if constexpr (IsOutput<T>) {
    return true;
  } else if constexpr (IsParams<S>::value) {
    using E = std::remove_cvref_t<decltype(std::declval<S>().values[0])>;
    int top = Top(L);
    for (int i = position; i <= top; ++i) {
      if (!TestOne<E>(L, i, converting)) return false;
    }
    return true;
  } else {
    return TestOne<S>(L, position, converting);
  }
}

template <class... A, size_t... I>
std::tuple<Storage<A>...> ReadAll([[maybe_unused]] lua_State* L, [[maybe_unused]] int first,
                                  std::index_sequence<I...>) {
  // Braced initialisation reads the arguments in order.
  return std::tuple<Storage<A>...>{ReadInput<A>(L, Layout<A...>::PositionOf(I, first))...};
}

template <class... A, size_t... I>
bool TestAll([[maybe_unused]] lua_State* L, [[maybe_unused]] int first, [[maybe_unused]] bool converting,
             std::index_sequence<I...>) {
  return (true && ... && TestInput<A>(L, Layout<A...>::PositionOf(I, first), converting));
}

/// Pushes the result, then each output parameter in order; returns how many values were pushed.
template <class T>
int PushIfOutput(lua_State* L, const Storage<T>& value) {
  if constexpr (IsOutput<T>) {
    Push(L, value);
    return 1;
  } else {
    return 0;
  }
}

template <class... A, size_t... I>
int PushOutputs([[maybe_unused]] lua_State* L, [[maybe_unused]] std::tuple<Storage<A>...>& values,
                std::index_sequence<I...>) {
  return (0 + ... + PushIfOutput<A>(L, std::get<I>(values)));
}

/// Calls `call` with the read arguments and pushes its result and outputs.
template <class R, class... A, class Call>
int InvokeAndPush(lua_State* L, int first, Call&& call) {
  constexpr auto indices = std::index_sequence_for<A...>{};
  auto arguments = ReadAll<A...>(L, first, indices);
  int pushed = 0;
  if constexpr (std::is_void_v<R>) {
    std::apply(call, arguments);
  } else {
    Push(L, std::apply(call, arguments));
    pushed = 1;
  }
  return pushed + PushOutputs<A...>(L, arguments, indices);
}

/// Checks the argument count of a single-signature member.
template <class... A>
void CheckCount(lua_State* L, int extra, const std::string& name) {
  using Shape = Layout<A...>;
  int got = Top(L) - extra;
  bool fits = Shape::trailing ? got >= Shape::required : got == Shape::inputs;
  if (!fits) RaiseCount(L, name, Shape::inputs, got);
}

/// The object of an instance member at position 1: a live object of the key's class (Owner is Object, the
/// erased form of every class), or a box of the structure Owner.
template <class Owner>
Owner& SelfAt(lua_State* L, const SelfKey& key, const std::string& name) {
  if constexpr (std::is_same_v<Owner, Object>) {
    return CheckSelf(L, key, name);
  } else {
    if (Owner* box = BoxedAt<Owner>(L, 1)) return *box;
    RaiseInvalid(L, name, false);
  }
}

}  // namespace detail

/// The slot of an instance method: the erased member (a member pointer or a free function taking the
/// object first), how to call it, and the class its object must be. Owner is Object for counted classes
/// and the structure itself for boxed ones.
template <class Owner, class R, class... A>
struct MethodSlot {
  SelfKey self;
  const std::string* name;
  R (*call)(Owner& self, const std::byte* target, detail::Storage<A>&... arguments);
  std::array<std::byte, 16> target;  // read through memcpy: Lua keeps upvalues only 8-aligned

  /// Whether the arguments after the object fit this signature, as they are or, with `converting`, as
  /// its reads would convert them.
  static bool Matches(lua_State* L, const void* slot, bool converting) {
    (void)slot;
    using Shape = detail::Layout<A...>;
    int got = Top(L) - 1;
    bool fits = Shape::trailing ? got >= Shape::required : got == Shape::inputs;
    return fits && detail::TestAll<A...>(L, 2, converting, std::index_sequence_for<A...>{});
  }

  static int Invoke(lua_State* L, const void* raw) {
    const auto& slot = *static_cast<const MethodSlot*>(raw);
    // The handle (or box) at position 1 holds the object and stays on the stack until the call returns,
    // so a member that drops the script's last other hold on its object still runs on a live one.
    Owner& object = detail::SelfAt<Owner>(L, slot.self, *slot.name);
    return detail::InvokeAndPush<R, A...>(L, 2, [&](detail::Storage<A>&... arguments) {
      return slot.call(object, slot.target.data(), arguments...);
    });
  }

  /// The closure of a method with one signature.
  static int Thunk(lua_State* L) {
    detail::EnterFromLua(L);
    const void* raw = detail::CurrentSlot(L);
    return detail::Guarded(L, [&] {
      detail::CheckCount<A...>(L, 1, *static_cast<const MethodSlot*>(raw)->name);
      return Invoke(L, raw);
    });
  }
};

/// The slot of a static function or constructor: a plain function pointer.
template <class R, class... A>
struct FunctionSlot {
  const std::string* name;
  R (*function)(A...);

  static bool Matches(lua_State* L, const void*, bool converting) {
    using Shape = detail::Layout<A...>;
    int got = Top(L);
    bool fits = Shape::trailing ? got >= Shape::required : got == Shape::inputs;
    return fits && detail::TestAll<A...>(L, 1, converting, std::index_sequence_for<A...>{});
  }

  static int Invoke(lua_State* L, const void* raw) {
    const auto& slot = *static_cast<const FunctionSlot*>(raw);
    return detail::InvokeAndPush<R, A...>(L, 1, [&](detail::Storage<A>&... arguments) {
      return slot.function(static_cast<A&&>(arguments)...);
    });
  }

  static int Thunk(lua_State* L) {
    detail::EnterFromLua(L);
    const void* raw = detail::CurrentSlot(L);
    return detail::Guarded(L, [&] {
      detail::CheckCount<A...>(L, 0, *static_cast<const FunctionSlot*>(raw)->name);
      return Invoke(L, raw);
    });
  }
};

/// One signature of an overloaded function: its test and its call, over a slot.
struct OverloadEntry {
  int first;  ///< position of the first argument: 2 for instance methods, 1 otherwise
  int inputs;
  bool trailing;
  bool (*matches)(lua_State* L, const void* slot, bool converting);
  int (*invoke)(lua_State* L, const void* slot);
  const void* slot;
};

/// The variable slot: getter and setter over the erased members, with the class to check. The owner is
/// the Object of a counted class, the structure inside a box, or null for a static variable.
struct VariableSlot {
  SelfKey self;  ///< the class an instance variable's object must be; empty for boxes and statics
  bool instance = false;
  std::string name;
  void (*get)(lua_State* L, const VariableSlot& slot, void* owner) = nullptr;
  void (*set)(lua_State* L, const VariableSlot& slot, void* owner, int valueIndex) = nullptr;
  std::array<std::byte, 32> target{};

  bool IsStatic() const { return !instance; }
};

template <class M>
void StoreTarget(std::byte* target, size_t capacity, M member) {
  static_assert(std::is_trivially_copyable_v<M>);
  if (sizeof(M) > capacity) throw ArgumentError("member pointer too large for its slot");
  std::memcpy(target, &member, sizeof(M));
}

template <class M>
M LoadTarget(const std::byte* target) {
  M member;
  std::memcpy(&member, target, sizeof(M));
  return member;
}

}  // namespace quillon::lua
