#pragma once
/// What references to Lua values share with their state, so that they may outlive it.

#include <atomic>
#include <mutex>
#include <vector>

#include "base/Ref.h"

struct lua_State;

namespace quillon::lua {

/// An address that differs between threads alive at the same time: which thread reads it, in one
/// thread-local access. Any thread.
inline const void* ThisThreadToken() noexcept {
  static thread_local char marker;
  return &marker;
}

/// Whether a state is still open, which thread is its main thread, and the releases of references that
/// were dropped where the state could not be touched. Lives as long as the last reference to it.
class StateLife final : public Object {
 public:
  /// True until the state begins to close.
  bool IsOpen() const noexcept { return main_.load(std::memory_order_acquire) != nullptr; }
  /// The main thread's Lua state, or null once closed.
  lua_State* MainState() const noexcept { return main_.load(std::memory_order_acquire); }
  bool OnMainThread() const noexcept { return ThisThreadToken() == mainThread_; }
  /// Whether the caller may enter the state now: it is open and this is its main thread. One read, since
  /// every call into Lua asks: the token is cleared, on the main thread, when the state closes.
  bool CallableHere() const noexcept {
    return callable_.load(std::memory_order_relaxed) == ThisThreadToken();
  }

  /// Frees a registry slot: at once on the main thread of an open state, otherwise queued for the main
  /// thread; after the state closed it is forgotten. Any thread.
  void Release(int reference) noexcept;
  /// Frees the queued slots. Main thread, state open.
  void DrainReleases();

 private:
  friend class State;
  explicit StateLife(lua_State* L) : main_(L), mainThread_(ThisThreadToken()), callable_(mainThread_) {}
  void MarkClosed() noexcept;

  std::atomic<lua_State*> main_;
  const void* mainThread_;
  std::atomic<const void*> callable_;
  std::mutex mutex_;
  std::vector<int> pending_;
  std::atomic<bool> anyPending_{false};
};

}  // namespace quillon::lua
