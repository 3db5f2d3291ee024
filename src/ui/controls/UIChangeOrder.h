#pragma once
/// Sets its object's place among its siblings from a float that an animation can drive.

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"

namespace quillon {

/// The sibling index follows `order` whenever its whole part changes. Main thread only.
class UIChangeOrder final : public Extends<UIChangeOrder, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  float order = 0;
  int32_t lastOrder = 0;

  void Start() override;
  void Update() override;
};

}  // namespace quillon
