/*
 * Turns assets into playables on a graph. A plain asset yields one playable starting at 0, while a
 * timeline yields one for each clip that has an asset, tied to the object its track name resolves
 * to.
 */
#include "platform/engine/timeline/PlayableAsset.h"

namespace quillon::engine {

const TypeInfo& PlayableAsset::StaticType() {
  static const TypeInfo type = ClassBuilder<PlayableAsset, DataAsset>("Engine.PlayableAsset").Build();
  return type;
}

// An asset 3 seconds long fills [0, 3), with no player data given.
void PlayableAsset::BuildGraph(PlayableGraph& graph, const Ref<GameObject>& owner) {
  graph.CreatePlayable(CreateBehaviour(graph, owner), 0, Duration());
}

const TypeInfo& TimelineAsset::StaticType() {
  static const TypeInfo type = ClassBuilder<TimelineAsset, PlayableAsset>("Engine.TimelineAsset")
                                   .Field("clips", &TimelineAsset::clips)
                                   .Build();
  return type;
}

void TimelineAsset::BuildGraph(PlayableGraph& graph, const Ref<GameObject>& owner) {
  for (const TimelineClip& clip : clips) {
    if (!clip.asset) continue;
    // An empty track name means no bound object, so the graph is not asked. The reference is held
    // until CreatePlayable has returned.
    Ref<Object> bound = clip.track.empty() ? nullptr : graph.Resolve(clip.track);
    // The clip's own start and duration decide the placement, and the asset's BuildGraph is not
    // called, so a timeline used as a clip does not add its inner clips here.
    graph.CreatePlayable(clip.asset->CreateBehaviour(graph, owner), clip.start, clip.duration, bound.Get());
  }
}

// The latest clip end, whatever the order: clips at 0 for 2 and at 1.5 for 3 give 4.5. No clips
// give 0, and one endless clip makes it infinite.
float TimelineAsset::Duration() const {
  float end = 0;
  for (const TimelineClip& clip : clips) end = Mathf::Max(end, clip.start + clip.duration);
  return end;
}

const TypeInfo& DescribeType(TypeTag<ExposedReference>) {
  static const TypeInfo type = StructBuilder<ExposedReference>("Engine.ExposedReference")
                                   .Field("exposedName", &ExposedReference::exposedName)
                                   .Field("defaultValue", &ExposedReference::defaultValue)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<TimelineClip>) {
  static const TypeInfo type = StructBuilder<TimelineClip>("Engine.TimelineClip")
                                   .Field("asset", &TimelineClip::asset)
                                   .Field("start", &TimelineClip::start)
                                   .Field("duration", &TimelineClip::duration)
                                   .Field("track", &TimelineClip::track)
                                   .Build();
  return type;
}

}  // namespace quillon::engine
