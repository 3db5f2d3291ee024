#pragma once
/// The simple clip player: named states, each one clip, played without a state machine.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/animation/AnimationClip.h"
#include "platform/engine/object/Behaviour.h"

namespace quillon::engine {

/// One clip of a clip player and how it plays. Times are seconds; a negative speed plays backwards and
/// stays until changed. Main thread.
class AnimationState final : public Extends<AnimationState, Object> {
 public:
  static const TypeInfo& StaticType();

  std::string name;
  Ref<AnimationClip> clip;
  float weight = 1;
  float speed = 1;
  float time = 0;
  bool enabled = false;
  /// Starts over at the end instead of stopping.
  bool loop = false;

  float length() const { return clip ? clip->length() : 0.0f; }
  /// time / length; 0 for a clip without length.
  float normalizedTime() const;
  void SetNormalizedTime(float value) { time = value * length(); }
};

/// Plays one state at a time on its object's hierarchy, evaluated once a frame after the routines while
/// the component is enabled. A state that does not loop stops at its end (its start when backwards).
class Animation final : public Extends<Animation, Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// Adds a state for the clip, or gives a state of that name the clip.
  void AddClip(const Ref<AnimationClip>& clip, const std::string& stateName);
  void RemoveClip(std::string_view stateName);
  int32_t GetClipCount() const { return static_cast<int32_t>(states_.size()); }
  /// The states in the order they were added.
  const std::vector<Ref<AnimationState>>& States() const { return states_; }
  /// The state of that name, or null.
  Ref<AnimationState> GetState(std::string_view stateName) const;

  /// Plays the state and stops the others; a time set beforehand is kept. False when there is no such
  /// state.
  bool Play(std::string_view stateName);
  /// Plays the first state.
  bool Play();
  /// Stops and rewinds one state, or all.
  void Stop(std::string_view stateName);
  void Stop();
  bool IsPlaying(std::string_view stateName) const;
  bool isPlaying() const;
  /// Puts the enabled states' clips onto the hierarchy at their current times.
  void Sample();

  /// Advances the playing states by `deltaSeconds`: times, ends, clip events, then the pose.
  void Update(float deltaSeconds);
  using Behaviour::Update;  // the per-frame hook of every behaviour, beside this timed step

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Step(AnimationState& state, float deltaSeconds);
  void FireEvents(const AnimationClip& clip, float from, float to);

  std::vector<Ref<AnimationState>> states_;
};

}  // namespace quillon::engine
