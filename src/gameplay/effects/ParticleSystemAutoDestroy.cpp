/*
 * Start picks one delay and schedules the whole object's destruction with it, so changing the
 * fields afterwards has no effect.
 */
#include "gameplay/effects/ParticleSystemAutoDestroy.h"

#include "platform/engine/object/GameObject.h"
#include "scene/utility/Utility.h"

namespace quillon {

const TypeInfo& ParticleSystemAutoDestroy::StaticType() {
  static const TypeInfo type =
      ClassBuilder<ParticleSystemAutoDestroy, engine::Behaviour>("ParticleSystemAutoDestroy")
          .Field("forceDestroyDelay", &ParticleSystemAutoDestroy::forceDestroyDelay)
          .Field("defaultDestroyDelay", &ParticleSystemAutoDestroy::defaultDestroyDelay)
          .Build();
  return type;
}

void ParticleSystemAutoDestroy::Start() {
  const Ref<engine::GameObject> self = GetGameObject();
  // A forced delay of 3 gives 3 seconds; with 0 or a negative value, a particle duration of 1.5
  // gives 1.7.
  const float delay = forceDestroyDelay > 0 ? forceDestroyDelay : Utility::GetParticleDuration(self) + 0.2f;
  engine::EngineObject::Destroy(self, delay);
}

}  // namespace quillon
