#include "base/Ref.h"

#include "base/Error.h"
#include "base/TypeInfo.h"

namespace quillon {

Object::~Object() {
  if (WeakAnchor* anchor = anchor_.load(std::memory_order_acquire)) {
    {
      std::lock_guard lock(anchor->mutex_);
      anchor->target_ = nullptr;
    }
    anchor->Release();
  }
}

bool Object::TryAddRef() const noexcept {
  uint32_t count = refs_.load(std::memory_order_relaxed);
  while (count != 0) {
    if (refs_.compare_exchange_weak(count, count + 1, std::memory_order_acq_rel)) return true;
  }
  return false;
}

WeakAnchor& Object::Anchor() const {
  WeakAnchor* anchor = anchor_.load(std::memory_order_acquire);
  if (anchor != nullptr) return *anchor;
  auto* fresh = new WeakAnchor();
  fresh->target_ = this;
  if (anchor_.compare_exchange_strong(anchor, fresh, std::memory_order_acq_rel)) return *fresh;
  delete fresh;  // another thread made one first
  return *anchor;
}

WeakAnchor& AnchorOf(const Object& object) { return object.Anchor(); }

Ref<Object> WeakAnchor::Lock() const {
  std::lock_guard lock(mutex_);
  // The object deletes itself when its count reaches zero and then clears target_ under this lock, so
  // a target seen here is still allocated; a zero count means it is already on its way out.
  if (target_ == nullptr || !target_->TryAddRef()) return nullptr;
  Ref<Object> strong;
  strong = Ref<Object>(const_cast<Object*>(target_));
  target_->Release();  // the Ref took its own count
  return strong;
}

void ThrowNullReference(const char* what) { throw NullReferenceError(what); }

void ThrowInvalidCast(const Object* from, const TypeInfo& to) {
  throw InvalidCastError("cannot use " + (from ? from->GetType().fullName : std::string("null")) + " as " +
                         to.fullName);
}

}  // namespace quillon
