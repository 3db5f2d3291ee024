#pragma once
/// Plays a clip of the legacy clip player and calls a script function once it has ended.

#include <optional>
#include <string>

#include "core/loop/UpdateBehaviour.h"
#include "platform/engine/animation/Animation.h"
#include "platform/lua/LuaRef.h"

namespace quillon {

/// Watches in the LateUpdate queue from Play until nothing plays, then calls `finishCallback` once; Stop
/// ends the watch without a call. A missing clip player counts as finished. Main thread.
class AnimationFinishCallback final : public Extends<AnimationFinishCallback, UpdateBehaviour> {
 public:
  static const TypeInfo& StaticType();

  /// The clip player watched: the one on the same object at creation, unless the scene set another.
  Ref<engine::Animation> animationComponent;
  Ref<lua::LuaFunction> finishCallback;

  void Play(const std::string& clipName, bool bPlayFromEnd = false, float normalizedTime = 0);
  void Stop();

  void Awake() override;
  void OnUpdate(float deltaTime) override;
  void OnDestroy() override;

 protected:
  void OnDestroyed() override;
};

/// Plays clips and calls a subscribed script function with the name of the watched clip when it ends.
/// Main thread.
class AnimationEvent final : public Extends<AnimationEvent, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// Plays the clip and watches it.
  void PlayAnim(const std::string& name);
  void OnPlayAnimationFinished(const std::string& name);
  void SubscribeAnimFinishd(Ref<lua::LuaFunction> callback) { onAnimFinished_ = std::move(callback); }
  void UnsubscribeAnimFinished() { onAnimFinished_ = nullptr; }
  /// Drops the subscription and destroys the clip player and this component.
  void Dctor();

  void Start() override;
  void Update() override;

 protected:
  void OnDestroyed() override;

 private:
  Ref<engine::Animation> anim_;
  Ref<lua::LuaFunction> onAnimFinished_;
  std::optional<std::string> currentAnimStr_;
};

}  // namespace quillon
