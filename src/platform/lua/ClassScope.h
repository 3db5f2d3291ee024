#pragma once
/// One-line members of a registration: `.Method("Play", &AudioManager::Play)`, types deduced from the
/// member pointer. Include through Binder.h.

#include <atomic>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/Ref.h"
#include "platform/lua/Binder.h"
#include "platform/lua/Thunks.h"

namespace quillon::lua {
namespace detail {

/// What a member's object is erased to: Object for counted classes, the structure itself for boxes.
template <class T>
using OwnerOf = std::conditional_t<std::is_base_of_v<Object, T>, Object, T>;

/// The owner a variable slot was handed, as T.
template <class T>
T& OwnerAs(void* owner) {
  if constexpr (std::is_base_of_v<Object, T>) {
    return static_cast<T&>(*static_cast<Object*>(owner));
  } else {
    return *static_cast<T*>(owner);
  }
}

/// What a callable passed as a method is: its result, its Lua-visible parameters, and how to call it on
/// an object of class T.
template <class T, class M>
struct MethodShape;

template <class T, class R, class C, class... A>
struct MethodShape<T, R (C::*)(A...)> {
  using Slot = MethodSlot<OwnerOf<T>, R, A...>;
  static R Call(OwnerOf<T>& self, const std::byte* target, Storage<A>&... arguments) {
    auto member = LoadTarget<R (C::*)(A...)>(target);
    return (static_cast<T&>(self).*member)(static_cast<A&&>(arguments)...);
  }
};
template <class T, class R, class C, class... A>
struct MethodShape<T, R (C::*)(A...) const> {
  using Slot = MethodSlot<OwnerOf<T>, R, A...>;
  static R Call(OwnerOf<T>& self, const std::byte* target, Storage<A>&... arguments) {
    auto member = LoadTarget<R (C::*)(A...) const>(target);
    return (static_cast<const T&>(self).*member)(static_cast<A&&>(arguments)...);
  }
};
template <class T, class R, class C, class... A>
struct MethodShape<T, R (C::*)(A...) noexcept> : MethodShape<T, R (C::*)(A...)> {};
template <class T, class R, class C, class... A>
struct MethodShape<T, R (C::*)(A...) const noexcept> : MethodShape<T, R (C::*)(A...) const> {};

/// An extension method: a free function that takes the object first (T&, const T&, or Ref<T>).
template <class T, class R, class Self, class... A>
struct MethodShape<T, R (*)(Self, A...)> {
  using Slot = MethodSlot<OwnerOf<T>, R, A...>;
  static R Call(OwnerOf<T>& self, const std::byte* target, Storage<A>&... arguments) {
    auto function = LoadTarget<R (*)(Self, A...)>(target);
    if constexpr (std::is_same_v<Storage<Self>, Ref<T>>) {
      return function(Ref<T>(&static_cast<T&>(self)), static_cast<A&&>(arguments)...);
    } else {
      return function(static_cast<T&>(self), static_cast<A&&>(arguments)...);
    }
  }
};

template <class F>
struct FunctionShape;
template <class R, class... A>
struct FunctionShape<R (*)(A...)> {
  using Slot = FunctionSlot<R, A...>;
};

template <class T, class... A>
Ref<T> Construct(A... arguments) {
  return MakeRef<T>(std::move(arguments)...);
}
/// A boxed structure's constructor: the new value, pushed as a box.
template <class T, class... A>
T ConstructValue(A... arguments) {
  if constexpr (std::is_aggregate_v<T>) {
    return T{std::move(arguments)...};
  } else {
    return T(std::move(arguments)...);
  }
}

/// A getter: a field, or a method returning the value.
template <class T, class F>
void GetField(lua_State* L, const VariableSlot& slot, void* owner) {
  auto field = LoadTarget<F T::*>(slot.target.data());
  Push(L, OwnerAs<T>(owner).*field);
}
template <class T, class F>
void SetField(lua_State* L, const VariableSlot& slot, void* owner, int index) {
  auto field = LoadTarget<F T::*>(slot.target.data());
  OwnerAs<T>(owner).*field = Read<F>(L, index);
}
/// A field shared between threads, read and written whole.
template <class T, class F>
void GetAtomicField(lua_State* L, const VariableSlot& slot, void* owner) {
  auto field = LoadTarget<std::atomic<F> T::*>(slot.target.data());
  Push(L, (OwnerAs<T>(owner).*field).load());
}
template <class T, class F>
void SetAtomicField(lua_State* L, const VariableSlot& slot, void* owner, int index) {
  auto field = LoadTarget<std::atomic<F> T::*>(slot.target.data());
  (OwnerAs<T>(owner).*field).store(Read<F>(L, index));
}
/// A property through a method, or through a free function taking the object first.
template <class T, class G>
void GetProperty(lua_State* L, const VariableSlot& slot, void* owner) {
  auto getter = LoadTarget<G>(slot.target.data());
  if constexpr (std::is_member_function_pointer_v<G>) {
    Push(L, (OwnerAs<T>(owner).*getter)());
  } else {
    Push(L, getter(OwnerAs<T>(owner)));
  }
}
template <class T, class V, class S>
void SetProperty(lua_State* L, const VariableSlot& slot, void* owner, int index) {
  auto setter = LoadTarget<S>(slot.target.data() + 16);
  if constexpr (std::is_member_function_pointer_v<S>) {
    (OwnerAs<T>(owner).*setter)(Read<Storage<V>>(L, index));
  } else {
    setter(OwnerAs<T>(owner), Read<Storage<V>>(L, index));
  }
}
template <class F>
void GetStatic(lua_State* L, const VariableSlot& slot, void*) {
  Push(L, *LoadTarget<F*>(slot.target.data()));
}
template <class F>
void SetStatic(lua_State* L, const VariableSlot& slot, void*, int index) {
  *LoadTarget<F*>(slot.target.data()) = Read<F>(L, index);
}
template <class G>
void GetStaticProperty(lua_State* L, const VariableSlot& slot, void*) {
  Push(L, LoadTarget<G>(slot.target.data())());
}
template <class V, class S>
void SetStaticProperty(lua_State* L, const VariableSlot& slot, void*, int index) {
  LoadTarget<S>(slot.target.data() + 16)(Read<Storage<V>>(L, index));
}

template <class G>
struct GetterValue;
template <class R, class C>
struct GetterValue<R (C::*)() const> {
  using type = Storage<R>;
};
template <class R, class C>
struct GetterValue<R (C::*)()> {
  using type = Storage<R>;
};
template <class R>
struct GetterValue<R (*)()> {
  using type = Storage<R>;
};
template <class S>
struct SetterValue;
template <class C, class V>
struct SetterValue<void (C::*)(V)> {
  using type = V;
};
template <class V>
struct SetterValue<void (*)(V)> {
  using type = V;
};
/// An instance property's free setter: (object, value).
template <class Self, class V>
struct SetterValue<void (*)(Self, V)> {
  using type = V;
};

}  // namespace detail

/// Adds members to the registration that Binder::Class or StaticLibrary began; End() finishes it. T is
/// void for a static library, which takes static members only.
template <class T>
class ClassScope {
 public:
  explicit ClassScope(Binder& binder) : binder_(binder) {}

  /// An instance method; several arguments make an overload set, chosen by count and then by type.
  template <class... M>
  ClassScope& Method(std::string_view name, M... members) {
    static_assert(!std::is_void_v<T>, "a static library has no instance methods");
    if constexpr (sizeof...(M) == 1) {
      (AddSingleMethod(name, members), ...);
    } else {
      std::vector<OverloadEntry> entries;
      (entries.push_back(MethodEntry(name, members)), ...);
      binder_.AddOverloads(name, std::move(entries), false);
    }
    return *this;
  }

  /// An overload set whose forms of one count, when none takes the arguments as they are, are tried
  /// again as their reads would convert them: a plain Lua function stands for a callback and a number
  /// for an enum. Only for the members that let a script pass a plain function to such forms; every
  /// other set stays exact.
  template <class... M>
  ClassScope& ConvertingMethod(std::string_view name, M... members) {
    static_assert(sizeof...(M) > 1, "a single form converts its arguments anyway");
    std::vector<OverloadEntry> entries;
    (entries.push_back(MethodEntry(name, members)), ...);
    binder_.AddOverloads(name, std::move(entries), false, Binder::OverloadTests::AlsoConverting);
    return *this;
  }

  /// A static function; several arguments make an overload set.
  template <class... F>
  ClassScope& Function(std::string_view name, F... functions) {
    if constexpr (sizeof...(F) == 1) {
      (AddSingleFunction(name, +functions), ...);
    } else {
      std::vector<OverloadEntry> entries;
      (entries.push_back(FunctionEntry(name, +functions)), ...);
      binder_.AddOverloads(name, std::move(entries), false);
    }
    return *this;
  }

  /// A function that reads its arguments and pushes its results itself.
  ClassScope& Raw(std::string_view name, CFunction function) {
    binder_.AddRawFunction(name, function);
    return *this;
  }

  /// A public constructor; `New` chooses among those added by argument count and type. A counted class
  /// gives a new object, a boxed structure a new box.
  template <class... A>
  ClassScope& Constructor() {
    static_assert(!std::is_void_v<T>, "a static library has no constructor");
    if constexpr (std::is_base_of_v<Object, T>) {
      constructors_.push_back(FunctionEntry("New", &detail::Construct<T, A...>));
    } else {
      constructors_.push_back(FunctionEntry("New", &detail::ConstructValue<T, A...>));
    }
    return *this;
  }

  /// A field; writable unless it is const.
  template <class F, class C>
  ClassScope& Variable(std::string_view name, F C::*field) {
    static_assert(std::is_base_of_v<C, T>);
    VariableSlot slot = NewSlot(name, true);
    StoreTarget(slot.target.data(), 16, static_cast<F T::*>(field));
    slot.get = &detail::GetField<T, F>;
    if constexpr (!std::is_const_v<F>) slot.set = &detail::SetField<T, F>;
    binder_.AddVariable(std::move(slot));
    return *this;
  }

  /// A field shared between threads, read and written whole.
  template <class F, class C>
  ClassScope& Variable(std::string_view name, std::atomic<F> C::*field) {
    static_assert(std::is_base_of_v<C, T>);
    VariableSlot slot = NewSlot(name, true);
    StoreTarget(slot.target.data(), 16, static_cast<std::atomic<F> T::*>(field));
    slot.get = &detail::GetAtomicField<T, F>;
    slot.set = &detail::SetAtomicField<T, F>;
    binder_.AddVariable(std::move(slot));
    return *this;
  }

  /// A read-only property, through its getter: a method, or a free function taking the object.
  template <class G>
  ClassScope& Getter(std::string_view name, G getter) {
    VariableSlot slot = NewSlot(name, true);
    StoreTarget(slot.target.data(), 16, getter);
    slot.get = &detail::GetProperty<T, G>;
    binder_.AddVariable(std::move(slot));
    return *this;
  }

  /// A property with a public setter; each of the two may be a method or a free function taking the
  /// object first.
  template <class G, class S>
  ClassScope& Property(std::string_view name, G getter, S setter) {
    VariableSlot slot = NewSlot(name, true);
    StoreTarget(slot.target.data(), 16, getter);
    StoreTarget(slot.target.data() + 16, 16, setter);
    slot.get = &detail::GetProperty<T, G>;
    slot.set = &detail::SetProperty<T, typename detail::SetterValue<S>::type, S>;
    binder_.AddVariable(std::move(slot));
    return *this;
  }

  /// A static variable: a live getter and setter on the class table (read-only when const).
  template <class F>
  ClassScope& Static(std::string_view name, F* address) {
    VariableSlot slot = NewSlot(name, false);
    StoreTarget(slot.target.data(), 16, address);
    slot.get = &detail::GetStatic<std::remove_const_t<F>>;
    if constexpr (!std::is_const_v<F>) slot.set = &detail::SetStatic<F>;
    binder_.AddVariable(std::move(slot));
    return *this;
  }

  /// A static property through functions; `setter` null for read-only.
  template <class G, class S = void (*)(typename detail::GetterValue<G>::type)>
  ClassScope& StaticProperty(std::string_view name, G getter, S setter = nullptr) {
    VariableSlot slot = NewSlot(name, false);
    StoreTarget(slot.target.data(), 16, +getter);
    slot.get = &detail::GetStaticProperty<decltype(+getter)>;
    if (setter != nullptr) {
      StoreTarget(slot.target.data() + 16, 16, +setter);
      slot.set = &detail::SetStaticProperty<typename detail::SetterValue<decltype(+setter)>::type,
                                            decltype(+setter)>;
    }
    binder_.AddVariable(std::move(slot));
    return *this;
  }

  /// A constant fixed at registration: a plain Lua number or string.
  template <class V>
  ClassScope& Constant(std::string_view name, const V& value) {
    if constexpr (std::is_convertible_v<V, std::string_view>) {
      binder_.AddConstant(name, std::string_view(value));
    } else if constexpr (std::is_integral_v<V> || std::is_enum_v<V>) {
      binder_.AddConstant(name, static_cast<int64_t>(value));
    } else {
      binder_.AddConstant(name, static_cast<double>(value));
    }
    return *this;
  }

  /// Marks the class as an interface: it gets no text form of its own.
  ClassScope& Interface() {
    binder_.MarkInterface();
    return *this;
  }

  void End() {
    if (!constructors_.empty()) binder_.AddOverloads("New", std::move(constructors_), true);
    binder_.End();
  }

 private:
  VariableSlot NewSlot(std::string_view name, bool instance) {
    VariableSlot slot;
    if (instance) slot.self = binder_.CurrentSelf();
    slot.instance = instance;
    slot.name = std::string(name);
    return slot;
  }

  template <class M>
  typename detail::MethodShape<T, M>::Slot MakeMethodSlot(std::string_view name, M member) {
    using Shape = detail::MethodShape<T, M>;
    typename Shape::Slot slot{binder_.CurrentSelf(), &binder_.Qualify(name), &Shape::Call, {}};
    StoreTarget(slot.target.data(), slot.target.size(), member);
    return slot;
  }

  template <class M>
  void AddSingleMethod(std::string_view name, M member) {
    auto slot = MakeMethodSlot(name, member);
    binder_.AddFunction(name, &decltype(slot)::Thunk, &slot, sizeof(slot));
  }

  template <class M>
  OverloadEntry MethodEntry(std::string_view name, M member) {
    auto slot = MakeMethodSlot(name, member);
    using Slot = decltype(slot);
    return OverloadEntry{2,
                         SlotLayout<Slot>::inputs,
                         SlotLayout<Slot>::trailing,
                         &Slot::Matches,
                         &Slot::Invoke,
                         binder_.KeepSlot(&slot, sizeof(slot))};
  }

  template <class F>
  void AddSingleFunction(std::string_view name, F function) {
    typename detail::FunctionShape<F>::Slot slot{&binder_.Qualify(name), function};
    binder_.AddFunction(name, &decltype(slot)::Thunk, &slot, sizeof(slot));
  }

  template <class F>
  OverloadEntry FunctionEntry(std::string_view name, F function) {
    using Slot = typename detail::FunctionShape<F>::Slot;
    Slot slot{&binder_.Qualify(name), function};
    return OverloadEntry{1,
                         SlotLayout<Slot>::inputs,
                         SlotLayout<Slot>::trailing,
                         &Slot::Matches,
                         &Slot::Invoke,
                         binder_.KeepSlot(&slot, sizeof(slot))};
  }
  template <class Slot>
  struct SlotLayout;
  template <class Owner, class R, class... A>
  struct SlotLayout<MethodSlot<Owner, R, A...>> : detail::Layout<A...> {};
  template <class R, class... A>
  struct SlotLayout<FunctionSlot<R, A...>> : detail::Layout<A...> {};

  Binder& binder_;
  std::vector<OverloadEntry> constructors_;
};

template <class T, class Base>
ClassScope<T> Binder::Class(std::string_view luaName) {
  const TypeInfo* base = nullptr;
  if constexpr (std::is_same_v<Base, NoBase>) {
    base = &NoBaseType();
  } else if constexpr (!std::is_void_v<Base>) {
    static_assert(std::is_base_of_v<Base, T>);
    base = &Base::StaticType();
  }
  BeginClass(T::StaticType(), base, luaName);
  return ClassScope<T>(*this);
}

template <class S>
ClassScope<S> Binder::Struct(std::string_view luaName) {
  static_assert(IsBoxed<S>::value, "a structure registered by fields crosses as a box: specialise IsBoxed");
  BeginBox(BoxTagOf<S>(), luaName);
  return ClassScope<S>(*this);
}

inline ClassScope<void> Binder::StaticLibrary(std::string_view luaName) {
  BeginStaticLibrary(luaName);
  return ClassScope<void>(*this);
}

}  // namespace quillon::lua
