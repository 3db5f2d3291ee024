/*
 * A null component never listens, one that is no Behaviour always does, and a Behaviour must be
 * active and enabled.
 */
#include "platform/engine/input/ExecuteEvents.h"

#include "platform/engine/object/Behaviour.h"

namespace quillon::engine::ExecuteEvents {

bool IsListening(const Ref<Component>& component) {
  if (!component) return false;
  auto behaviour = component.As<Behaviour>();
  return !behaviour || behaviour->IsActiveAndEnabled();
}

}  // namespace quillon::engine::ExecuteEvents
