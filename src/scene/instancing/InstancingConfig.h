#pragma once
/// The settings that every instancing group of one owner shares.

#include <cstdint>

#include "base/TypeInfo.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/render/renderer/Renderer.h"

namespace quillon {

/// Owned by the scene manager or a standalone instancing component, which keep `target` on the streaming
/// target and set `isGPUInstancingSupported` from the device. Main thread.
class InstancingConfig final : public Extends<InstancingConfig, Object> {
 public:
  static const TypeInfo& StaticType();

  /// Nothing draws without it.
  bool isGPUInstancingSupported = false;
  engine::ShadowCastingMode castShadows = engine::ShadowCastingMode::Off;
  bool receiveShadows = false;
  int32_t layer = 0;
  /// Draw with the baked lightmaps: each instance carries its lightmap scale and offset.
  bool enableLightMap = false;
  /// Radius of the grass stamp around the target, metres.
  float stampRadius = 1;
  /// The stamp centre.
  Ref<engine::Transform> target;
  /// Length of a group's fade, seconds.
  float fadeDuration = 1;
  /// Empty units the merged group may keep between rebuilds.
  int32_t reserveEmptyUnitCount = 10;
  /// Debug counters: instances and batches of the last counted group, merged leaves.
  int32_t grassCount = 0;
  int32_t batchCount = 0;
  int32_t childrenCount = 0;
};

}  // namespace quillon
