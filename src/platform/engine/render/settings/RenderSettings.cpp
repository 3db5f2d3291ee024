/*
 * Gives access to the scene-wide settings held by the current RenderSystem and describes them,
 * with their two enums, for reflection. Each description is a function-local static, built on the
 * first call and returned by reference from then on.
 */
#include "platform/engine/render/settings/RenderSettings.h"

#include "platform/engine/render/frame/RenderSystem.h"

namespace quillon::engine {

// Returns a reference, not a copy: assigning a field changes the world's settings at once, with no
// call to set them back.
RenderSettings& RenderSettings::Current() { return RenderSystem::Current().renderSettings; }

const TypeInfo& DescribeType(TypeTag<AmbientMode>) {
  // Each name is tied to its enumerator rather than to its position, which matters because the
  // numbers skip from Trilight at 1 to Flat at 3.
  static const TypeInfo type = EnumBuilder<AmbientMode>("Engine.AmbientMode")
                                   .Value("Skybox", AmbientMode::Skybox)
                                   .Value("Trilight", AmbientMode::Trilight)
                                   .Value("Flat", AmbientMode::Flat)
                                   .Value("Custom", AmbientMode::Custom)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<FogMode>) {
  // The values start at 1, so a zero matches none of these names.
  static const TypeInfo type = EnumBuilder<FogMode>("Engine.FogMode")
                                   .Value("Linear", FogMode::Linear)
                                   .Value("Exponential", FogMode::Exponential)
                                   .Value("ExponentialSquared", FogMode::ExponentialSquared)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<RenderSettings>) {
  using S = RenderSettings;
  // Lists all twelve data members of the struct; one added there needs its own line here to be
  // part of the description.
  static const TypeInfo type = StructBuilder<S>("Engine.RenderSettings")
                                   .Field("ambientMode", &S::ambientMode)
                                   .Field("ambientSkyColor", &S::ambientSkyColor)
                                   .Field("ambientEquatorColor", &S::ambientEquatorColor)
                                   .Field("ambientGroundColor", &S::ambientGroundColor)
                                   .Field("ambientIntensity", &S::ambientIntensity)
                                   .Field("fog", &S::fog)
                                   .Field("fogMode", &S::fogMode)
                                   .Field("fogColor", &S::fogColor)
                                   .Field("fogDensity", &S::fogDensity)
                                   .Field("fogStartDistance", &S::fogStartDistance)
                                   .Field("fogEndDistance", &S::fogEndDistance)
                                   .Field("skybox", &S::skybox)
                                   .Build();
  return type;
}

}  // namespace quillon::engine
