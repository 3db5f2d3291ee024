#pragma once
/// Delivery of one UI event to the handlers on one object, or on the nearest ancestor that has one.

#include <vector>

#include "platform/engine/input/EventInterfaces.h"
#include "platform/engine/log/Debug.h"

namespace quillon::engine::ExecuteEvents {

/// Whether the component may hear events: alive, and enabled on an active object when it is a behaviour.
bool IsListening(const Ref<Component>& component);

/// The object's listening components that implement handler H, in component order.
template <class H>
std::vector<Ref<Component>> Handlers(const GameObject& object) {
  std::vector<Ref<Component>> found;
  for (const auto& component : object.Components()) {
    if (dynamic_cast<H*>(component.Get()) != nullptr && IsListening(component)) found.push_back(component);
  }
  return found;
}

template <class H>
bool CanHandleEvent(const Ref<GameObject>& object) {
  return object && !Handlers<H>(*object).empty();
}

/// Calls `method` on every handler H of the object, no further; false when it has none. An exception
/// from a handler is logged and the others still run.
template <class H, class Data>
bool Execute(const Ref<GameObject>& target, Data& eventData, void (H::*method)(Data&)) {
  if (!target || !target->ActiveInHierarchy()) return false;
  const std::vector<Ref<Component>> handlers = Handlers<H>(*target);
  for (const auto& component : handlers) {
    if (!IsListening(component)) continue;  // an earlier handler switched it off
    try {
      (dynamic_cast<H*>(component.Get())->*method)(eventData);
    } catch (const std::exception& error) {
      Debug::LogException(error, component);
    }
  }
  return !handlers.empty();
}

/// The object itself or its nearest ancestor that has a handler H, or null.
template <class H>
Ref<GameObject> GetEventHandler(const Ref<GameObject>& root) {
  for (Ref<Transform> at = root ? root->GetTransform() : nullptr; at; at = at->Parent()) {
    Ref<GameObject> object = at->GetGameObject();
    if (CanHandleEvent<H>(object)) return object;
  }
  return nullptr;
}

/// Delivers to GetEventHandler's object; returns it, or null when nothing up the chain handles H.
template <class H, class Data>
Ref<GameObject> ExecuteHierarchy(const Ref<GameObject>& root, Data& eventData, void (H::*method)(Data&)) {
  Ref<GameObject> handler = GetEventHandler<H>(root);
  if (handler) Execute<H>(handler, eventData, method);
  return handler;
}

}  // namespace quillon::engine::ExecuteEvents
