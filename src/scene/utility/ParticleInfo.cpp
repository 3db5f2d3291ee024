/*
 * Registers the component and its three fields with the type system.
 */
#include "scene/utility/ParticleInfo.h"

#include "platform/engine/object/GameObject.h"

namespace quillon {

const TypeInfo& ParticleInfo::StaticType() {
  // Only disableLod carries the SerializeField flag; the two recorded values are filled in by
  // SetParticleSystemScale when it adds the component.
  static const TypeInfo type = ClassBuilder<ParticleInfo, engine::Behaviour>("Quillon.ParticleInfo")
                                   .Field("originalMaxParticles", &ParticleInfo::originalMaxParticles)
                                   .Field("originalEmissionRate", &ParticleInfo::originalEmissionRate)
                                   .Field("disableLod", &ParticleInfo::disableLod, FieldFlags::SerializeField)
                                   .Build();
  return type;
}

}  // namespace quillon
