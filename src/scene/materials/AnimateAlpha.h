#pragma once
/// Timed transparency fades of the renderers below an object, on the materials they already use.

#include "core/pools/ListPool.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/render/renderer/Renderer.h"

namespace quillon {

/// Writes "_Alpha" on every renderer's shared material, so other users of those materials fade too.
/// Shadows are off during a fade and come back when it ends at 0.99 or more. Main thread.
class AnimateAlpha final : public Extends<AnimateAlpha, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  AnimateAlpha();

  float curAlpha = 1;

  /// Fades from `from` to `to` over `dt` seconds, at least 0.1.
  void SetAnimateAlpha(float from, float to, float dt);
  /// Stops any fade and shows `alpha` at once.
  void SetCurAnimateAlpha(float alpha);
  void UpdateAlpha(float alpha);

  bool IsAnimating() const noexcept { return isAnimating_; }

  void Update() override;

 protected:
  void OnDestroyed() override;

 private:
  void CollectRenderers();
  void SetShadows(bool on);

  ListPool<Ref<engine::Renderer>>::Handle renders_;
  float fromAlpha_ = 0;
  float toAlpha_ = 0;
  float totalTime_ = 0;
  float curTime_ = 0;
  bool isAnimating_ = false;
};

}  // namespace quillon
