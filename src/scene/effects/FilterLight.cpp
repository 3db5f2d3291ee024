/*
 * Each update re-ranks the collected point lights by distance to the target and rewrites their
 * enabled state. The list changes only through Refresh and the removal of dead lights, so a light
 * created later waits for the next Refresh.
 */
#include "scene/effects/FilterLight.h"

#include <algorithm>

namespace quillon {

const TypeInfo& FilterLight::StaticType() {
  static const TypeInfo type = ClassBuilder<FilterLight, engine::Behaviour>("Quillon.FilterLight")
                                   .Field("target", &FilterLight::target)
                                   .Field("maxLight", &FilterLight::maxLight)
                                   .Field("threshold", &FilterLight::threshold)
                                   .Build();
  return type;
}

void FilterLight::Start() {
  if (!target) target = GetTransform();
}

void FilterLight::Refresh() {
  lights.clear();
  // Disabled lights on active objects count: this component is what switches them.
  for (const auto& light : engine::EngineObject::FindObjectsOfType<engine::Light>(false)) {
    if (light->type == engine::LightType::Point) lights.push_back({light, 0});
  }
}

void FilterLight::Update() {
  if (!target) return;
  // Must come first, as the loops below dereference every light.
  std::erase_if(lights, [](const LightInfo& info) { return !info.light; });
  engine::Vector3 from = target->Position();
  float band = threshold * threshold;
  for (LightInfo& info : lights) {
    engine::Vector3 d = info.light->GetTransform()->Position() - from;
    float s = engine::Vector3::Dot(d, d);
    // With threshold 5 the band is 25: a stored 100 stays for a new value of 120 but becomes 130
    // for 130.
    if (s - band > info.distance || s + band < info.distance) info.distance = s;
  }
  std::sort(lights.begin(), lights.end(),
            [](const LightInfo& a, const LightInfo& b) { return a.distance < b.distance; });
  // The signed comparison makes a zero or negative maxLight turn every listed light off.
  for (size_t i = 0; i < lights.size(); ++i) lights[i].light->SetEnabled(static_cast<int32_t>(i) < maxLight);
}

}  // namespace quillon
