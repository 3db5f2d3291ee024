#pragma once
/// A light whose shadows follow the manager's render type.

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/render/camera/Light.h"

namespace quillon {

/// Takes the first light on its object or below it at start and registers with the manager, when there
/// is one then. Main thread.
class ShadowLight final : public Extends<ShadowLight, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  Ref<engine::Light> _light;

  /// Soft shadows for every render type but NoShadow, none for NoShadow.
  void UpdateLightShadows();

  void Start() override;
  void OnDestroy() override;
};

}  // namespace quillon
