#pragma once
/// Host delegates made from Lua functions, the shared delegate dictionary, and the traits that convert
/// delegate-typed parameters and results.

#include <string>
#include <type_traits>

#include "base/Delegate.h"
#include "base/TypeInfo.h"
#include "platform/lua/Convert.h"
#include "platform/lua/LuaRef.h"
#include "platform/lua/Thunks.h"

namespace quillon::lua {

/// The base of every delegate made from a Lua function: the function, the self table (or none), and
/// whether calls pass the self table first. Two are equal when they are of the same delegate type and
/// hold the same function and table, so a listener made again from them removes the first.
class LuaDelegate : public Object {
 public:
  static const TypeInfo& StaticType();
  const TypeInfo& GetType() const override { return StaticType(); }

  const Ref<LuaFunction>& Function() const noexcept { return function_; }
  const Ref<LuaTable>& Self() const noexcept { return self_; }
  bool WithSelf() const noexcept { return withSelf_; }
  /// Whether calling it reaches a live Lua function.
  bool IsLive() const noexcept { return function_.Get() != nullptr && function_->IsLive(); }

  bool Equals(const Object& other) const override;
  std::string ToString() const override;

 protected:
  LuaDelegate(Ref<LuaFunction> function, Ref<LuaTable> self, bool withSelf)
      : function_(std::move(function)), self_(std::move(self)), withSelf_(withSelf) {}

 private:
  Ref<LuaFunction> function_;
  Ref<LuaTable> self_;
  bool withSelf_;
};

/// The Lua constructor name of a delegate type: "Action" and its argument types joined by underscores,
/// with int, string and object for those built-in types and dots of other names as underscores
/// ("Action_int", "Action_string_int", "Action_Quillon_AssetBundleInfo").
template <class T>
std::string DelegateArgumentName() {
  using S = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<S, int32_t>) {
    return "int";
  } else if constexpr (std::is_same_v<S, std::string> || std::is_same_v<S, NullableString>) {
    return "string";
  } else if constexpr (std::is_same_v<S, Variant> || std::is_same_v<S, Ref<Object>>) {
    return "object";
  } else {
    std::string name = TypeOf<S>().fullName;
    for (char& c : name) {
      if (c == '.') c = '_';
    }
    return name;
  }
}

template <class Sig>
struct DelegateNaming;
template <class... A>
struct DelegateNaming<void(A...)> {
  static std::string Name() { return (std::string("Action") + ... + ("_" + DelegateArgumentName<A>())); }
};
template <class R, class... A>
struct DelegateNaming<R(A...)> {
  static std::string Name() {
    return (std::string("Func") + ... + ("_" + DelegateArgumentName<A>())) + "_" + DelegateArgumentName<R>();
  }
};

template <class Sig>
class LuaDelegateEvent;

/// The delegate object of one delegate type, named after its creator with the ending _Event
/// ("System_Action_int_Event"). Call and CallWithSelf run the Lua function as a protected call; a Lua
/// error, or a state that has closed, reaches the invoker as LuaException.
template <class R, class... A>
class LuaDelegateEvent<R(A...)> final : public LuaDelegate {
 public:
  using Signature = R(A...);

  static const TypeInfo& StaticType() {
    static const TypeInfo type =
        ClassBuilder<LuaDelegateEvent, LuaDelegate>("System_" + DelegateNaming<Signature>::Name() + "_Event")
            .Build();
    return type;
  }
  const TypeInfo& GetType() const override { return StaticType(); }

  /// The creator: a null function gives the type's one shared do-nothing delegate.
  static Ref<LuaDelegateEvent> Create(Ref<LuaFunction> function, Ref<LuaTable> self, bool withSelf) {
    if (function.Get() == nullptr) return Nothing();
    return Ref<LuaDelegateEvent>(new LuaDelegateEvent(std::move(function), std::move(self), withSelf));
  }

  /// The do-nothing delegate of this type, made once and shared.
  static const Ref<LuaDelegateEvent>& Nothing() {
    static const Ref<LuaDelegateEvent> none(new LuaDelegateEvent(nullptr, nullptr, false));
    return none;
  }

  R Call(A... arguments) {
    if (Function().Get() == nullptr) return R();
    return Run(false, arguments...);
  }
  R CallWithSelf(A... arguments) {
    if (Function().Get() == nullptr) return R();
    return Run(true, arguments...);
  }

  /// The host delegate: bound to Call, or to CallWithSelf when made with a self table.
  Delegate<Signature> ToDelegate() {
    return Delegate<Signature>::Bind(Ref<LuaDelegateEvent>(this),
                                     WithSelf() ? &LuaDelegateEvent::CallWithSelf : &LuaDelegateEvent::Call);
  }

 private:
  using LuaDelegate::LuaDelegate;

  R Run(bool withSelf, const std::remove_cvref_t<A>&... arguments) {
    CallFrame frame(*Function());
    int count = static_cast<int>(sizeof...(A));
    if (withSelf) {
      Traits<Ref<LuaTable>>::Push(frame.L(), Self());
      ++count;
    }
    (lua::Push(frame.L(), arguments), ...);
    if constexpr (std::is_void_v<R>) {
      frame.Run(count, 0);
    } else {
      frame.Run(count, 1);
      return frame.ReadResult<R>(-1);
    }
  }
};

/// A host delegate that did not come from Lua, as a Lua value.
template <class Sig>
class HostDelegate final : public Object {
 public:
  explicit HostDelegate(Delegate<Sig> value) : value(std::move(value)) {}
  bool Equals(const Object& other) const override {
    auto* host = dynamic_cast<const HostDelegate*>(&other);
    return host != nullptr && host->value == value;
  }
  Delegate<Sig> value;
};

/// The shared delegate dictionary: per delegate type, the creator, the type check among overloads and
/// the push of a result. Cleared at each bind and filled by the binder groups' factories; a type without
/// an entry converts by the layer's own template. Main thread.
struct DelegateHooks {
  Ref<LuaDelegate> (*create)(Ref<LuaFunction> function, Ref<LuaTable> self, bool withSelf) = nullptr;
  bool (*check)(lua_State* L, int index) = nullptr;
  void (*push)(lua_State* L, const void* delegate) = nullptr;
};

namespace DelegateDictionary {
void Clear();
/// Adds or replaces the entry of the delegate type whose event class is `eventType`.
void Set(const TypeInfo& eventType, DelegateHooks hooks);
const DelegateHooks* Find(const TypeInfo& eventType);
size_t Count();
}  // namespace DelegateDictionary

/// The layer's own conversions of one delegate type, which the dictionary entries default to.
template <class Sig>
struct DelegateConversions {
  using Event = LuaDelegateEvent<Sig>;

  static Ref<LuaDelegate> Create(Ref<LuaFunction> function, Ref<LuaTable> self, bool withSelf) {
    return Event::Create(std::move(function), std::move(self), withSelf);
  }
  /// True for nil and for a delegate value of exactly this type; a plain function does not pass.
  static bool Check(lua_State* L, int index) {
    if (TypeAt(L, index) == ValueType::Nil) return true;
    Object* object = ObjectAt(L, index);
    return object != nullptr &&
           (typeid(*object) == typeid(Event) || typeid(*object) == typeid(HostDelegate<Sig>));
  }
  static void PushErased(lua_State* L, const void* delegate) {
    Push(L, *static_cast<const Delegate<Sig>*>(delegate));
  }
  static void Push(lua_State* L, const Delegate<Sig>& delegate) {
    if (!delegate) {
      PushNil(L);
    } else if (auto* event = dynamic_cast<Event*>(delegate.Target().Get())) {
      PushObject(L, Ref<Object>(event));
    } else {
      PushObject(L, MakeRef<HostDelegate<Sig>>(delegate));
    }
  }
  static DelegateHooks Hooks() { return DelegateHooks{&Create, &Check, &PushErased}; }
};

/// Delegate-typed parameters take nil, a delegate value of the type, or a Lua function (converted by the
/// type's creator); results push their Lua delegate object.
template <class Sig>
struct Traits<Delegate<Sig>> {
  using Conversions = DelegateConversions<Sig>;

  static bool Test(lua_State* L, int i) {
    const DelegateHooks* hooks = DelegateDictionary::Find(Conversions::Event::StaticType());
    return hooks && hooks->check ? hooks->check(L, i) : Conversions::Check(L, i);
  }
  static bool Fits(lua_State* L, int i) { return TypeAt(L, i) == ValueType::Function || Test(L, i); }
  static Delegate<Sig> Read(lua_State* L, int i) {
    switch (TypeAt(L, i)) {
      case ValueType::Nil:
        return nullptr;
      case ValueType::Function: {
        const DelegateHooks* hooks = DelegateDictionary::Find(Conversions::Event::StaticType());
        Ref<LuaDelegate> made = hooks && hooks->create
                                    ? hooks->create(LuaFunction::At(L, i), nullptr, false)
                                    : Conversions::Create(LuaFunction::At(L, i), nullptr, false);
        return FromObject(L, i, made.Get());
      }
      default:
        return FromObject(L, i, ObjectAt(L, i));
    }
  }
  static void Push(lua_State* L, const Delegate<Sig>& value) {
    const DelegateHooks* hooks = DelegateDictionary::Find(Conversions::Event::StaticType());
    if (hooks && hooks->push) {
      hooks->push(L, &value);
    } else {
      Conversions::Push(L, value);
    }
  }

 private:
  static Delegate<Sig> FromObject(lua_State* L, int i, Object* object) {
    if (auto* event = dynamic_cast<typename Conversions::Event*>(object)) return event->ToDelegate();
    if (auto* host = dynamic_cast<HostDelegate<Sig>*>(object)) return host->value;
    RaiseTypeError(L, i, Conversions::Event::StaticType().fullName);
  }
};

/// A Lua constructor of module System for one delegate type: (function [, self]). With one argument the
/// delegate is made without self; with two, the table (or nil) is passed first on each call.
template <class Sig>
int DelegateConstructor(lua_State* L);

namespace detail {
Ref<LuaFunction> ConstructorFunction(lua_State* L);
Ref<LuaTable> ConstructorSelf(lua_State* L);
}  // namespace detail

template <class Sig>
int DelegateConstructor(lua_State* L) {
  detail::EnterFromLua(L);
  bool withSelf = Top(L) > 1;
  Ref<LuaFunction> function = detail::ConstructorFunction(L);
  Ref<LuaTable> self = withSelf ? detail::ConstructorSelf(L) : nullptr;
  return detail::Guarded(L, [&] {
    using Conversions = DelegateConversions<Sig>;
    const DelegateHooks* hooks = DelegateDictionary::Find(Conversions::Event::StaticType());
    Ref<LuaDelegate> made = hooks && hooks->create ? hooks->create(function, self, withSelf)
                                                   : Conversions::Create(function, self, withSelf);
    PushObject(L, Ref<Object>(made));
    return 1;
  });
}

}  // namespace quillon::lua
