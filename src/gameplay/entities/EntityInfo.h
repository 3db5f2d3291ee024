#pragma once
/// Marks a collider's object with the id of the entity it belongs to, so that contacts lead back to it.

#include <cstdint>

#include "platform/engine/object/Behaviour.h"

namespace quillon {

/// Written by EntityBehaviour::updateEntityInfo. Main thread.
class EntityInfo final : public Extends<EntityInfo, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  int64_t ID = 0;

  /// The id on `object` itself (its parents are not searched), or 0 without an EntityInfo.
  static int64_t findEntityID(const Ref<engine::GameObject>& object);
};

}  // namespace quillon
