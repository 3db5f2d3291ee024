#pragma once
/// Keeps only the nearest point lights on.

#include <cstdint>
#include <vector>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/render/camera/Light.h"

namespace quillon {

/// Ranks the point lights found when it was last enabled by squared distance to `target`, with a
/// hysteresis band of threshold² on either side so that lights near the cut do not flicker, and enables
/// the `maxLight` nearest. A light destroyed since drops out. Main thread.
class FilterLight final : public Extends<FilterLight, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  struct LightInfo {
    Ref<engine::Light> light;
    float distance = 0;  ///< the squared distance used for ranking
  };

  Ref<engine::Transform> target;
  int32_t maxLight = 4;
  float threshold = 5;
  std::vector<LightInfo> lights;

  /// Collects every point light among the active lights.
  void Refresh();

  void Start() override;
  void OnEnable() override { Refresh(); }
  void Update() override;
};

}  // namespace quillon
