#pragma once
/// The script-bound component of a game entity: its id, and its physics contacts told to its script.

#include <cstdint>

#include "gameplay/entities/EntityCamp.h"
#include "platform/engine/physics/Collision.h"
#include "runtime/script/LuaBehaviour.h"

namespace quillon {

/// Calls the bound table's "OnCollisionEnter", "OnCollisionExit", "OnTriggerEnter" and "OnTriggerExit"
/// with (table, contact record or other collider, id of the other entity); the functions are read once,
/// at start. A Lua error goes on to the engine's contact call, which logs it. Main thread.
class EntityBehaviour final : public Extends<EntityBehaviour, LuaBehaviour>,
                              public engine::CollisionListener {
 public:
  static const TypeInfo& StaticType();

  /// The registry key.
  int64_t ID = 0;
  /// A second id for the scripts; the system does not read it.
  int32_t entityID = 0;
  EntityCamp camp = EntityCamp::CAMP_PEACE;
  /// Squared horizontal distance to the reference object, written by GameBehaviour::UpdateDistance.
  float distanceSq = 0;

  /// Marks every collider of the entity, inactive children included, with `ID` and the entity's layer.
  /// The scripts call it after changing the id, the colliders or the layer.
  void updateEntityInfo();

  /// The script's "Start", then its four contact functions; a key holding no function throws.
  void Start() override;
  /// The script's "OnDestroy" and the unbinding, as every script-bound component does.
  void OnDestroy() override;

  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 protected:
  void OnDestroyed() override;

 private:
  void DropCallbacks();

  Ref<lua::LuaFunction> collisionEnterCallback_;
  Ref<lua::LuaFunction> collisionExitCallback_;
  Ref<lua::LuaFunction> triggerEnterCallback_;
  Ref<lua::LuaFunction> triggerExitCallback_;
};

}  // namespace quillon
