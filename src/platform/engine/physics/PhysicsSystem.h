#pragma once
/// The fixed-step pass of the physics scene, and the scene of one world.

#include <memory>

#include "platform/engine/object/Behaviour.h"

namespace quillon::engine {

class PhysicsScene;

/// Lives on the engine's hidden system object, so that each world gets a scene of its own; steps it in
/// every fixed step, after FixedUpdate. Main thread.
class PhysicsSystem final : public Extends<PhysicsSystem, Behaviour> {
 public:
  static const TypeInfo& StaticType();

  PhysicsSystem();
  ~PhysicsSystem() override;

  /// The running world's scene, made at the first use; throws InvalidOperationError without a world.
  static PhysicsScene& Scene();
  /// The running world's scene when there is one already; never makes one.
  static PhysicsScene* TryScene();

  void Awake() override;
  void OnDestroy() override;

 private:
  void StepScene();
  std::unique_ptr<PhysicsScene> scene_;
};

}  // namespace quillon::engine
