#pragma once
/// Takes the main light's orientation turned 179 degrees about a world axis.

#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"

namespace quillon {

/// 179 rather than 180 degrees, as the lighting content was made for. Main thread.
class ReflectionLight final : public Extends<ReflectionLight, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  engine::Vector3 upAxis{0, 1, 0};
  Ref<engine::Transform> mainLight;

  void Start() override;
  void LateUpdate() override;
};

}  // namespace quillon
