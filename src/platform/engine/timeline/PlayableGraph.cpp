/*
 * Drives a list of playables from one clock and tells their behaviours when their windows open and
 * close. Play, and Evaluate while playing, go through Refresh, which compares the clock with each
 * window and calls PlayOne, PauseOne or the frame calls. Behaviours may call back into the graph,
 * so loops run over copies or by index and state changes before the call that reports it.
 */
#include "platform/engine/timeline/PlayableGraph.h"

#include "platform/engine/log/Debug.h"

namespace quillon::engine {

PlayableGraph::PlayableGraph(std::function<Ref<Object>(std::string_view name)> resolve)
    : resolve_(std::move(resolve)) {}

PlayableGraph::~PlayableGraph() { Destroy(); }

// Logs a std::exception thrown by a behaviour, so that the playables after it still get their
// calls.
template <class Call>
void PlayableGraph::Guard(Call&& call) {
  try {
    call();
  } catch (const std::exception& error) {
    Debug::LogException(error);
  }
}

Ref<Playable> PlayableGraph::CreatePlayable(Ref<PlayableBehaviour> behaviour, float start, float duration,
                                            Object* playerData) {
  auto playable = MakeRef<Playable>(*this, std::move(behaviour), start, duration, playerData);
  // Listed before OnPlayableCreate, so the behaviour can already find its playable in the graph.
  playables_.push_back(playable);
  if (playable->behaviour_) Guard([&] { playable->behaviour_->OnPlayableCreate(*playable); });
  return playable;
}

void PlayableGraph::PlayOne(Playable& playable, const FrameData& info) {
  playable.state_ = PlayState::Playing;
  playable.played_ = true;
  if (playable.behaviour_) Guard([&] { playable.behaviour_->OnBehaviourPlay(playable, info); });
}

void PlayableGraph::PauseOne(Playable& playable, const FrameData& info) {
  playable.state_ = PlayState::Paused;
  if (!playable.played_) return;  // a pause answers a play, never comes alone
  // Cleared before the call, so that a pause made from inside it is not reported twice.
  playable.played_ = false;
  if (playable.behaviour_) Guard([&] { playable.behaviour_->OnBehaviourPause(playable, info); });
}

void PlayableGraph::Play() {
  if (destroyed_ || playing_) return;
  playing_ = true;
  if (!started_) {
    started_ = true;
    // By index: a behaviour may add playables, which start with the rest.
    for (size_t i = 0; i < playables_.size(); ++i) {
      Ref<Playable> playable = playables_[i];
      if (playable->behaviour_) Guard([&] { playable->behaviour_->OnGraphStart(*playable); });
    }
  }
  // Opens the windows that hold the current time without evaluating them; the first PrepareFrame
  // comes with the next Evaluate.
  Refresh(0, false);
}

void PlayableGraph::Stop() {
  if (!playing_) return;
  playing_ = false;
  for (const Ref<Playable>& playable : std::vector<Ref<Playable>>(playables_))
    PauseOne(*playable, FrameData{});
}

void PlayableGraph::Evaluate(float deltaTime) {
  if (destroyed_) return;
  time_ += deltaTime;
  if (playing_) Refresh(deltaTime, true);
}

void PlayableGraph::Refresh(float deltaTime, bool evaluate) {
  const FrameData info{deltaTime, 1};
  // Iterates over a copy because a behaviour may add playables; those are first looked at in the
  // next refresh.
  for (const Ref<Playable>& playable : std::vector<Ref<Playable>>(playables_)) {
    if (destroyed_ || !playing_) return;  // a behaviour stopped or destroyed the graph
    const float local = time_ - playable->start_;
    // Half-open: a clip at start 2 lasting 3 plays at time 4 (local 2) but not at 5 (local 3), so
    // one starting at 5 takes over without overlap.
    const bool inside = local >= 0.0f && local < playable->duration_;
    if (!inside) {
      if (playable->state_ == PlayState::Playing) {
        // Leaves the playable's time at the edge it left by, not at the overshoot: 0 when the
        // clock went back, the full duration when it ran past.
        playable->time_ = local < 0.0f ? 0.0f : playable->duration_;
        PauseOne(*playable, info);
      }
      continue;
    }
    playable->time_ = local;
    if (playable->state_ != PlayState::Playing) PlayOne(*playable, info);
    if (!evaluate || !playable->behaviour_) continue;
    Guard([&] { playable->behaviour_->PrepareFrame(*playable, info); });
    Guard([&] { playable->behaviour_->ProcessFrame(*playable, info, playable->PlayerData()); });
  }
}

void PlayableGraph::Destroy() {
  if (destroyed_) return;
  Stop();
  // Set after Stop, so the pause calls come first, and before the calls below, so that a behaviour
  // can no longer play or evaluate the graph.
  destroyed_ = true;
  const std::vector<Ref<Playable>> playables = std::move(playables_);
  if (started_) {
    for (const Ref<Playable>& playable : playables) {
      if (playable->behaviour_) Guard([&] { playable->behaviour_->OnGraphStop(*playable); });
    }
  }
  for (const Ref<Playable>& playable : playables) {
    if (playable->behaviour_) Guard([&] { playable->behaviour_->OnPlayableDestroy(*playable); });
    // Others may still hold a reference to the playable, so its links to the graph and behaviour
    // are cut.
    playable->graph_ = nullptr;
    playable->behaviour_ = nullptr;
    playable->playerData_ = nullptr;
  }
}

}  // namespace quillon::engine
