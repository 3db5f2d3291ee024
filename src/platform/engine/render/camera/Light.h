#pragma once
/// A light source's settings.

#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/engine/object/Behaviour.h"

namespace quillon::engine {

enum class LightType : int32_t { Spot = 0, Directional = 1, Point = 2, Area = 3 };
enum class LightShadows : int32_t { None = 0, Hard = 1, Soft = 2 };
/// The size of a light's shadow map; FromQualitySettings follows the quality preset.
enum class LightShadowResolution : int32_t {
  FromQualitySettings = -1,
  Low = 0,
  Medium = 1,
  High = 2,
  VeryHigh = 3
};

/// Stored for the player that lights the scene and for the game to read back. Main thread.
class Light final : public Extends<Light, Behaviour> {
 public:
  static const TypeInfo& StaticType();

  LightType type = LightType::Point;
  Color color = Color::White();
  float intensity = 1;
  float range = 10;
  float spotAngle = 30;  ///< degrees
  LightShadows shadows = LightShadows::None;
  float shadowStrength = 1;
  LightShadowResolution shadowResolution = LightShadowResolution::FromQualitySettings;
  float shadowBias = 0.05f;
  int32_t cullingMask = -1;

  /// The lights enabled on active objects, in the order they were enabled; what the player lights with.
  static const std::vector<Light*>& EnabledLights();

  void OnEnable() override;
  void OnDisable() override;
};

const TypeInfo& DescribeType(TypeTag<LightType>);
const TypeInfo& DescribeType(TypeTag<LightShadows>);
const TypeInfo& DescribeType(TypeTag<LightShadowResolution>);

}  // namespace quillon::engine
