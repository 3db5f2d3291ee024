#pragma once
/// The scene-wide look: ambient light, fog and the sky.

#include "platform/engine/math/Color.h"
#include "platform/engine/render/material/Material.h"

namespace quillon::engine {

enum class AmbientMode : int32_t { Skybox = 0, Trilight = 1, Flat = 3, Custom = 4 };
enum class FogMode : int32_t { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

/// One per world, reset when a new world starts; the player lights and fogs the scene from it. Main
/// thread.
struct RenderSettings {
  AmbientMode ambientMode = AmbientMode::Skybox;
  Color ambientSkyColor{0.212f, 0.227f, 0.259f, 1};
  Color ambientEquatorColor{0.114f, 0.125f, 0.133f, 1};
  Color ambientGroundColor{0.047f, 0.043f, 0.035f, 1};
  float ambientIntensity = 1;
  bool fog = false;
  FogMode fogMode = FogMode::ExponentialSquared;
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
  float fogDensity = 0.01f;
  float fogStartDistance = 0;
  float fogEndDistance = 300;
  Ref<Material> skybox;

  /// The settings of the running world.
  static RenderSettings& Current();
};

const TypeInfo& DescribeType(TypeTag<AmbientMode>);
const TypeInfo& DescribeType(TypeTag<FogMode>);
const TypeInfo& DescribeType(TypeTag<RenderSettings>);

}  // namespace quillon::engine
