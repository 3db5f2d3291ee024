/*
 * Owns the physics scene and has the engine loop step it in each fixed step, from Awake until
 * OnDestroy. A static pointer to the awake system lets TryScene return null outside that span,
 * while Scene expects the system to exist.
 */
#include "platform/engine/physics/PhysicsSystem.h"

#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/frame/EngineSystems.h"
#include "platform/engine/frame/Time.h"
#include "platform/engine/physics/PhysicsScene.h"

namespace quillon::engine {

namespace {

PhysicsSystem*& Live() {
  static PhysicsSystem* live = nullptr;
  return live;
}

}  // namespace

const TypeInfo& PhysicsSystem::StaticType() {
  static const TypeInfo type = ClassBuilder<PhysicsSystem, Behaviour>("Engine.PhysicsSystem").Build();
  return type;
}

PhysicsSystem::PhysicsSystem() : scene_(std::make_unique<PhysicsScene>()) {}

PhysicsSystem::~PhysicsSystem() {
  // Cleared only if it still points here, so a newer system's registration survives.
  if (Live() == this) Live() = nullptr;
}

PhysicsScene& PhysicsSystem::Scene() { return *EngineSystems::Get<PhysicsSystem>()->scene_; }

PhysicsScene* PhysicsSystem::TryScene() {
  PhysicsSystem* live = Live();
  return live != nullptr && live->IsAlive() && live->scene_ ? live->scene_.get() : nullptr;
}

void PhysicsSystem::Awake() {
  Live() = this;
  if (EngineLoop* loop = EngineLoop::TryCurrent()) {
    loop->AddSystem(FramePhase::FixedStep, Delegate<void()>::Bind(RefTo(this), &PhysicsSystem::StepScene));
  }
}

void PhysicsSystem::OnDestroy() {
  if (EngineLoop* loop = EngineLoop::TryCurrent()) {
    // The delegate is built anew, so removal relies on it comparing equal to the one bound in
    // Awake.
    loop->RemoveSystem(FramePhase::FixedStep, Delegate<void()>::Bind(RefTo(this), &PhysicsSystem::StepScene));
  }
  if (Live() == this) Live() = nullptr;
  scene_.reset();
}

void PhysicsSystem::StepScene() {
  if (scene_) scene_->Step(Time::FixedDeltaTime());
}

}  // namespace quillon::engine
