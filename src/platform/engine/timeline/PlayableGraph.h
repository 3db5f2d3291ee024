#pragma once
/// A set of playables driven by one clock, and the table that resolves their object references.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/timeline/Playable.h"

namespace quillon::engine {

/// Made and owned by a director (or a test); its playables live until Destroy. Play starts the graph
/// (OnGraphStart for each playable, once) and the clips whose window holds the graph's time; Evaluate
/// advances the time and plays, evaluates and pauses clips as their windows come and go; Stop pauses
/// what plays; Destroy stops and then destroys every playable. Main thread.
class PlayableGraph {
 public:
  /// `resolve` finds the object an exposed name stands for, or null.
  explicit PlayableGraph(std::function<Ref<Object>(std::string_view name)> resolve = {});
  ~PlayableGraph();
  PlayableGraph(const PlayableGraph&) = delete;
  PlayableGraph& operator=(const PlayableGraph&) = delete;

  /// Adds a playable of `behaviour` on the graph's timeline; `playerData` is passed to ProcessFrame.
  Ref<Playable> CreatePlayable(Ref<PlayableBehaviour> behaviour, float start = 0,
                               float duration = kInfiniteDuration, Object* playerData = nullptr);
  const std::vector<Ref<Playable>>& Playables() const noexcept { return playables_; }

  void Play();
  void Stop();
  /// Moves the clock on by `deltaTime` and evaluates; a paused graph only moves its clock.
  void Evaluate(float deltaTime);
  /// Puts the clock at `time` without evaluating; the next evaluation plays and pauses clips for it.
  void SetTime(float time) { time_ = time; }
  float Time() const noexcept { return time_; }
  bool IsPlaying() const noexcept { return playing_; }
  bool IsDone() const noexcept { return destroyed_; }
  void Destroy();

  /// The object bound under an exposed name, or null.
  Ref<Object> Resolve(std::string_view name) const { return resolve_ ? resolve_(name) : nullptr; }

 private:
  void Refresh(float deltaTime, bool evaluate);
  void PlayOne(Playable& playable, const FrameData& info);
  void PauseOne(Playable& playable, const FrameData& info);
  template <class Call>
  void Guard(Call&& call);

  std::function<Ref<Object>(std::string_view)> resolve_;
  std::vector<Ref<Playable>> playables_;
  float time_ = 0;
  bool started_ = false;
  bool playing_ = false;
  bool destroyed_ = false;
};

}  // namespace quillon::engine
