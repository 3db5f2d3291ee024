#pragma once
/// Projects a material onto the renderers inside its view volume.

#include <vector>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/render/camera/Frustum.h"
#include "platform/engine/render/material/Material.h"

namespace quillon::engine {

/// While enabled, each camera that sees a renderer inside the projector's volume, on a layer the
/// projector does not ignore, records a draw of that renderer's mesh with the projector's material.
/// Main thread.
class Projector final : public Extends<Projector, Behaviour> {
 public:
  static const TypeInfo& StaticType();

  float nearClipPlane = 0.1f;
  float farClipPlane = 100;
  float fieldOfView = 60;  ///< vertical, degrees
  float aspectRatio = 1;
  bool orthographic = false;
  float orthographicSize = 10;
  int32_t ignoreLayers = 0;  ///< a layer mask
  Ref<Material> material;

  ViewVolume GetViewVolume() const;

  /// The enabled projectors, in the order enabled.
  static const std::vector<Projector*>& Enabled();

  void OnEnable() override;
  void OnDisable() override;

 protected:
  void OnDestroyed() override;
};

}  // namespace quillon::engine
