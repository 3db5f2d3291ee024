#pragma once
/// The untyped face of a pool of counted objects, for code that holds pools of several types.

#include "base/Ref.h"

namespace quillon {

/// Main thread only, like the pools that implement it.
class IObjectPool {
 public:
  virtual ~IObjectPool() = default;
  /// An object from the pool, made when none is idle.
  virtual Ref<Object> GetObject() = 0;
  /// Gives an object back; null is ignored, an object of another type throws InvalidCastError.
  virtual void ReleaseObject(const Ref<Object>& object) = 0;
};

}  // namespace quillon
