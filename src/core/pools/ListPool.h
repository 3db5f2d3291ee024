#pragma once
/// Process-wide pools of empty lists, so that hot code reuses temporary collections.

#include <vector>

#include "core/pools/ObjectPool.h"

namespace quillon {

/// One pool per element type; a released list is emptied and keeps its grown storage. Main thread only.
template <class T>
class ListPool {
 public:
  using List = std::vector<T>;
  using Handle = typename ObjectPool<List>::Handle;

  /// An empty list.
  static Handle Get() { return Pool().Get(); }
  /// Empties the list and keeps it for reuse.
  static void Release(Handle list) { Pool().Release(std::move(list)); }

  static ObjectPool<List>& Pool() {
    static ObjectPool<List> pool(nullptr, [](List& list) { list.clear(); });
    return pool;
  }
};

}  // namespace quillon
