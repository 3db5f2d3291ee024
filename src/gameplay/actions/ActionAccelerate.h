#pragma once
/// Straight motion and spinning, each with an acceleration.

#include <cstdint>

#include "gameplay/actions/Acceleration.h"
#include "platform/engine/object/Behaviour.h"

namespace quillon {

/// Moves along column `axis` of its local-to-world matrix (0 right, 1 up, 2 forward) at `speed` units
/// per second. Main thread.
class ActionAccelerate final : public Extends<ActionAccelerate, engine::Behaviour>, public Acceleration {
 public:
  static const TypeInfo& StaticType();

  int32_t axis = 2;

  void OnEnable() override { Restart(); }
  void Update() override;
};

/// Turns about the vertical axis at `speed` degrees per second. `axis` is kept for the scripts only.
/// Main thread.
class AngleAccelerate final : public Extends<AngleAccelerate, engine::Behaviour>, public Acceleration {
 public:
  static const TypeInfo& StaticType();

  int32_t axis = 2;

  void OnEnable() override { Restart(); }
  void Update() override;
};

}  // namespace quillon
