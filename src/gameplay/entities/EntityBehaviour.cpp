/*
 * Ties an entity's colliders and physics contacts to its Lua script. updateEntityInfo stamps ID
 * onto the collider objects, and that stamp is what EntityInfo::findEntityID reads when another
 * entity reports touching this one. Start caches the contact functions from the script table, and
 * the contact overrides hand them to the two Report helpers. Destruction clears the cache, which
 * turns later contacts into no-ops.
 */
#include "gameplay/entities/EntityBehaviour.h"

#include "gameplay/entities/EntityInfo.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/physics/Colliders.h"
#include "platform/engine/physics/CollisionBox.h"

namespace quillon {

const TypeInfo& DescribeType(TypeTag<EntityCamp>) {
  static const TypeInfo type = EnumBuilder<EntityCamp>("Quillon.EntityCamp")
                                   .Value("CAMP_PEACE", EntityCamp::CAMP_PEACE)
                                   .Value("CAMP_DEFENCE", EntityCamp::CAMP_DEFENCE)
                                   .Value("CAMP_ATTACK", EntityCamp::CAMP_ATTACK)
                                   .Value("CAMP_ENEMY", EntityCamp::CAMP_ENEMY)
                                   .Value("CAMP_FREE", EntityCamp::CAMP_FREE)
                                   .Build();
  return type;
}

const TypeInfo& EntityBehaviour::StaticType() {
  // The cached callbacks are not registered as fields; Start is what fills them.
  static const TypeInfo type = ClassBuilder<EntityBehaviour, LuaBehaviour>("Quillon.EntityBehaviour")
                                   .Field("ID", &EntityBehaviour::ID)
                                   .Field("entityID", &EntityBehaviour::entityID)
                                   .Field("camp", &EntityBehaviour::camp)
                                   .Field("distanceSq", &EntityBehaviour::distanceSq)
                                   .Build();
  return type;
}

void EntityBehaviour::updateEntityInfo() {
  const Ref<engine::GameObject> self = GetGameObject();
  for (const Ref<engine::Collider>& collider : self->GetComponentsInChildren<engine::Collider>(true)) {
    const Ref<engine::GameObject> holder = collider->GetGameObject();
    holder->SetLayer(self->Layer());
    // The mark sits on the collider's own object because findEntityID does not search parents. It
    // holds a copy of ID, so it stays stale after an ID change until this runs again. An existing
    // mark is reused, so repeated calls only refresh it.
    holder->GetOrAddComponent<EntityInfo>()->ID = ID;
  }
}

void EntityBehaviour::Start() {
  // The base call runs the script's own Start first, so functions that it puts into the table are
  // still picked up below.
  LuaBehaviour::Start();
  const Ref<lua::LuaTable> table = script();
  if (!table || !table->IsLive()) return;
  collisionEnterCallback_ = table->Get<Ref<lua::LuaFunction>>("OnCollisionEnter");
  collisionExitCallback_ = table->Get<Ref<lua::LuaFunction>>("OnCollisionExit");
  triggerEnterCallback_ = table->Get<Ref<lua::LuaFunction>>("OnTriggerEnter");
  triggerExitCallback_ = table->Get<Ref<lua::LuaFunction>>("OnTriggerExit");
}

void EntityBehaviour::OnDestroy() {
  // Cleared before the base call, so a contact arriving while the script is being unbound finds no
  // function.
  DropCallbacks();
  LuaBehaviour::OnDestroy();
}

void EntityBehaviour::OnDestroyed() {
  DropCallbacks();
  LuaBehaviour::OnDestroyed();
}

void EntityBehaviour::DropCallbacks() {
  collisionEnterCallback_ = nullptr;
  collisionExitCallback_ = nullptr;
  triggerEnterCallback_ = nullptr;
  triggerExitCallback_ = nullptr;
}

namespace {

// The callback and the table are held for the call: it may destroy this entity.
void ReportCollision(const Ref<lua::LuaFunction>& callback, const Ref<lua::LuaTable>& table,
                     const engine::Collision& collision) {
  // Null before Start has cached the function and after DropCallbacks.
  if (!callback) return;
  callback->Invoke(table, collision, EntityInfo::findEntityID(collision.gameObject));
}

void ReportTrigger(const Ref<lua::LuaFunction>& callback, const Ref<lua::LuaTable>& table,
                   engine::Collider& other) {
  if (!callback) return;
  const Ref<engine::Collider> collider = RefTo(&other);
  callback->Invoke(table, collider, EntityInfo::findEntityID(collider->GetGameObject()));
}

}  // namespace

void EntityBehaviour::OnCollisionEnter(const engine::Collision& collision) {
  // Ref(...) copies the member, so a DropCallbacks triggered inside the call clears the member and
  // not the copy in use.
  ReportCollision(Ref(collisionEnterCallback_), script(), collision);
}

void EntityBehaviour::OnCollisionExit(const engine::Collision& collision) {
  ReportCollision(Ref(collisionExitCallback_), script(), collision);
}

void EntityBehaviour::OnTriggerEnter(engine::Collider& other) {
  ReportTrigger(Ref(triggerEnterCallback_), script(), other);
}

void EntityBehaviour::OnTriggerExit(engine::Collider& other) {
  ReportTrigger(Ref(triggerExitCallback_), script(), other);
}

}  // namespace quillon
