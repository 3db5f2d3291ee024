#pragma once
/// What references to Lua values share with their state, so that they may outlive it.

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "base/Ref.h"

struct lua_State;

namespace quillon::lua {

/// Whether a state is still open, which thread is its main thread, and the releases of references that
/// were dropped where the state could not be touched. Lives as long as the last reference to it.
class StateLife final : public Object {
 public:
  /// True until the state begins to close.
  bool IsOpen() const noexcept { return main_.load(std::memory_order_acquire) != nullptr; }
  /// The main thread's Lua state, or null once closed.
  lua_State* MainState() const noexcept { return main_.load(std::memory_order_acquire); }
  bool OnMainThread() const noexcept { return std::this_thread::get_id() == mainThread_; }
  /// The registry slot of the traceback handler that protected calls use.
  int TracebackReference() const noexcept { return traceback_; }

  /// Frees a registry slot: at once on the main thread of an open state, otherwise queued for the main
  /// thread; after the state closed it is forgotten. Any thread.
  void Release(int reference) noexcept;
  /// Frees the queued slots. Main thread, state open.
  void DrainReleases();

 private:
  friend class State;
  explicit StateLife(lua_State* L) : main_(L), mainThread_(std::this_thread::get_id()) {}
  void MarkClosed() noexcept;

  std::atomic<lua_State*> main_;
  int traceback_ = -1;
  std::thread::id mainThread_;
  std::mutex mutex_;
  std::vector<int> pending_;
  std::atomic<bool> anyPending_{false};
};

}  // namespace quillon::lua
