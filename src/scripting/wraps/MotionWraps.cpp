/*
 * Publishes the self-running motions and effects to Lua, mostly as small sets of tuning fields
 * with few or no methods. Each wrap registers one component and depends on no other wrap here; the
 * two accelerating motions go through one shared template. Most components sit directly on
 * engine::Behaviour, while ShieldFollow and ShakeEffect are declared over UpdateBehaviourAtEnable.
 */
#include "scripting/wraps/MotionWraps.h"

#include "gameplay/actions/ActionAccelerate.h"
#include "gameplay/actions/ActionParabola.h"
#include "gameplay/actions/ActionProgressTo.h"
#include "gameplay/actions/LaserUpdate.h"
#include "gameplay/effects/ParticleSystemAutoDestroy.h"
#include "gameplay/effects/ShakeEffect.h"
#include "gameplay/effects/ShieldFollow.h"
#include "gameplay/labels/BloodLabelFollow.h"
#include "gameplay/labels/TargetIndicator.h"
#include "scripting/binders/EngineValueForms.h"

namespace quillon {

namespace {

// The two accelerating motions share their variables.
template <class T>
void RegisterAcceleration(lua::Binder& binder, std::string_view name) {
  // T must have all six members, or the instantiation does not compile. The script name is passed
  // in because the template cannot derive it from T. A variable added here appears on both motions
  // at once, so one that belongs to a single motion needs its own registration.
  binder.Class<T, engine::Behaviour>(name)
      .Variable("speed", &T::speed)
      .Variable("accelerate", &T::accelerate)
      .Variable("startTime", &T::startTime)
      .Variable("endTime", &T::endTime)
      .Variable("enableReverseMotion", &T::enableReverseMotion)
      .Variable("axis", &T::axis)
      .End();
}

}  // namespace

void ParticleSystemAutoDestroyWrap::Register(lua::Binder& binder) {
  using P = ParticleSystemAutoDestroy;
  binder.Class<P, engine::Behaviour>("ParticleSystemAutoDestroy")
      .Variable("forceDestroyDelay", &P::forceDestroyDelay)
      .Variable("defaultDestroyDelay", &P::defaultDestroyDelay)
      .End();
}

void ActionAccelerateWrap::Register(lua::Binder& binder) {
  RegisterAcceleration<ActionAccelerate>(binder, "ActionAccelerate");
}

void AngleAccelerateWrap::Register(lua::Binder& binder) {
  // Gives AngleAccelerate the same six script fields as ActionAccelerate, each pointing at the
  // member of its own type.
  RegisterAcceleration<AngleAccelerate>(binder, "AngleAccelerate");
}

void ActionParabolaWrap::Register(lua::Binder& binder) {
  using P = ActionParabola;
  // restart is the only method; the two end points, the speed and the height limits are set as
  // fields.
  binder.Class<P, engine::Behaviour>("ActionParabola")
      .Method("restart", &P::restart)
      .Variable("origin", &P::origin)
      .Variable("destination", &P::destination)
      .Variable("moveSpeed", &P::moveSpeed)
      .Variable("maxY", &P::maxY)
      .Variable("minY", &P::minY)
      .End();
}

void ActionProgressToWrap::Register(lua::Binder& binder) {
  // The method progressTo differs from the class name ActionProgressTo in more than its prefix: it
  // starts with a lower-case letter, which matters in Lua.
  binder.Class<ActionProgressTo, engine::Behaviour>("ActionProgressTo")
      .Method("progressTo", &ActionProgressTo::progressTo)
      .Variable("scrollbar", &ActionProgressTo::scrollbar)
      .End();
}

void LaserUpdateWrap::Register(lua::Binder& binder) {
  using L = LaserUpdate;
  // Both ends can be given in two ways, as a transform (startTrans, endTrans) or as a position
  // (startPos, endPos), and all four are open to scripts.
  binder.Class<L, engine::Behaviour>("LaserUpdate")
      .Variable("lineRend", &L::lineRend)
      .Variable("startTrans", &L::startTrans)
      .Variable("startPos", &L::startPos)
      .Variable("endTrans", &L::endTrans)
      .Variable("endPos", &L::endPos)
      .Variable("pos", &L::pos)
      .Variable("width", &L::width)
      .End();
}

void EffectParabolaWrap::Register(lua::Binder& binder) {
  using E = EffectParabola;
  binder.Class<E, engine::Behaviour>("EffectParabola")
      .Method("Shoot", &E::Shoot)
      .Variable("time", &E::time)
      .Variable("accelerated", &E::accelerated)
      .End();
}

void Quillon_ShieldFollowWrap::Register(lua::Binder& binder) {
  using S = ShieldFollow;
  // The base must match the C++ parent, as it is what lets scripts use a ShieldFollow where its
  // parent type is expected.
  binder.Class<S, UpdateBehaviourAtEnable>("ShieldFollow")
      .Variable("target", &S::target)
      .Variable("distance", &S::distance)
      .Variable("smothing", &S::smothing)
      .End();
}

void Quillon_BloodLabelFollowWrap::Register(lua::Binder& binder) {
  using B = BloodLabelFollow;
  // The finish callback can be set but not read back, because only its setter is bound and no
  // variable stands beside it.
  binder.Class<B, engine::Behaviour>("BloodLabelFollow")
      .Method("setFinishCallback", &B::setFinishCallback)
      .Variable("labelTransform", &B::labelTransform)
      .Variable("worldPosition", &B::worldPosition)
      .Variable("life", &B::life)
      .Variable("speed", &B::speed)
      .End();
}

void Quillon_ShakeEffectWrap::Register(lua::Binder& binder) {
  using S = ShakeEffect;
  // shakeTime and intensity are fields, not arguments fixed by this binding, so scripts can change
  // them apart from calling Trigger or Stop.
  binder.Class<S, UpdateBehaviourAtEnable>("ShakeEffect")
      .Method("Trigger", &S::Trigger)
      .Method("Stop", &S::Stop)
      .Variable("shakeTime", &S::shakeTime)
      .Variable("intensity", &S::intensity)
      .End();
}

void Quillon_TargetIndicatorWrap::Register(lua::Binder& binder) {
  using T = TargetIndicator;
  // RaycastWithScreen is bound with Function and so needs no indicator instance, whereas the two
  // methods before it are called on one.
  binder.Class<T, engine::Behaviour>("TargetIndicator")
      .Method("GetEdgePointInScreen", &T::GetEdgePointInScreen)
      .Method("WorldDirectionToUI", &T::WorldDirectionToUI)
      .Function("RaycastWithScreen", &T::RaycastWithScreen)
      .Variable("lookTarget", &T::lookTarget)
      .Variable("observer", &T::observer)
      .Variable("camera", &T::camera)
      .Variable("uiTarget", &T::uiTarget)
      .Variable("screenPoint", &T::screenPoint)
      .Variable("edgePoint", &T::edgePoint)
      .Variable("hideInScreen", &T::hideInScreen)
      .End();
}

}  // namespace quillon
