/*
 * Ties each behaviour to the running world, which holds the timed calls, the routines and the
 * per-frame lists, while the behaviour itself keeps flags and list slots. Calls that cancel or
 * query look the world up with TryCurrent and do nothing, or answer false, when there is none.
 * Destruction cancels timed calls and routines before the base class lets go of the game object.
 */
#include "platform/engine/object/Behaviour.h"

#include "base/Text.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/World.h"

namespace quillon::engine {

namespace {

// Looks only for a method that takes no parameters. A miss is logged against this behaviour and
// returned as null, so the callers then schedule nothing.
const MethodInfo* FindTimedMethod(const Behaviour& behaviour, std::string_view methodName) {
  const MethodInfo* method = behaviour.GetType().FindMethod(methodName, 0);
  if (method == nullptr) {
    Debug::LogFormat(LogType::Error, RefTo(const_cast<Behaviour*>(&behaviour)),
                     "{0} has no method '{1}' without parameters to invoke", behaviour.GetType().name,
                     std::string(methodName));
  }
  return method;
}

}  // namespace

const TypeInfo& Behaviour::StaticType() {
  // The cast picks the CancelInvoke overload without parameters; only that one is registered by
  // name.
  static const TypeInfo type =
      ClassBuilder<Behaviour, Component>("Engine.Behaviour")
          .Field("enabled", &Behaviour::enabled_)
          .Method("CancelInvoke", static_cast<void (Behaviour::*)()>(&Behaviour::CancelInvoke))
          .Method("StopAllCoroutines", &Behaviour::StopAllCoroutines)
          .Build();
  return type;
}

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is stored even on an unattached or destroyed behaviour, but the world hears of the
  // change only for an attached, live one.
  if (OwnerOrNull() != nullptr && IsAlive()) World::Current().EnabledChanged(*this);
}

void Behaviour::Update() { SkipFrameCall(FrameCall::Update); }
void Behaviour::LateUpdate() { SkipFrameCall(FrameCall::LateUpdate); }
void Behaviour::FixedUpdate() { SkipFrameCall(FrameCall::FixedUpdate); }
void Behaviour::OnGUI() { SkipFrameCall(FrameCall::Gui); }

void Behaviour::SkipFrameCall(FrameCall call) {
  // One bit per call: LateUpdate has the value 1, so it sets 1 << 1 = 2. The bit is kept even when
  // no world exists to take the behaviour off a list.
  skippedCalls_ |= static_cast<uint8_t>(1u << static_cast<unsigned>(call));
  if (World* world = World::TryCurrent()) world->Skip(*this, call);
}

void Behaviour::Invoke(std::string_view methodName, float delaySeconds) {
  if (const MethodInfo* method = FindTimedMethod(*this, methodName)) {
    World& world = World::Current();
    // The due time is absolute: at time 10 a delay of 2 gives 12. The rate of -1 marks a single
    // call.
    world.Timers().Add(*this, *method, world.Now().time + delaySeconds, -1.0f);
  }
}

void Behaviour::InvokeRepeating(std::string_view methodName, float delaySeconds, float rateSeconds) {
  if (const MethodInfo* method = FindTimedMethod(*this, methodName)) {
    World& world = World::Current();
    // A negative rate is raised to 0, since passing it on could look like the -1 with which Invoke
    // asks for a single call.
    world.Timers().Add(*this, *method, world.Now().time + delaySeconds,
                       rateSeconds < 0.0f ? 0.0f : rateSeconds);
  }
}

void Behaviour::CancelInvoke() {
  if (World* world = World::TryCurrent()) world->Timers().Cancel(*this);
}

void Behaviour::CancelInvoke(std::string_view methodName) {
  if (World* world = World::TryCurrent()) world->Timers().Cancel(*this, methodName);
}

bool Behaviour::IsInvoking() const {
  World* world = World::TryCurrent();
  return world != nullptr && world->Timers().IsPending(*this);
}

bool Behaviour::IsInvoking(std::string_view methodName) const {
  World* world = World::TryCurrent();
  return world != nullptr && world->Timers().IsPending(*this, methodName);
}

Ref<Coroutine> Behaviour::StartCoroutine(Routine routine) {
  if (!IsAlive() || OwnerOrNull() == nullptr)
    ThrowNullReference("a routine needs a live, attached behaviour");
  // An inactive owner is logged and gives null, the same result as a routine that finished without
  // waiting, so callers cannot tell the two apart by the return value.
  if (!OwnerOrNull()->ActiveInHierarchy()) {
    Debug::LogFormat(LogType::Error, RefTo(this),
                     "cannot start a routine on '{0}': its game object is inactive", Name());
    return nullptr;
  }
  World& world = World::Current();
  return world.Routines().Start(RefTo<EngineObject>(this), std::move(routine), world.Now());
}

void Behaviour::StopCoroutine(const Ref<Coroutine>& routine) {
  if (World* world = World::TryCurrent()) world->Routines().Stop(routine);
}

void Behaviour::StopAllCoroutines() {
  if (World* world = World::TryCurrent()) world->Routines().StopAll(*this);
}

// Runs after the object is marked destroyed, so StartCoroutine already throws and no new routine
// can slip in behind StopAllCoroutines.
void Behaviour::OnDestroyed() {
  CancelInvoke();
  StopAllCoroutines();
  Component::OnDestroyed();
}

}  // namespace quillon::engine
