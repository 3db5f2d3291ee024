#pragma once
/// The engine component that forwards the engine's frame, physics-step and after-frame calls to the
/// single update loop.

#include "core/loop/GameLoop.h"
#include "platform/engine/object/Behaviour.h"

namespace quillon {

/// Lives on the object "GameLoop", which survives scene loads. Destroying it destroys the loop; a later
/// Init makes a new object, component and loop with empty queues. Main thread only.
class GameLoopBehaviour final : public Extends<GameLoopBehaviour, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// Makes the object and component unless a live one exists; safe to call any number of times.
  static void Init();
  /// The live component, or null.
  static Ref<GameLoopBehaviour> Current();

  /// Throws InvalidOperationError "GameLoopBehaviour has been created" when another one lives.
  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnDestroy() override;

  /// The loop it drives; null once destroyed.
  const Ref<GameLoop>& Loop() const noexcept { return loop_; }

 private:
  Ref<GameLoop> loop_;
};

}  // namespace quillon
