#pragma once
/// Calls a script function once a watched object has been collected, checking every 5 seconds.

#include <cstdint>

#include "platform/lua/LuaRef.h"

namespace quillon {

/// One watch at a time, on the PriorityTimer instance; the callback runs at most once a watch. Main
/// thread only.
class ObjectGCMonitor final : public Extends<ObjectGCMonitor, Object> {
 public:
  static const TypeInfo& StaticType();

  /// Seconds between checks, the first one included.
  static constexpr double kCheckInterval = 5;

  ~ObjectGCMonitor() override { Cancel(); }

  /// Watches the object without keeping it alive. Throws InvalidOperationError while a watch runs.
  void Monitor(const Ref<Object>& target, Ref<lua::LuaFunction> callback);
  /// Ends the watch without calling back; nothing when none runs.
  void Cancel();
  /// The timer of the running watch, 0 for none.
  int64_t monitorHandle() const { return monitorHandle_; }

 private:
  void Check();

  WeakRef<Object> target_;
  Ref<lua::LuaFunction> callback_;
  int64_t monitorHandle_ = 0;
};

}  // namespace quillon
