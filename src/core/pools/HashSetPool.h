#pragma once
/// Process-wide pools of empty sets, so that hot code reuses temporary collections.

#include <unordered_set>

#include "core/pools/ObjectPool.h"

namespace quillon {

/// One pool per element type; a released set is emptied and keeps its grown storage. Main thread only.
template <class T, class Set = std::unordered_set<T>>
class HashSetPool {
 public:
  using Handle = typename ObjectPool<Set>::Handle;

  static Handle Get() { return Pool().Get(); }
  static void Release(Handle set) { Pool().Release(std::move(set)); }

  static ObjectPool<Set>& Pool() {
    static ObjectPool<Set> pool(nullptr, [](Set& set) { set.clear(); });
    return pool;
  }
};

}  // namespace quillon
