/*
 * Fades the renderers under an object by writing _Alpha to their materials, over time from Update
 * or at once through SetCurAnimateAlpha. Both entry points collect the renderers anew, so children
 * added since the last call are included. Shadows go off when a timed fade starts and come on when
 * alpha settles at 0.99 or more.
 */
#include "scene/materials/AnimateAlpha.h"

#include <algorithm>

#include "platform/engine/frame/Time.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/object/GameObject.h"

namespace quillon {

const TypeInfo& AnimateAlpha::StaticType() {
  static const TypeInfo type = ClassBuilder<AnimateAlpha, engine::Behaviour>("AnimateAlpha")
                                   .Field("curAlpha", &AnimateAlpha::curAlpha)
                                   .Build();
  return type;
}

AnimateAlpha::AnimateAlpha() : renders_(ListPool<Ref<engine::Renderer>>::Get()) {}

void AnimateAlpha::CollectRenderers() {
  renders_->clear();
  for (auto& renderer : GetGameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
    renders_->push_back(std::move(renderer));
  }
}

void AnimateAlpha::SetShadows(bool on) {
  for (const auto& renderer : *renders_) {
    if (renderer)
      renderer->shadowCastingMode = on ? engine::ShadowCastingMode::On : engine::ShadowCastingMode::Off;
  }
}

void AnimateAlpha::SetAnimateAlpha(float from, float to, float dt) {
  CollectRenderers();
  fromAlpha_ = from;
  toAlpha_ = to;
  // The floor of 0.1 s keeps the division in Update away from zero when dt is 0 or negative.
  totalTime_ = std::max(dt, 0.1f);
  curTime_ = 0;
  isAnimating_ = true;
  SetShadows(false);
}

void AnimateAlpha::SetCurAnimateAlpha(float alpha) {
  // Stops a running fade, or the next Update would overwrite this alpha.
  isAnimating_ = false;
  CollectRenderers();
  UpdateAlpha(alpha);
  SetShadows(alpha >= 0.99f);
}

void AnimateAlpha::UpdateAlpha(float alpha) {
  curAlpha = alpha;
  for (const auto& renderer : *renders_) {
    if (!renderer) continue;
    if (Ref<engine::Material> material = renderer->SharedMaterial()) material->SetFloat("_Alpha", alpha);
  }
}

void AnimateAlpha::Update() {
  if (!isAnimating_) return;
  // Alpha is written before the clock moves, so the first step shows fromAlpha_ and the last lands
  // on toAlpha_. With a 0.5 s fade and 0.2 s frames the ratios are 0, 0.4, 0.8 and 1.
  UpdateAlpha(engine::Mathf::Lerp(fromAlpha_, toAlpha_, std::clamp(curTime_ / totalTime_, 0.0f, 1.0f)));
  if (curTime_ >= totalTime_) {
    isAnimating_ = false;
    if (curAlpha >= 0.99f) SetShadows(true);
  } else {
    curTime_ += engine::Time::DeltaTime();
  }
}

void AnimateAlpha::OnDestroyed() {
  // The list was taken from the pool in the constructor and goes back here.
  if (renders_) ListPool<Ref<engine::Renderer>>::Release(std::move(renders_));
  Behaviour::OnDestroyed();
}

}  // namespace quillon
