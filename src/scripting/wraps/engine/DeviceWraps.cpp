/*
 * Provides scripts with three libraries: stored preferences, the screen and facts about the
 * system. Preferences forward to the engine's PlayerPrefs by key. Screen and system values are
 * read from the one DeviceFacts record that Facts returns, at each access, so nothing is cached
 * here. Only full screen and orientation can be written, and those writes go to Device and not to
 * the record.
 */
#include "platform/engine/device/Device.h"
#include "platform/engine/device/PlayerPrefs.h"
#include "scripting/wraps/engine/EngineWraps.h"

namespace quillon::wraps {

using engine::Device;
namespace PlayerPrefs = engine::PlayerPrefs;

namespace {

void SetInt(std::string key, int32_t value) { PlayerPrefs::SetInt(key, value); }
void SetFloat(std::string key, float value) { PlayerPrefs::SetFloat(key, value); }
void SetString(std::string key, std::string value) { PlayerPrefs::SetString(key, value); }
// Without a fallback, the result for a missing key is up to PlayerPrefs. GetInt("level", 3)
// reaches GetIntOr instead and passes 3 along as the fallback.
int32_t GetInt(std::string key) { return PlayerPrefs::GetInt(key); }
int32_t GetIntOr(std::string key, int32_t fallback) { return PlayerPrefs::GetInt(key, fallback); }
float GetFloat(std::string key) { return PlayerPrefs::GetFloat(key); }
float GetFloatOr(std::string key, float fallback) { return PlayerPrefs::GetFloat(key, fallback); }
std::string GetString(std::string key) { return PlayerPrefs::GetString(key); }
std::string GetStringOr(std::string key, std::string fallback) {
  return PlayerPrefs::GetString(key, fallback);
}
// Tells a missing key from a stored value that happens to equal the fallback, which the getters
// alone cannot do.
bool HasKey(std::string key) { return PlayerPrefs::HasKey(key); }
void DeleteKey(std::string key) { PlayerPrefs::DeleteKey(key); }
// Every change is already on disk; scripts written to save at checkpoints still call this.
void Save() {}

// Returns a reference, so reading one number does not copy the record with all its strings.
const engine::DeviceFacts& Facts() { return Device::Facts(); }
int32_t Width() { return Facts().screenWidth; }
int32_t Height() { return Facts().screenHeight; }
float Dpi() { return Facts().screenDpi; }
bool FullScreen() { return Facts().fullScreen; }
engine::ScreenOrientation Orientation() { return Facts().orientation; }

// The strings are returned by value, so what a script holds is separate from the record.
std::string DeviceModel() { return Facts().deviceModel; }
std::string DeviceName() { return Facts().deviceName; }
std::string DeviceUniqueIdentifier() { return Facts().deviceUniqueIdentifier; }
std::string OperatingSystem() { return Facts().operatingSystem; }
// The function shares its name with the enum, so the type must be written with engine:: in this
// file.
engine::OperatingSystemFamily OperatingSystemFamily() { return Facts().operatingSystemFamily; }
std::string ProcessorType() { return Facts().processorType; }
int32_t ProcessorCount() { return Facts().processorCount; }
int32_t ProcessorFrequency() { return Facts().processorFrequency; }
std::string GraphicsDeviceName() { return Facts().graphicsDeviceName; }
std::string GraphicsDeviceVersion() { return Facts().graphicsDeviceVersion; }
int32_t GraphicsMemorySize() { return Facts().graphicsMemorySize; }
int32_t SystemMemorySize() { return Facts().systemMemorySize; }

}  // namespace

void Engine_DeviceWrap::Register(lua::Binder& binder) {
  // A library of functions with no object behind it. The getters take one argument, or two with a
  // fallback, under the same name.
  binder.StaticLibrary("PlayerPrefs")
      .Function("SetInt", &SetInt)
      .Function("SetFloat", &SetFloat)
      .Function("SetString", &SetString)
      .Function("GetInt", &GetInt, &GetIntOr)
      .Function("GetFloat", &GetFloat, &GetFloatOr)
      .Function("GetString", &GetString, &GetStringOr)
      .Function("HasKey", &HasKey)
      .Function("DeleteKey", &DeleteKey)
      .Function("DeleteAll", &PlayerPrefs::DeleteAll)
      .Function("Save", &Save)
      .End();
  binder.Enum<engine::ScreenOrientation>("ScreenOrientation");
  // width, height and dpi are read-only. For the other two, the write goes to Device but the read
  // comes from Facts, so a script sees its new value only once that record carries it.
  binder.StaticLibrary("Screen")
      .StaticProperty("width", &Width)
      .StaticProperty("height", &Height)
      .StaticProperty("dpi", &Dpi)
      .StaticProperty("fullScreen", &FullScreen, &Device::SetFullScreen)
      .StaticProperty("orientation", &Orientation, &Device::SetOrientation)
      .End();
  binder.Enum<engine::OperatingSystemFamily>("OperatingSystemFamily");
  // No entry has a setter: each function above returns one field of the record. A new fact needs
  // its field in DeviceFacts, a function like those and a line here.
  binder.StaticLibrary("SystemInfo")
      .StaticProperty("deviceModel", &DeviceModel)
      .StaticProperty("deviceName", &DeviceName)
      .StaticProperty("deviceUniqueIdentifier", &DeviceUniqueIdentifier)
      .StaticProperty("operatingSystem", &OperatingSystem)
      .StaticProperty("operatingSystemFamily", &OperatingSystemFamily)
      .StaticProperty("processorType", &ProcessorType)
      .StaticProperty("processorCount", &ProcessorCount)
      .StaticProperty("processorFrequency", &ProcessorFrequency)
      .StaticProperty("graphicsDeviceName", &GraphicsDeviceName)
      .StaticProperty("graphicsDeviceVersion", &GraphicsDeviceVersion)
      .StaticProperty("graphicsMemorySize", &GraphicsMemorySize)
      .StaticProperty("systemMemorySize", &SystemMemorySize)
      .End();
}

}  // namespace quillon::wraps
