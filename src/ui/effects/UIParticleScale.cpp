/*
 * Records the local scale of each particle system in Awake, then in Start multiplies it by the
 * ratio of the screen's aspect to the design aspect.
 */
#include "ui/effects/UIParticleScale.h"

#include "core/pools/ListPool.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/render/renderer/ParticleSystem.h"

namespace quillon {

const TypeInfo& UIParticleScale::StaticType() {
  static const TypeInfo type = ClassBuilder<UIParticleScale, engine::Behaviour>("Quillon.UIParticleScale")
                                   .Field("designWidth", &UIParticleScale::designWidth)
                                   .Field("designHeight", &UIParticleScale::designHeight)
                                   .Build();
  return type;
}

void UIParticleScale::Awake() {
  scaleDatas.clear();
  auto systems = ListPool<Ref<engine::ParticleSystem>>::Get();
  *systems = GetGameObject()->GetComponentsInChildren<engine::ParticleSystem>(false);
  for (const auto& system : *systems)
    scaleDatas.push_back({system->GetTransform(), system->GetTransform()->LocalScale()});
  // The list is only borrowed for the search and goes back to the pool; scaleDatas keeps what
  // Start needs.
  ListPool<Ref<engine::ParticleSystem>>::Release(std::move(systems));
}

void UIParticleScale::Start() {
  const auto& facts = engine::Device::Facts();
  float screen = static_cast<float>(facts.screenWidth) / static_cast<float>(facts.screenHeight);
  // A 4:3 screen against a 16:9 design gives 1.333 / 1.778, so k is 0.75.
  float k = screen / (designWidth / designHeight);
  for (const ScaleData& data : scaleDatas) {
    // Works from the recorded scale, not the current one, so the factor is never applied on top of
    // itself.
    if (data.transform) data.transform->SetLocalScale(data.beginScale * k);
  }
}

}  // namespace quillon
