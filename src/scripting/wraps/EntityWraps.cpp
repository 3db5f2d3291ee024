#include "scripting/wraps/EntityWraps.h"

#include "gameplay/entities/EntityInfo.h"
#include "gameplay/entities/FootstepBox.h"
#include "gameplay/entities/GameBehaviour.h"
#include "scripting/binders/EngineValueForms.h"

namespace quillon {

namespace {

using engine::Transform;

float SquareDistanceOf(const Ref<Transform>& a, const Ref<Transform>& b) {
  return GameBehaviour::GetSquareDistance(a, b);
}
float SquareDistanceById(int64_t a, int64_t b) { return GameBehaviour::GetSquareDistance(a, b); }
float SquareDistance2DOf(const Ref<Transform>& a, const Ref<Transform>& b) {
  return GameBehaviour::GetSquareDistance2D(a, b);
}
float SquareDistance2DById(int64_t a, int64_t b) { return GameBehaviour::GetSquareDistance2D(a, b); }

}  // namespace

void Quillon_EntityBehaviourWrap::Register(lua::Binder& binder) {
  using E = EntityBehaviour;
  binder.Class<E, LuaBehaviour>("EntityBehaviour")
      .Method("updateEntityInfo", &E::updateEntityInfo)
      .Variable("ID", &E::ID)
      .Variable("entityID", &E::entityID)
      .Variable("camp", &E::camp)
      .Variable("distanceSq", &E::distanceSq)
      .End();
}

void Quillon_EntityCampWrap::Register(lua::Binder& binder) { binder.Enum<EntityCamp>("EntityCamp"); }

void Quillon_EntityInfoWrap::Register(lua::Binder& binder) {
  binder.Class<EntityInfo, engine::Behaviour>("EntityInfo")
      .Function("findEntityID", &EntityInfo::findEntityID)
      .Variable("ID", &EntityInfo::ID)
      .End();
}

void Quillon_GameBehaviourWrap::Register(lua::Binder& binder) {
  using G = GameBehaviour;
  binder.Class<G, engine::Behaviour>("GameBehaviour")
      .Method("UpdateDistance", &G::UpdateDistance)
      .Method("AddEntity", &G::AddEntity)
      .Method("RemoveEntity", &G::RemoveEntity)
      .Function("GetSquareDistance", &SquareDistanceOf, &SquareDistanceById)
      .Function("GetSquareDistance2D", &SquareDistance2DOf, &SquareDistance2DById)
      .Function("GetDistance", &G::GetDistance)
      .Function("GetDistance2D", &G::GetDistance2D)
      .Static("instance", &G::instance)
      .End();
}

void Quillon_FootstepBoxWrap::Register(lua::Binder& binder) {
  binder.Class<FootstepBox, engine::Behaviour>("FootstepBox")
      .Method("SetReceiveFunc", &FootstepBox::SetReceiveFunc)
      .Variable("footstepGroup", &FootstepBox::footstepGroup)
      .End();
}

}  // namespace quillon
