#pragma once
/// Callbacks that compare by object and method, so that a listener can be removed by naming it again.

#include <array>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

#include "base/Ref.h"

namespace quillon {

template <class Signature>
class Delegate;

/// A callable bound to a counted object and one of its methods, to a free function, or to any callable.
/// A delegate keeps its object alive, and a call keeps it alive until it returns even when the delegate
/// itself is overwritten or destroyed from inside the call.
template <class R, class... Args>
class Delegate<R(Args...)> {
 public:
  Delegate() noexcept = default;
  Delegate(std::nullptr_t) noexcept {}

  /// A method of a counted object.
  template <class T, class C, class = std::enable_if_t<std::is_base_of_v<C, T>>>
  static Delegate Bind(const Ref<T>& target, R (C::*method)(Args...)) {
    return Make<T>(Ref<Object>(target), method);
  }
  template <class T, class C, class = std::enable_if_t<std::is_base_of_v<C, T>>>
  static Delegate Bind(const Ref<T>& target, R (C::*method)(Args...) const) {
    return Make<T>(Ref<Object>(target), method);
  }
  /// A method of the calling object, from inside one of its members.
  template <class T, class C, class = std::enable_if_t<std::is_base_of_v<C, T>>>
  static Delegate Bind(T* self, R (C::*method)(Args...)) {
    return Make<T>(Ref<Object>(RefTo(self)), method);
  }

  /// A method named at compile time: the call goes straight to it, with no method pointer to read, which
  /// is what a loop over thousands of delegates a frame wants. Equal to delegates bound the same way to
  /// the same object and method.
  template <auto Method, class T>
  static Delegate Bind(const Ref<T>& target) {
    if (!target.Get()) ThrowNullReference("delegate target is null");
    Delegate delegate;
    delegate.target_ = Ref<Object>(target);
    delegate.thunk_ = &CallFixed<T, Method>;
    return delegate;
  }
  template <auto Method, class T>
  static Delegate Bind(T* self) {
    return Bind<Method>(RefTo(self));
  }

  /// A free or static function.
  static Delegate Bind(R (*function)(Args...)) {
    Delegate delegate;
    delegate.thunk_ = &CallFunction;
    std::memcpy(delegate.method_.data(), &function, sizeof(function));
    return delegate;
  }

  /// Any callable; it equals only copies of the delegate made here.
  template <class F, class = std::enable_if_t<std::is_invocable_r_v<R, F&, Args...>>>
  static Delegate FromCallable(F&& callable) {
    Delegate delegate;
    delegate.target_ = MakeRef<Box<std::decay_t<F>>>(std::forward<F>(callable));
    delegate.thunk_ = &CallBox<std::decay_t<F>>;
    return delegate;
  }

  explicit operator bool() const noexcept { return thunk_ != nullptr; }

  /// Calls the target; an empty delegate throws.
  R operator()(Args... args) const {
    if (thunk_ == nullptr) ThrowNullReference("the delegate is empty");
    Ref<Object> keep = target_;
    Method method = method_;
    return thunk_(keep.Get(), method, std::forward<Args>(args)...);
  }

  /// Calls the target without taking a reference of its own: for a holder that itself keeps this delegate
  /// alive until the call returns, even when the call removes it (a loop over thousands of delegates a
  /// frame would otherwise pay two atomic count changes per call). An empty delegate throws.
  R InvokeHeld(Args... args) const {
    if (thunk_ == nullptr) ThrowNullReference("the delegate is empty");
    // Every thunk reads the method bytes before it calls out, so the holder's storage may move meanwhile.
    return thunk_(target_.Get(), method_, std::forward<Args>(args)...);
  }

  /// Same kind, same method and the same (or an equal) object.
  bool operator==(const Delegate& other) const noexcept {
    if (thunk_ != other.thunk_ || method_ != other.method_) return false;
    const Object* a = target_.Get();
    const Object* b = other.target_.Get();
    return a == b || (a != nullptr && b != nullptr && a->Equals(*b));
  }

  /// The bound object, or null for a free function.
  const Ref<Object>& Target() const noexcept { return target_; }

 private:
  using Method = std::array<std::byte, 16>;
  using Thunk = R (*)(Object* target, const Method& method, Args&&... args);

  template <class F>
  struct Box final : Object {
    template <class G>
    explicit Box(G&& g) : callable(std::forward<G>(g)) {}
    F callable;
  };

  template <class T, class M>
  static Delegate Make(Ref<Object> target, M method) {
    static_assert(sizeof(M) <= sizeof(Method), "method pointer too large");
    if (!target.Get()) ThrowNullReference("delegate target is null");
    Delegate delegate;
    delegate.target_ = std::move(target);
    delegate.thunk_ = &CallMember<T, M>;
    std::memcpy(delegate.method_.data(), &method, sizeof(M));
    return delegate;
  }

  template <class T, class M>
  static R CallMember(Object* target, const Method& bytes, Args&&... args) {
    M method;
    std::memcpy(&method, bytes.data(), sizeof(M));
    return (static_cast<T*>(target)->*method)(std::forward<Args>(args)...);
  }

  template <class T, auto M>
  static R CallFixed(Object* target, const Method&, Args&&... args) {
    return (static_cast<T*>(target)->*M)(std::forward<Args>(args)...);
  }

  static R CallFunction(Object*, const Method& bytes, Args&&... args) {
    R (*function)(Args...);
    std::memcpy(&function, bytes.data(), sizeof(function));
    return function(std::forward<Args>(args)...);
  }

  template <class F>
  static R CallBox(Object* target, const Method&, Args&&... args) {
    return static_cast<Box<F>*>(target)->callable(std::forward<Args>(args)...);
  }

  Thunk thunk_ = nullptr;
  Method method_{};
  Ref<Object> target_;
};

}  // namespace quillon
