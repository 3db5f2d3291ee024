#pragma once
/// Feeds a fill level to a private copy of its image's material.

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/render/material/Material.h"

namespace quillon {

/// Main thread only.
class WaveBar final : public Extends<WaveBar, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  Ref<engine::Material> mat;

  /// "_YOff" = 1 − the value clamped to [0, 1].
  void SetValue(float value);

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace quillon
