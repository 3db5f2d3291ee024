/*
 * Fades skinned renderers by showing alpha copies of their materials and writing "_Alpha" into
 * those. Start builds three lists that share one index, SetAnimateAlpha swaps the copies in and
 * sets the range and clock, and Update drives UpdateAlpha until the time is up. Until Start has
 * run the lists are empty, so a fade reaches no renderer.
 */
#include "scene/materials/AnimateAlphaOld.h"

#include <algorithm>

#include "platform/engine/frame/Time.h"
#include "platform/engine/math/Mathf.h"

namespace quillon {

const TypeInfo& AnimateAlphaOld::StaticType() {
  static const TypeInfo type = ClassBuilder<AnimateAlphaOld, engine::Behaviour>("Quillon.AnimateAlphaOld")
                                   .Field("alphaShader", &AnimateAlphaOld::alphaShader)
                                   .Field("curAlpha", &AnimateAlphaOld::curAlpha)
                                   .Build();
  return type;
}

void AnimateAlphaOld::Start() {
  renders = GetGameObject()->GetComponentsInChildren<engine::SkinnedMeshRenderer>(false);
  oriMaterials.clear();
  alphaMaterials.clear();
  for (const auto& renderer : renders) {
    Ref<engine::Material> own = renderer->SharedMaterial();
    oriMaterials.push_back(own);
    Ref<engine::Material> copy =
        own ? MakeRef<engine::Material>(*own) : MakeRef<engine::Material>(alphaShader);
    if (alphaShader) copy->SetShader(alphaShader);
    copy->SetFloat("_Alpha", 1);
    alphaMaterials.push_back(copy);
  }
}

void AnimateAlphaOld::SetAlphaMaterial(bool isAlpha) {
  for (size_t i = 0; i < renders.size(); ++i) {
    if (renders[i]) renders[i]->SetSharedMaterial(isAlpha ? alphaMaterials[i] : oriMaterials[i]);
  }
}

void AnimateAlphaOld::SetAnimateAlpha(float to, float dt) {
  if (isAnimating_) return;
  SetAlphaMaterial(true);
  fromAlpha_ = curAlpha;
  toAlpha_ = to;
  // The 0.1 floor keeps the division by totalTime_ in Update away from zero.
  totalTime_ = std::max(dt, 0.1f);
  curTime_ = 0;
  isAnimating_ = true;
}

void AnimateAlphaOld::UpdateAlpha(float alpha) {
  curAlpha = alpha;
  for (const auto& renderer : renders) {
    if (!renderer) continue;
    if (Ref<engine::Material> material = renderer->SharedMaterial()) material->SetFloat("_Alpha", alpha);
  }
}

void AnimateAlphaOld::Update() {
  if (!isAnimating_) return;
  // Time is added after the write, so the first update shows fromAlpha_ itself. With totalTime_
  // 0.1 and frames of 0.04 the ratios are 0, 0.4, 0.8 and then 1.2 clamped to 1, which ends the
  // fade.
  UpdateAlpha(engine::Mathf::Lerp(fromAlpha_, toAlpha_, std::clamp(curTime_ / totalTime_, 0.0f, 1.0f)));
  if (curTime_ >= totalTime_) {
    isAnimating_ = false;
    // A fade that ends below 1 keeps the copies on, because the renderers must go on looking
    // transparent.
    if (curAlpha >= 1) SetAlphaMaterial(false);
  } else {
    curTime_ += engine::Time::DeltaTime();
  }
}

void AnimateAlphaOld::OnDestroyed() {
  // The originals go back first, or the renderers would still hold the copies destroyed below.
  SetAlphaMaterial(false);
  for (auto& copy : alphaMaterials) {
    if (copy) engine::EngineObject::DestroyImmediate(copy);
  }
  alphaMaterials.clear();
  oriMaterials.clear();
  renders.clear();
  Behaviour::OnDestroyed();
}

}  // namespace quillon
