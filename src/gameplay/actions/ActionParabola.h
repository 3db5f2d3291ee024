#pragma once
/// A lob along a parabola given by its apex height.

#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/routine/Coroutine.h"
#include "platform/engine/routine/Routine.h"

namespace quillon {

/// Runs from `origin` toward `destination` at `moveSpeed` along the path, rising to `maxY` halfway and
/// back to the start height over the destination. It never stops by itself: past the destination it
/// keeps going and falls until `minY` holds it. Equal ends keep the object at `origin`. Main thread.
class ActionParabola final : public Extends<ActionParabola, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  engine::Vector3 origin;
  engine::Vector3 destination;
  float moveSpeed = 0;  ///< units per second along the path
  float maxY = 0;       ///< apex height
  float minY = 0;       ///< floor height

  /// Starts the flight again from `origin`; enabling does this too.
  void restart();

  void OnEnable() override { restart(); }
  void Update() override;

 private:
  engine::Vector3 direction_;
  float elapse_ = 0;
  float a_ = 0;
  float c_ = 0;
  float half_ = 0;
};

/// A timed throw to a target point under `accelerated` vertical acceleration. Main thread.
class EffectParabola final : public Extends<EffectParabola, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// Kept for the scripts; the flight time comes from Shoot.
  float time = 1.5f;
  float accelerated = -9.8f;

  /// Flies toward `targetPos`, back at the start height after `seconds`; a new Shoot restarts the flight.
  /// A time of 0 or less lands on the target at once.
  void Shoot(engine::Vector3 targetPos, float seconds);

 private:
  engine::Routine Fly(engine::Vector3 targetPos, float seconds);

  bool move_ = true;
  Ref<engine::Coroutine> flight_;
};

}  // namespace quillon
