/*
 * Describes the playable types for reflection and sets up a playable with its graph, behaviour and
 * place in time. A new playable is paused at time 0; its graph is a friend class and can change
 * that private state directly.
 */
#include "platform/engine/timeline/Playable.h"

#include "platform/engine/timeline/PlayableGraph.h"

namespace quillon::engine {

const TypeInfo& PlayableBehaviour::StaticType() {
  static const TypeInfo type = ClassBuilder<PlayableBehaviour, Object>("Engine.PlayableBehaviour").Build();
  return type;
}

const TypeInfo& Playable::StaticType() {
  static const TypeInfo type = ClassBuilder<Playable, Object>("Engine.Playable").Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<PlayState>) {
  static const TypeInfo type = EnumBuilder<PlayState>("Engine.PlayState")
                                   .Value("Paused", PlayState::Paused)
                                   .Value("Playing", PlayState::Playing)
                                   .Build();
  return type;
}

Playable::Playable(PlayableGraph& graph, Ref<PlayableBehaviour> behaviour, float start, float duration,
                   Object* playerData)
    : graph_(&graph),
      behaviour_(std::move(behaviour)),
      start_(start),
      duration_(duration),
      playerData_(playerData) {}

// The graph is held by plain pointer, not owned, and null stands for a destroyed graph, the same
// test as IsValid.
PlayableGraph& Playable::GetGraph() const {
  if (graph_ == nullptr) ThrowNullReference("the playable's graph has been destroyed");
  return *graph_;
}

}  // namespace quillon::engine
