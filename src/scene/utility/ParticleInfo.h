#pragma once
/// What particle scaling remembers of a particle system before it first scaled it.

#include <cstdint>

#include "platform/engine/object/Behaviour.h"

namespace quillon {

/// Added to a particle system's object on its first scaling; later scalings start from these values, so
/// they never compound. Main thread.
class ParticleInfo final : public Extends<ParticleInfo, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// The maximum particle count at the first scaling, capped at Utility::maxParticles.
  int32_t originalMaxParticles = 0;
  /// The emission rate multiplier at the first scaling.
  float originalEmissionRate = 0;
  /// Never scale this system; set on templates.
  bool disableLod = false;
};

}  // namespace quillon
