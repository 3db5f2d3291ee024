#pragma once
/// One clip's behaviour placed on a graph's timeline.

#include <limits>

#include "platform/engine/timeline/PlayableBehaviour.h"

namespace quillon::engine {

class PlayableGraph;

enum class PlayState : int32_t { Paused = 0, Playing = 1 };

/// Plays while the graph's time lies in [start, start + duration); its own time then runs from 0. Owned
/// by its graph; it stays valid until the graph is destroyed. Main thread.
class Playable final : public Extends<Playable, Object> {
 public:
  static const TypeInfo& StaticType();

  Playable(PlayableGraph& graph, Ref<PlayableBehaviour> behaviour, float start, float duration,
           Object* playerData);

  /// Seconds since the clip started playing, as the graph evaluated it.
  float GetTime() const noexcept { return time_; }
  void SetTime(float time) { time_ = time; }
  /// The clip's length in seconds; infinite for a clip without an end.
  float GetDuration() const noexcept { return duration_; }
  float Start() const noexcept { return start_; }
  PlayState GetPlayState() const noexcept { return state_; }
  bool IsValid() const noexcept { return graph_ != nullptr; }
  /// The graph this playable belongs to; throws NullReferenceError once it is destroyed.
  PlayableGraph& GetGraph() const;
  const Ref<PlayableBehaviour>& Behaviour() const noexcept { return behaviour_; }
  Object* PlayerData() const noexcept { return playerData_.Get(); }

 private:
  friend class PlayableGraph;
  PlayableGraph* graph_;
  Ref<PlayableBehaviour> behaviour_;
  float start_;
  float duration_;
  float time_ = 0;
  PlayState state_ = PlayState::Paused;
  bool played_ = false;  // OnBehaviourPlay came and no pause has answered it yet
  Ref<Object> playerData_;
};

inline constexpr float kInfiniteDuration = std::numeric_limits<float>::infinity();

const TypeInfo& DescribeType(TypeTag<PlayState>);

}  // namespace quillon::engine
