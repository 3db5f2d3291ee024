/*
 * Polls a weak reference from a loop timer; the first check that finds the object gone cancels the
 * timer and then runs the callback. A non-zero handle marks a running watch.
 */
#include "diagnostics/devtools/ObjectGCMonitor.h"

#include "base/Error.h"
#include "core/timer/PriorityTimer.h"

namespace quillon {

const TypeInfo& ObjectGCMonitor::StaticType() {
  static const TypeInfo type = ClassBuilder<ObjectGCMonitor, Object>("Quillon.ObjectGCMonitor").Build();
  return type;
}

void ObjectGCMonitor::Monitor(const Ref<Object>& target, Ref<lua::LuaFunction> callback) {
  // Both checks come before the assignments, so a throw leaves a running watch untouched.
  if (monitorHandle_ != 0) throw InvalidOperationError("ObjectGCMonitor is already watching an object");
  Ref<PriorityTimer> timer = PriorityTimer::Instance();
  if (!timer) throw InvalidOperationError("ObjectGCMonitor needs the PriorityTimer instance");
  target_ = target;
  callback_ = std::move(callback);
  // The timer holds the monitor only weakly, so a dropped monitor ends its own watch.
  monitorHandle_ =
      timer->addLoopTimer(kCheckInterval, kCheckInterval, [weak = WeakRef<ObjectGCMonitor>(RefTo(this))] {
        if (Ref<ObjectGCMonitor> self = weak.Lock()) self->Check();
      });
}

void ObjectGCMonitor::Check() {
  if (target_.Lock()) return;
  // Cancel clears the member, so a local copy keeps the function; cancelling first also lets the
  // callback start a new watch on this monitor.
  Ref<lua::LuaFunction> callback = callback_;
  Cancel();
  if (callback && callback->IsLive()) callback->Invoke();
}

void ObjectGCMonitor::Cancel() {
  if (monitorHandle_ == 0) return;
  if (Ref<PriorityTimer> timer = PriorityTimer::Instance()) timer->delTimer(monitorHandle_);
  target_ = nullptr;
  callback_ = nullptr;
  monitorHandle_ = 0;
}

}  // namespace quillon
