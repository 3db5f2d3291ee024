#pragma once
/// Counted objects and the one strong and weak reference type for everything that is shared or crosses
/// into scripts.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>

namespace quillon {

class Object;
class TypeInfo;
class WeakAnchor;
template <class T>
class Ref;

[[noreturn]] void ThrowNullReference(const char* what);
[[noreturn]] void ThrowInvalidCast(const Object* from, const TypeInfo& to);

/// Base of every counted object. Reference counts are atomic, so a reference may be dropped on any thread;
/// an object is deleted with its last strong reference. Engine objects can also be destroyed while still
/// referenced: from then on every reference to them tests as null and using one throws.
class Object {
 public:
  Object() = default;
  Object(const Object&) : Object() {}  // a copy is a new object with counts of its own
  Object& operator=(const Object&) { return *this; }
  virtual ~Object();

  /// The registered type of the most derived class.
  virtual const TypeInfo& GetType() const;
  static const TypeInfo& StaticType();

  /// The text form that logs and scripts show.
  virtual std::string ToString() const;

  /// Equality beyond identity, for values such as script callbacks; identity by default.
  virtual bool Equals(const Object& other) const { return this == &other; }

  /// False once destroyed; plain objects stay alive for as long as they are referenced.
  bool IsAlive() const noexcept { return !destroyed_.load(std::memory_order_acquire); }

  /// Strong references held right now; for tests and diagnostics.
  uint32_t RefCount() const noexcept { return refs_.load(std::memory_order_relaxed); }

  /// Whether this object is of the given type or derives from it.
  bool IsA(const TypeInfo& type) const;

 protected:
  /// Marks the object destroyed; subclasses drop what they hold when they override OnDestroyed.
  void MarkDestroyed() noexcept { destroyed_.store(true, std::memory_order_release); }

 private:
  template <class T>
  friend class Ref;
  friend class WeakAnchor;

  void AddRef() const noexcept { refs_.fetch_add(1, std::memory_order_relaxed); }
  void Release() const noexcept {
    if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }
  bool TryAddRef() const noexcept;
  WeakAnchor& Anchor() const;

  friend WeakAnchor& AnchorOf(const Object& object);

  mutable std::atomic<uint32_t> refs_{0};
  mutable std::atomic<WeakAnchor*> anchor_{nullptr};
  std::atomic<bool> destroyed_{false};
};

/// A strong reference. A null or destroyed target tests false; dereferencing it, or a wrong cast, throws.
template <class T>
class Ref {
 public:
  using element_type = T;

  Ref() noexcept = default;
  Ref(std::nullptr_t) noexcept {}
  explicit Ref(T* object) noexcept : ptr_(object) { Retain(); }
  Ref(const Ref& other) noexcept : ptr_(other.ptr_) { Retain(); }
  Ref(Ref&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) noexcept : ptr_(other.Get()) {
    Retain();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(Ref<U>&& other) noexcept : ptr_(other.Detach()) {}
  ~Ref() { Drop(); }

  Ref& operator=(const Ref& other) noexcept {
    Ref(other).Swap(*this);
    return *this;
  }
  Ref& operator=(Ref&& other) noexcept {
    Ref(std::move(other)).Swap(*this);
    return *this;
  }
  Ref& operator=(std::nullptr_t) noexcept {
    Drop();
    return *this;
  }

  /// The target even when destroyed, or null; never throws.
  T* Get() const noexcept { return ptr_; }

  /// True when there is a target and it has not been destroyed.
  explicit operator bool() const noexcept { return ptr_ != nullptr && ptr_->IsAlive(); }

  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }

  /// The target as U, or null when it is of another type.
  template <class U>
  Ref<U> As() const noexcept {
    return Ref<U>(dynamic_cast<U*>(ptr_));
  }

  /// The target as U; throws when it is of another type. A null reference stays null.
  template <class U>
  Ref<U> Cast() const {
    if (ptr_ == nullptr) return nullptr;
    U* target = dynamic_cast<U*>(ptr_);
    if (target == nullptr) ThrowInvalidCast(ptr_, U::StaticType());
    return Ref<U>(target);
  }

  /// Gives up ownership without releasing; the caller takes over the count.
  T* Detach() noexcept { return std::exchange(ptr_, nullptr); }

  void Swap(Ref& other) noexcept { std::swap(ptr_, other.ptr_); }

  template <class U>
  bool operator==(const Ref<U>& other) const noexcept {
    return Same(ptr_, other.Get());
  }
  /// A destroyed object compares equal to null.
  bool operator==(std::nullptr_t) const noexcept { return !*this; }

 private:
  template <class U>
  static bool Same(const T* a, const U* b) noexcept {
    if (a == nullptr || !a->IsAlive()) return b == nullptr || !b->IsAlive();
    return static_cast<const Object*>(a) == static_cast<const Object*>(b);
  }
  void Retain() const noexcept {
    if (ptr_) static_cast<const Object*>(ptr_)->AddRef();
  }
  void Drop() noexcept {
    if (T* old = std::exchange(ptr_, nullptr)) static_cast<const Object*>(old)->Release();
  }
  T* Checked() const {
    if (ptr_ == nullptr) ThrowNullReference("null reference");
    if (!ptr_->IsAlive()) ThrowNullReference("the object has been destroyed");
    return ptr_;
  }

  T* ptr_ = nullptr;
};

/// Makes a counted object and its first reference.
template <class T, class... Args>
Ref<T> MakeRef(Args&&... args) {
  return Ref<T>(new T(std::forward<Args>(args)...));
}

/// A reference to `self` from inside a member function.
template <class T>
Ref<T> RefTo(T* self) noexcept {
  return Ref<T>(self);
}

/// Shared between an object and its weak references; it outlives the object and forgets it at deletion.
class WeakAnchor {
 public:
  /// A strong reference to the target, or null once it has been deleted.
  Ref<Object> Lock() const;

 private:
  friend class Object;
  friend WeakAnchor& AnchorOf(const Object& object);
  void AddRef() noexcept { refs_.fetch_add(1, std::memory_order_relaxed); }
  void Release() noexcept {
    if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }
  template <class T>
  friend class WeakRef;

  mutable std::mutex mutex_;
  const Object* target_ = nullptr;
  std::atomic<uint32_t> refs_{1};  // the object's own hold
};

WeakAnchor& AnchorOf(const Object& object);

/// A reference that does not keep its target alive; it locks into a strong one, or null when the target
/// is gone. A destroyed engine object locks into a reference that tests false.
template <class T>
class WeakRef {
 public:
  WeakRef() noexcept = default;
  WeakRef(std::nullptr_t) noexcept {}
  WeakRef(const Ref<T>& target) : anchor_(target.Get() ? &AnchorOf(*target.Get()) : nullptr) {
    if (anchor_) anchor_->AddRef();
  }
  WeakRef(const WeakRef& other) noexcept : anchor_(other.anchor_) {
    if (anchor_) anchor_->AddRef();
  }
  WeakRef(WeakRef&& other) noexcept : anchor_(std::exchange(other.anchor_, nullptr)) {}
  WeakRef& operator=(WeakRef other) noexcept {
    std::swap(anchor_, other.anchor_);
    return *this;
  }
  ~WeakRef() {
    if (anchor_) anchor_->Release();
  }

  Ref<T> Lock() const {
    if (!anchor_) return nullptr;
    Ref<Object> strong = anchor_->Lock();
    return Ref<T>(static_cast<T*>(strong.Get()));
  }

  /// True when the target has been deleted or destroyed, or there never was one.
  bool Expired() const { return !Lock(); }

 private:
  WeakAnchor* anchor_ = nullptr;
};

}  // namespace quillon

template <class T>
struct std::hash<quillon::Ref<T>> {
  size_t operator()(const quillon::Ref<T>& ref) const noexcept { return std::hash<const void*>()(ref.Get()); }
};
