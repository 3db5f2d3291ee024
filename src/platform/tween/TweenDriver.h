#pragma once
/// The behaviour that steps the running tweens in the engine's frame.

#include "platform/engine/object/Behaviour.h"

namespace quillon::tween {

/// Lives on a hidden object kept across scene loads; made when the first tween starts in a running engine.
class TweenDriver final : public Extends<TweenDriver, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// Makes the driver when the engine runs and there is none; without an engine, tweens are stepped by
  /// whoever owns them.
  static void EnsureRunning();

  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;
};

}  // namespace quillon::tween
