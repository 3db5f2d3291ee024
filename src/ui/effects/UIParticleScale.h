#pragma once
/// Scales the particle systems below an object by the screen's aspect against a design aspect.

#include <vector>

#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"

namespace quillon {

/// The factor is applied once, at start; later screen changes are not followed. Main thread only.
class UIParticleScale final : public Extends<UIParticleScale, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  struct ScaleData {
    Ref<engine::Transform> transform;
    engine::Vector3 beginScale{1, 1, 1};
  };
  std::vector<ScaleData> scaleDatas;
  float designWidth = 1334;
  float designHeight = 750;

  void Awake() override;
  void Start() override;
};

}  // namespace quillon
