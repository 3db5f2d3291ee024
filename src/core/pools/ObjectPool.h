#pragma once
/// A stack of idle objects to reuse instead of allocating, with optional get and release actions.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/pools/AddressSet.h"
#include "core/pools/IObjectPool.h"

namespace quillon {

namespace detail {
/// Counted objects are handed out as references; anything else as a unique owner.
template <class T>
using PoolHandle = std::conditional_t<std::is_base_of_v<Object, T>, Ref<T>, std::unique_ptr<T>>;

template <class T>
PoolHandle<T> MakePooled() {
  if constexpr (std::is_base_of_v<Object, T>) {
    return MakeRef<T>();
  } else {
    return std::make_unique<T>();
  }
}

void ReportDoubleRelease();

template <class T>
const T* RawPointer(const PoolHandle<T>& handle) {
  if constexpr (std::is_base_of_v<Object, T>) {
    return handle.Get();
  } else {
    return handle.get();
  }
}

/// Pools of counted objects also offer the untyped interface.
template <class Pool, class T, bool Counted = std::is_base_of_v<Object, T>>
struct PoolInterface {};
template <class Pool, class T>
struct PoolInterface<Pool, T, true> : IObjectPool {
  Ref<Object> GetObject() override { return static_cast<Pool*>(this)->Get(); }
  void ReleaseObject(const Ref<Object>& object) override {
    static_cast<Pool*>(this)->Release(object.template Cast<T>());
  }
};
}  // namespace detail

/// The most recently released object is handed out first. Releasing an object that is already idle logs
/// an error and is ignored, so no two users are ever handed one object. Main thread only.
template <class T>
class ObjectPool : public detail::PoolInterface<ObjectPool<T>, T> {
 public:
  using Handle = detail::PoolHandle<T>;
  using Action = std::function<void(T&)>;

  static constexpr int32_t kUnbounded = std::numeric_limits<int32_t>::max();

  explicit ObjectPool(Action actionOnGet = nullptr, Action actionOnRelease = nullptr,
                      int32_t capacity = kUnbounded)
      : actionOnGet_(std::move(actionOnGet)),
        actionOnRelease_(std::move(actionOnRelease)),
        capacity_(capacity) {}
  explicit ObjectPool(int32_t capacity) : ObjectPool(nullptr, nullptr, capacity) {}

  /// An idle object, or a new one; the get action runs on it.
  Handle Get() {
    Handle element;
    if (stack_.empty()) {
      element = detail::MakePooled<T>();
      ++countAll_;
    } else {
      element = std::move(stack_.back());
      stack_.pop_back();
      idle_.erase(detail::RawPointer<T>(element));
    }
    if (actionOnGet_) actionOnGet_(*element);
    return element;
  }

  /// Gives an object back: null is ignored; the release action runs; it is kept while fewer than
  /// `capacity` objects are idle, else dropped (and stays counted as active).
  void Release(Handle element) {
    if (!element) return;
    if (idle_.contains(detail::RawPointer<T>(element))) {
      detail::ReportDoubleRelease();
      return;
    }
    if (actionOnRelease_) actionOnRelease_(*element);
    if (CountInactive() >= capacity_) return;
    idle_.insert(detail::RawPointer<T>(element));
    stack_.push_back(std::move(element));
  }

  int32_t CountAll() const noexcept { return countAll_; }
  void SetCountAll(int32_t count) noexcept { countAll_ = count; }
  int32_t CountInactive() const noexcept { return static_cast<int32_t>(stack_.size()); }
  int32_t CountActive() const noexcept { return countAll_ - CountInactive(); }
  int32_t Capacity() const noexcept { return capacity_; }
  void SetCapacity(int32_t capacity) noexcept { capacity_ = capacity; }

 private:
  std::vector<Handle> stack_;
  detail::AddressSet idle_;  // the objects on the stack, to notice any double release
  Action actionOnGet_;
  Action actionOnRelease_;
  int32_t countAll_ = 0;
  int32_t capacity_;
};

}  // namespace quillon
