/*
 * Enters the timeline's types in the type registry: the classes in one call, the enums and plain
 * structs one by one through their type descriptions.
 */
#include "platform/engine/timeline/TimelineTypes.h"

#include "platform/engine/timeline/PlayableDirector.h"

namespace quillon::engine {

void RegisterTimelineTypes() {
  TypeRegistry::Register<PlayableBehaviour, Playable, PlayableAsset, TimelineAsset, PlayableDirector>();
  for (const TypeInfo* type : {&TypeOf<PlayState>(), &TypeOf<ExposedReference>(), &TypeOf<TimelineClip>(),
                               &TypeOf<DirectorWrapMode>()}) {
    TypeRegistry::Add(*type);
  }
}

}  // namespace quillon::engine
