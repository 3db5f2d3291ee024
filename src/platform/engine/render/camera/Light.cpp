/*
 * Keeps the list of enabled lights and describes Light and its enums to the type system. OnEnable
 * appends a light to one shared list and OnDisable takes it out, so the list's order is the order
 * of enabling, and a light that is switched off and on again moves to the end. EnabledLights hands
 * out that same list rather than a copy.
 */
#include "platform/engine/render/camera/Light.h"

#include <algorithm>

#include "platform/engine/object/GameObject.h"

namespace quillon::engine {

namespace {

// The pointers own nothing: a light is listed from OnEnable until OnDisable, and being listed does
// not keep it alive.
std::vector<Light*>& Live() {
  static std::vector<Light*> lights;
  return lights;
}

}  // namespace

// The reference follows later changes, so enabling or disabling a light while looping over it
// invalidates the loop's iterators; copy the list first in that case.
const std::vector<Light*>& Light::EnabledLights() { return Live(); }

void Light::OnEnable() {
  // A repeated OnEnable leaves the list alone, so a light is not listed twice and keeps its place.
  if (std::find(Live().begin(), Live().end(), this) == Live().end()) Live().push_back(this);
}

// Does nothing for a light that is not listed, and keeps the order of the others.
void Light::OnDisable() { std::erase(Live(), this); }

const TypeInfo& Light::StaticType() {
  // Each entry ties a name to a member, so renaming a member here does not change its registered
  // name unless the string changes too.
  static const TypeInfo type = ClassBuilder<Light, Behaviour>("Engine.Light")
                                   .Field("type", &Light::type)
                                   .Field("color", &Light::color)
                                   .Field("intensity", &Light::intensity)
                                   .Field("range", &Light::range)
                                   .Field("spotAngle", &Light::spotAngle)
                                   .Field("shadows", &Light::shadows)
                                   .Field("shadowStrength", &Light::shadowStrength)
                                   .Field("shadowResolution", &Light::shadowResolution)
                                   .Field("shadowBias", &Light::shadowBias)
                                   .Field("cullingMask", &Light::cullingMask)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<LightType>) {
  static const TypeInfo type = EnumBuilder<LightType>("Engine.LightType")
                                   .Value("Spot", LightType::Spot)
                                   .Value("Directional", LightType::Directional)
                                   .Value("Point", LightType::Point)
                                   .Value("Area", LightType::Area)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<LightShadows>) {
  static const TypeInfo type = EnumBuilder<LightShadows>("Engine.LightShadows")
                                   .Value("None", LightShadows::None)
                                   .Value("Hard", LightShadows::Hard)
                                   .Value("Soft", LightShadows::Soft)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<LightShadowResolution>) {
  using R = LightShadowResolution;
  static const TypeInfo type = EnumBuilder<R>("Engine.LightShadowResolution")
                                   .Value("FromQualitySettings", R::FromQualitySettings)
                                   .Value("Low", R::Low)
                                   .Value("Medium", R::Medium)
                                   .Value("High", R::High)
                                   .Value("VeryHigh", R::VeryHigh)
                                   .Build();
  return type;
}

}  // namespace quillon::engine
