#pragma once
/// Bends a model's head and spine toward a target.

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Transform.h"

namespace quillon::engine {

/// While enabled and given a target, turns the head bone (`head`, or the object itself) to face the
/// target's position each frame after LateUpdate's callers have moved it. Main thread.
class HeadLookController final : public Extends<HeadLookController, Behaviour> {
 public:
  static const TypeInfo& StaticType();

  Ref<Transform> target;
  /// The bone that turns; null turns this object.
  Ref<Transform> head;

  void LateUpdate() override;
};

}  // namespace quillon::engine
