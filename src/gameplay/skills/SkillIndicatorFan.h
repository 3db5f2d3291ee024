#pragma once
/// A fan-shaped ground marker of a skill's reach.

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/render/material/Material.h"

namespace quillon {

/// On creation the first renderer on the object or its active children draws with a private copy of
/// `material`, whose "_CosAngle" is the cosine of half the opening; the object's scale is the radius.
/// Without a renderer nothing is set up. Main thread.
class SkillIndicatorFan final : public Extends<SkillIndicatorFan, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  Ref<engine::Material> material;
  float radius = 1;
  /// Opening angle, degrees.
  float angle = 45;

  void setFanInfo(float radius, float angle);

  void Awake() override;

 protected:
  void OnDestroyed() override;

 private:
  Ref<engine::Material> clonedMaterial;
};

}  // namespace quillon
