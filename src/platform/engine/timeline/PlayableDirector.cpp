/*
 * Plays a timeline asset through a graph that is built at the first Play and dropped at Stop.
 * Update moves the graph by the frame's time and stops, loops or holds it at the asset's end.
 * Pause keeps the graph, so playing on needs no new build. While a graph exists its clock is the
 * current time; time_ only seeds the next one.
 */
#include "platform/engine/timeline/PlayableDirector.h"

#include "platform/engine/frame/Time.h"

namespace quillon::engine {

const TypeInfo& PlayableDirector::StaticType() {
  static const TypeInfo type = ClassBuilder<PlayableDirector, Behaviour>("Engine.PlayableDirector")
                                   .Field("playableAsset", &PlayableDirector::playableAsset)
                                   .Field("playOnAwake", &PlayableDirector::playOnAwake)
                                   .Field("extrapolationMode", &PlayableDirector::extrapolationMode)
                                   .Method("Play", &PlayableDirector::Play)
                                   .Method("Pause", &PlayableDirector::Pause)
                                   .Method("Resume", &PlayableDirector::Resume)
                                   .Method("Stop", &PlayableDirector::Stop)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<DirectorWrapMode>) {
  static const TypeInfo type = EnumBuilder<DirectorWrapMode>("Engine.DirectorWrapMode")
                                   .Value("Hold", DirectorWrapMode::Hold)
                                   .Value("Loop", DirectorWrapMode::Loop)
                                   .Value("None", DirectorWrapMode::None)
                                   .Build();
  return type;
}

Ref<Object> PlayableDirector::GetReferenceValue(std::string_view name) const {
  auto found = references_.find(std::string(name));
  return found == references_.end() ? nullptr : found->second;
}

void PlayableDirector::Play() {
  if (!playableAsset) return;
  if (!graph_) {
    // Held weakly: the director owns the graph, so a strong reference in the resolver would keep
    // the director alive through itself.
    WeakRef<PlayableDirector> self(RefTo(this));
    graph_ = std::make_unique<PlayableGraph>([self](std::string_view name) -> Ref<Object> {
      Ref<PlayableDirector> director = self.Lock();
      return director ? director->GetReferenceValue(name) : nullptr;
    });
    // Set before the build, so that behaviours see the starting time when they are created.
    graph_->SetTime(time_);
    playableAsset->BuildGraph(*graph_, GetGameObject());
  }
  graph_->Play();
}

void PlayableDirector::Pause() {
  if (graph_) graph_->Stop();
}

void PlayableDirector::Resume() {
  if (graph_) graph_->Play();
}

void PlayableDirector::Stop() {
  time_ = 0;
  // Taken first: a behaviour's stop call may play the director again.
  std::unique_ptr<PlayableGraph> graph = std::move(graph_);
  if (graph) graph->Destroy();
}

void PlayableDirector::Evaluate() {
  if (graph_) graph_->Evaluate(0);
}

void PlayableDirector::SetTime(float time) {
  time_ = time;
  if (graph_) graph_->SetTime(time);
}

void PlayableDirector::Awake() {
  if (playOnAwake) Play();
}

void PlayableDirector::Update() {
  if (!graph_ || !graph_->IsPlaying()) return;
  // Kept to compare after the evaluation: a behaviour may stop the director, or play it again with
  // a new graph, and the rest of this update must not touch the old one.
  PlayableGraph& graph = *graph_;
  graph.Evaluate(Time::DeltaTime());
  if (graph_.get() != &graph) return;  // a behaviour stopped the director
  const float duration = Duration();
  // A NaN on either side also returns here, and a finite time never reaches an infinite duration.
  if (!(graph.Time() >= duration)) return;
  switch (extrapolationMode) {
    case DirectorWrapMode::None:
      Stop();
      break;
    case DirectorWrapMode::Loop:
      // Every clip ends and the timeline starts again, carrying the time past the end.
      graph.Stop();
      // With a duration of 4, a time of 4.1 goes on at 0.1. A zero duration restarts at 0, since
      // fmod by zero gives NaN.
      graph.SetTime(duration > 0.0f ? std::fmod(graph.Time(), duration) : 0.0f);
      graph.Play();
      break;
    case DirectorWrapMode::Hold:
      // The graph is still playing, so the next update runs past the end and is put back here
      // again.
      graph.SetTime(duration);
      break;
  }
}

void PlayableDirector::OnDestroy() { Stop(); }

void PlayableDirector::OnDestroyed() {
  graph_.reset();
  references_ = {};
  playableAsset = nullptr;
  Behaviour::OnDestroyed();
}

}  // namespace quillon::engine
