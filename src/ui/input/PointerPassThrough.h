#pragma once
/// Hands a pointer event on to the UI element that lies right behind a given one.

#include <vector>

#include "core/pools/ListPool.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/engine/input/ExecuteEvents.h"

namespace quillon::PointerPassThrough {

/// Raycasts everything under the event's pointer and, at the first hit that is `self`, delivers the same
/// event, with the same record, to the handlers H of the next hit only, without bubbling to its parents.
/// Nothing happens without an event system or when `self` is the last hit. The hit list comes from the
/// list pool. Main thread only.
template <class H>
void PassEvent(const Ref<engine::GameObject>& self, engine::PointerEventData& eventData,
               void (H::*method)(engine::PointerEventData&)) {
  Ref<engine::EventSystem> events = engine::EventSystem::current();
  if (!events) return;
  auto hits = ListPool<engine::RaycastResult>::Get();
  events->RaycastAll(eventData, *hits);
  for (size_t i = 0; i + 1 < hits->size(); ++i) {
    if ((*hits)[i].gameObject.Get() != self.Get()) continue;
    Ref<engine::GameObject> behind = (*hits)[i + 1].gameObject;
    engine::ExecuteEvents::Execute<H>(behind, eventData, method);
    break;
  }
  ListPool<engine::RaycastResult>::Release(std::move(hits));
}

}  // namespace quillon::PointerPassThrough
