/*
 * Gives scripts the frame clock, logging and facts about the running application as the static
 * libraries Time, Debug and Application, along with the enums that go with them. Time's entries
 * point straight at the engine's functions. Debug and the device-backed part of Application go
 * through the small functions in the unnamed namespace, which give the binder one plain signature
 * per entry. No state is kept here, so each read asks the engine again.
 */
#include "platform/engine/device/Device.h"
#include "platform/engine/frame/Application.h"
#include "platform/engine/frame/Time.h"
#include "platform/engine/log/Debug.h"
#include "scripting/wraps/engine/EngineWraps.h"

namespace quillon::wraps {

namespace Time = engine::Time;
namespace Application = engine::Application;
namespace Debug = engine::Debug;
using engine::Device;

namespace {

// Each log level has two functions because a function pointer has one fixed parameter list: the
// engine's call with a message alone and the one with a context object cannot share an address.
// Register then lists the pair under one script name.
void Log(std::string message) { Debug::Log(message); }
void LogWithContext(std::string message, Ref<Object> context) { Debug::Log(message, context); }
void LogWarning(std::string message) { Debug::LogWarning(message); }
void LogWarningWithContext(std::string message, Ref<Object> context) { Debug::LogWarning(message, context); }
void LogError(std::string message) { Debug::LogError(message); }
void LogErrorWithContext(std::string message, Ref<Object> context) { Debug::LogError(message, context); }

// Device::Facts() returns one record; each of these functions picks a single field from it at the
// time of the call, so a script sees the value the record holds then.
engine::RuntimePlatform Platform() { return Device::Facts().platform; }
// In this file the bare name means this function, so the enum is written with engine:: in front.
engine::SystemLanguage SystemLanguage() { return Device::Facts().systemLanguage; }
engine::NetworkReachability Reachability() { return Device::Facts().internetReachability; }
std::string DataPath() { return Device::Facts().dataPath; }
std::string StreamingAssetsPath() { return Device::Facts().streamingAssetsPath; }
std::string PersistentDataPath() { return Device::Facts().persistentDataPath; }
std::string TemporaryCachePath() { return Device::Facts().temporaryCachePath; }

}  // namespace

void Engine_FrameWrap::Register(lua::Binder& binder) {
  // fixedDeltaTime, timeScale and maximumDeltaTime are registered with a setter as well; the other
  // clock values have a getter alone.
  binder.StaticLibrary("Time")
      .StaticProperty("deltaTime", &Time::DeltaTime)
      .StaticProperty("unscaledDeltaTime", &Time::UnscaledDeltaTime)
      .StaticProperty("fixedDeltaTime", &Time::FixedDeltaTime, &Time::SetFixedDeltaTime)
      .StaticProperty("time", &Time::TimeSinceStart)
      .StaticProperty("unscaledTime", &Time::UnscaledTime)
      .StaticProperty("fixedTime", &Time::FixedTime)
      .StaticProperty("realtimeSinceStartup", &Time::RealtimeSinceStartup)
      .StaticProperty("frameCount", &Time::FrameCount)
      .StaticProperty("timeScale", &Time::TimeScale, &Time::SetTimeScale)
      .StaticProperty("maximumDeltaTime", &Time::MaximumDeltaTime, &Time::SetMaximumDeltaTime)
      .StaticProperty("inFixedTimeStep", &Time::InFixedTimeStep)
      .End();
  binder.Enum<engine::LogType>("LogType");
  binder.StaticLibrary("Debug")
      .Function("Log", &Log, &LogWithContext)
      .Function("LogWarning", &LogWarning, &LogWarningWithContext)
      .Function("LogError", &LogError, &LogErrorWithContext)
      .End();
  // These three enums are the result types of Application's platform, systemLanguage and
  // internetReachability below.
  binder.Enum<engine::RuntimePlatform>("RuntimePlatform");
  binder.Enum<engine::SystemLanguage>("SystemLanguage");
  binder.Enum<engine::NetworkReachability>("NetworkReachability");
  binder.StaticLibrary("Application")
      .Function("Quit", &Application::Quit)
      .StaticProperty("isPlaying", &Application::IsPlaying)
      .StaticProperty("isEditor", &Application::IsEditor)
      .StaticProperty("platform", &Platform)
      .StaticProperty("systemLanguage", &SystemLanguage)
      .StaticProperty("internetReachability", &Reachability)
      .StaticProperty("dataPath", &DataPath)
      .StaticProperty("streamingAssetsPath", &StreamingAssetsPath)
      .StaticProperty("persistentDataPath", &PersistentDataPath)
      .StaticProperty("temporaryCachePath", &TemporaryCachePath)
      .End();
}

}  // namespace quillon::wraps
