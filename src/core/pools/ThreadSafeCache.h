#pragma once
/// A process-wide pool of T that any thread may take from and give back to.

#include <mutex>

#include "core/pools/ObjectPool.h"

namespace quillon {

/// One pool and one lock per element type; objects may be taken on one thread and returned on another.
/// An object comes back in whatever state its last user left it.
template <class T>
class ThreadSafeCache {
 public:
  using Handle = typename ObjectPool<T>::Handle;

  static Handle Get() {
    std::lock_guard lock(Mutex());
    return Pool().Get();
  }
  static void Release(Handle object) {
    std::lock_guard lock(Mutex());
    Pool().Release(std::move(object));
  }

 private:
  static ObjectPool<T>& Pool() {
    static ObjectPool<T> pool;
    return pool;
  }
  static std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
  }
};

}  // namespace quillon
