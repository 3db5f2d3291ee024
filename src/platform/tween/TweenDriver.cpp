/*
 * Ties the tween manager to the engine's frame. The manager calls EnsureRunning whenever it takes
 * a tween, and the driver's frame methods then pass it the matching update type and times. Manual
 * tweens get no pass from here.
 */
#include "platform/tween/TweenDriver.h"

#include "platform/engine/frame/Time.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/World.h"
#include "platform/tween/TweenManager.h"

namespace quillon::tween {

namespace {
// The world the driver was made in; a new world (a test, a restart of the engine) gets a new driver.
WeakRef<TweenDriver>& CurrentDriver() {
  // Held weakly, so this static does not keep a driver alive; once it is gone, Lock gives null and
  // the next tween makes another.
  static WeakRef<TweenDriver> driver;
  return driver;
}
}  // namespace

const TypeInfo& TweenDriver::StaticType() {
  static const TypeInfo type = ClassBuilder<TweenDriver, engine::Behaviour>("Glide.TweenDriver").Build();
  return type;
}

void TweenDriver::EnsureRunning() {
  if (engine::World::TryCurrent() == nullptr || CurrentDriver().Lock()) return;
  Ref<engine::GameObject> host = engine::GameObject::Create("[Glide]");
  engine::EngineObject::DontDestroyOnLoad(host);
  CurrentDriver() = host->AddComponent<TweenDriver>();
}

void TweenDriver::Update() {
  TweenManager::Instance().Update(UpdateType::Normal, engine::Time::DeltaTime(),
                                  engine::Time::UnscaledDeltaTime());
}

void TweenDriver::LateUpdate() {
  TweenManager::Instance().Update(UpdateType::Late, engine::Time::DeltaTime(),
                                  engine::Time::UnscaledDeltaTime());
}

void TweenDriver::FixedUpdate() {
  float step = engine::Time::FixedDeltaTime();
  // The same step is passed twice, so ignoring the time scale makes no difference to Fixed tweens.
  TweenManager::Instance().Update(UpdateType::Fixed, step, step);
}

}  // namespace quillon::tween
