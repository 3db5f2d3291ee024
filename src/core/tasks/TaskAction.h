#pragma once
/// A task's work: any callable taking nothing, owned and moved but never copied. A callable of up to six
/// pointers' size is kept inside the action, so that queueing the usual small task (an object and a
/// message, a held function) allocates nothing; a bigger one is kept on the heap.

#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace quillon {

class TaskAction {
 public:
  TaskAction() noexcept = default;
  TaskAction(std::nullptr_t) noexcept {}

  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, TaskAction> &&
                                              std::is_invocable_r_v<void, std::decay_t<F>&>>>
  TaskAction(F&& callable) {
    using Callable = std::decay_t<F>;
    if constexpr (std::is_same_v<Callable, std::function<void()>>) {
      if (!callable) return;  // an empty function stays an empty action
    }
    if constexpr (kFitsInside<Callable>) {
      ::new (static_cast<void*>(storage_)) Callable(std::forward<F>(callable));
      ops_ = InsideOps<Callable>();
    } else {
      heap_ = new Callable(std::forward<F>(callable));
      ops_ = HeapOps<Callable>();
    }
  }

  TaskAction(TaskAction&& other) noexcept { TakeFrom(other); }
  TaskAction& operator=(TaskAction&& other) noexcept {
    if (this != &other) {
      Reset();
      TakeFrom(other);
    }
    return *this;
  }
  TaskAction& operator=(std::nullptr_t) noexcept {
    Reset();
    return *this;
  }
  TaskAction(const TaskAction&) = delete;
  TaskAction& operator=(const TaskAction&) = delete;
  ~TaskAction() { Reset(); }

  explicit operator bool() const noexcept { return ops_ != nullptr; }

  /// Runs the callable; an empty action throws std::bad_function_call.
  void operator()() {
    if (ops_ == nullptr) throw std::bad_function_call();
    ops_->call(*this);
  }

 private:
  static constexpr size_t kInsideSize = 6 * sizeof(void*);

  template <class F>
  static constexpr bool kFitsInside =
      sizeof(F) <= kInsideSize &&
      alignof(F) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<F>;

  struct Ops {
    void (*call)(TaskAction& self);
    /// Moves the callable of `from` into the empty `to`, leaving `from` without one.
    void (*move)(TaskAction& from, TaskAction& to) noexcept;
    void (*destroy)(TaskAction& self) noexcept;
  };

  template <class F>
  F& Inside() noexcept {
    return *std::launder(reinterpret_cast<F*>(storage_));
  }

  template <class F>
  static const Ops* InsideOps() {
    static constexpr Ops ops{[](TaskAction& self) { self.Inside<F>()(); },
                             [](TaskAction& from, TaskAction& to) noexcept {
                               ::new (static_cast<void*>(to.storage_)) F(std::move(from.Inside<F>()));
                               from.Inside<F>().~F();
                             },
                             [](TaskAction& self) noexcept { self.Inside<F>().~F(); }};
    return &ops;
  }

  template <class F>
  static const Ops* HeapOps() {
    static constexpr Ops ops{
        [](TaskAction& self) { (*static_cast<F*>(self.heap_))(); },
        [](TaskAction& from, TaskAction& to) noexcept { to.heap_ = std::exchange(from.heap_, nullptr); },
        [](TaskAction& self) noexcept { delete static_cast<F*>(self.heap_); }};
    return &ops;
  }

  void TakeFrom(TaskAction& other) noexcept {
    if (other.ops_ == nullptr) return;
    other.ops_->move(other, *this);
    ops_ = std::exchange(other.ops_, nullptr);
  }
  void Reset() noexcept {
    if (const Ops* ops = std::exchange(ops_, nullptr)) ops->destroy(*this);
  }

  const Ops* ops_ = nullptr;
  union {
    alignas(std::max_align_t) std::byte storage_[kInsideSize];
    void* heap_;
  };
};

}  // namespace quillon
