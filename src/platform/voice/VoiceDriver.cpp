#include "platform/voice/VoiceDriver.h"

#include "platform/engine/frame/Time.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/World.h"
#include "platform/voice/VoiceHub.h"

namespace quillon::voice {

namespace {
// The world the driver was made in; a new world (a test, a restart of the engine) gets a new driver.
WeakRef<VoiceDriver>& CurrentDriver() {
  static WeakRef<VoiceDriver> driver;
  return driver;
}
}  // namespace

const TypeInfo& VoiceDriver::StaticType() {
  static const TypeInfo type = ClassBuilder<VoiceDriver, engine::Behaviour>("Voice.VoiceDriver").Build();
  return type;
}

void VoiceDriver::EnsureRunning() {
  if (engine::World::TryCurrent() == nullptr || CurrentDriver().Lock()) return;
  Ref<engine::GameObject> host = engine::GameObject::Create("[Voice]");
  engine::EngineObject::DontDestroyOnLoad(host);
  CurrentDriver() = host->AddComponent<VoiceDriver>();
}

void VoiceDriver::Update() {
  VoiceHub::Instance().Step(static_cast<double>(engine::Time::UnscaledDeltaTime()) * 1000.0);
}

}  // namespace quillon::voice
