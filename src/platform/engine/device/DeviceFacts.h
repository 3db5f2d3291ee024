#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/TypeInfo.h"

namespace quillon::engine {

/// The platform the game runs on, with the numbers scripts compare against.
enum class RuntimePlatform : int32_t {
  OSXEditor = 0,
  OSXPlayer = 1,
  WindowsPlayer = 2,
  WindowsEditor = 7,
  IPhonePlayer = 8,
  Android = 11,
  LinuxPlayer = 13,
  LinuxEditor = 16,
};

/// The language the device's user chose for the system.
enum class SystemLanguage : int32_t {
  Afrikaans = 0,
  Arabic = 1,
  Basque = 2,
  Belarusian = 3,
  Bulgarian = 4,
  Catalan = 5,
  Chinese = 6,
  Czech = 7,
  Danish = 8,
  Dutch = 9,
  English = 10,
  Estonian = 11,
  Faroese = 12,
  Finnish = 13,
  French = 14,
  German = 15,
  Greek = 16,
  Hebrew = 17,
  Hungarian = 18,
  Icelandic = 19,
  Indonesian = 20,
  Italian = 21,
  Japanese = 22,
  Korean = 23,
  Latvian = 24,
  Lithuanian = 25,
  Norwegian = 26,
  Polish = 27,
  Portuguese = 28,
  Romanian = 29,
  Russian = 30,
  SerboCroatian = 31,
  Slovak = 32,
  Slovenian = 33,
  Spanish = 34,
  Swedish = 35,
  Thai = 36,
  Turkish = 37,
  Ukrainian = 38,
  Vietnamese = 39,
  ChineseSimplified = 40,
  ChineseTraditional = 41,
  Unknown = 42,
};

/// How the device reaches the internet right now.
enum class NetworkReachability : int32_t {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2,
};

/// Which way up the screen is held.
enum class ScreenOrientation : int32_t {
  Unknown = 0,
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeLeft = 3,
  LandscapeRight = 4,
  AutoRotation = 5,
};

/// The family of the operating system, as reports name it.
enum class OperatingSystemFamily : int32_t { Other = 0, MacOSX = 1, Windows = 2, Linux = 3 };

/// One display mode of the screen, in pixels and hertz.
struct Resolution {
  int32_t width = 0;
  int32_t height = 0;
  int32_t refreshRate = 60;
  friend bool operator==(const Resolution&, const Resolution&) = default;
};

/// What the game may know of the device it runs on. The defaults describe a fixed headless desktop, so
/// that runs repeat; the desktop player fills in the host's facts and tests set what they need.
struct DeviceFacts {
  // The application's place on the device.
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  SystemLanguage systemLanguage = SystemLanguage::English;
  std::string dataPath;             ///< the game's read-only data folder
  std::string streamingAssetsPath;  ///< files shipped beside the data, read as they are
  std::string persistentDataPath;   ///< the writable folder that survives restarts
  std::string temporaryCachePath;   ///< a writable folder the system may clear
  NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;

  // The screen, in pixels.
  int32_t screenWidth = 1280;
  int32_t screenHeight = 720;
  float screenDpi = 96;
  bool fullScreen = false;
  ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;

  // The hardware and system.
  std::string deviceModel = "Headless";
  std::string deviceName = "headless";
  std::string deviceUniqueIdentifier = "00000000000000000000000000000000";
  std::string operatingSystem = "Linux";
  OperatingSystemFamily operatingSystemFamily = OperatingSystemFamily::Linux;
  std::string processorType = "Generic CPU";
  int32_t processorCount = 1;
  int32_t processorFrequency = 0;  ///< MHz; 0 when not known
  std::string graphicsDeviceName = "Null Device";
  std::string graphicsDeviceVersion = "Null";  ///< the graphics interface and its version
  int32_t graphicsMemorySize = 0;              ///< MB
  int32_t systemMemorySize = 0;                ///< MB
  // What the graphics device can do.
  bool supportsInstancing = true;
  bool supportsImageEffects = true;
  bool supportsDepthTextures = true;
  int32_t graphicsShaderLevel = 30;  ///< 30 for shader model 3.0
  int32_t supportedRenderTargetCount = 4;
  /// The screen's modes as the system lists them: ascending, and a size may repeat at several rates.
  std::vector<Resolution> resolutions{{1280, 720, 60}};

  // The memory figures of the profiler, in bytes.
  int64_t managedUsedMemory = 0;          ///< used part of the script heap
  int64_t managedHeapSize = 0;            ///< size of the script heap
  int64_t totalAllocatedMemory = 0;       ///< memory the engine has allocated
  int64_t totalReservedMemory = 0;        ///< memory the engine has reserved
  int64_t totalUnusedReservedMemory = 0;  ///< reserved but not allocated
};

/// The host's own facts where the machine can tell them (operating system, processor, memory, name),
/// over the defaults; for the desktop player. Paths are left to the caller. Any thread.
DeviceFacts HostDeviceFacts();

const TypeInfo& DescribeType(TypeTag<Resolution>);
const TypeInfo& DescribeType(TypeTag<RuntimePlatform>);
const TypeInfo& DescribeType(TypeTag<SystemLanguage>);
const TypeInfo& DescribeType(TypeTag<NetworkReachability>);
const TypeInfo& DescribeType(TypeTag<ScreenOrientation>);
const TypeInfo& DescribeType(TypeTag<OperatingSystemFamily>);

}  // namespace quillon::engine
