#pragma once
/// Destroys a one-shot particle effect once it has played.

#include "platform/engine/object/Behaviour.h"

namespace quillon {

/// At start, asks for the object's destruction after `forceDestroyDelay` seconds when positive, otherwise
/// after the longest particle duration under it plus 0.2 seconds. Main thread.
class ParticleSystemAutoDestroy final : public Extends<ParticleSystemAutoDestroy, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  float forceDestroyDelay = 0;
  /// Kept for the scripts; the delay rule does not read it.
  float defaultDestroyDelay = 10;

  void Start() override;
};

}  // namespace quillon
