#pragma once
/// Plays a camera rig's clips by index for the scripts, and tells them when a clip is nine-tenths done.

#include <vector>

#include "platform/engine/animation/Animation.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/lua/LuaRef.h"

namespace quillon {

/// The clips are indexed in the clip player's order at start; clips added later are not indexed. A
/// playing clip is cut at 90 % of its length: the player stops and `onAnimFinish` hears the clip's index.
/// Main thread.
class CameraAnimation final : public Extends<CameraAnimation, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// Share of a clip after which it counts as finished.
  static constexpr float kFinishedAt = 0.9f;

  /// The clip player; the one on this object when unset at start.
  Ref<engine::Animation> anim;
  /// The player's states in its order, from start.
  std::vector<Ref<engine::AnimationState>> animStates;
  /// Called with the clip's index.
  Ref<lua::LuaFunction> onAnimFinish;

  /// Plays the state at `index` while the player still has it; another index does nothing.
  void PlayAnim(int32_t index);
  void SubscribeAnimFinish(Ref<lua::LuaFunction> callback) { onAnimFinish = std::move(callback); }
  void UnsubscribeAnimFinish() { onAnimFinish = nullptr; }
  void OnPlayFinished(int32_t index);
  /// Drops the callback and destroys the clip player and this component.
  void Dctor();

  void Start() override;
  void Update() override;

 protected:
  void OnDestroyed() override;

 private:
  /// The state at `index` while the player still holds it.
  Ref<engine::AnimationState> LiveState(size_t index) const;
};

}  // namespace quillon
