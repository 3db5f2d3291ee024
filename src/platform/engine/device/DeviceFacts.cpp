/*
 * Fills a DeviceFacts record from the machine the process runs on, and describes the device enums
 * and the Resolution struct to the type system. HostDeviceFacts starts from the record's defaults
 * and overwrites a fact only when the system call or file behind it gives an answer, the processor
 * count excepted, which is always set. Each DescribeType builds its description once, in a
 * function-local static, and returns the same object from then on.
 */
#include "platform/engine/device/DeviceFacts.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "base/Numbers.h"

namespace quillon::engine {
namespace {

/// The "model name" of the first processor in /proc/cpuinfo, or empty.
std::string HostProcessorName() {
  // Where the file cannot be opened the loop does not run and the result is empty, which the
  // caller takes as unknown.
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string line;
  while (std::getline(cpuinfo, line)) {
    // The file repeats this line for each processor, so the first one with a colon is enough. Some
    // architectures list no such line at all, which also ends in the empty result.
    if (!line.starts_with("model name")) continue;
    const size_t colon = line.find(':');
    // Takes what follows the colon without its leading spaces: "model name : Example 3.0" gives
    // "Example 3.0".
    if (colon != std::string::npos) return line.substr(line.find_first_not_of(' ', colon + 1));
  }
  return {};
}

}  // namespace

// Returns a fresh record and does not touch the one Device holds; it takes effect only when passed
// to Device::SetFacts.
DeviceFacts HostDeviceFacts() {
  DeviceFacts facts;
  utsname host{};
  // uname returns 0 on success. The system name and release are joined, as in "Linux 6.1.0", and
  // the model is the hardware name, such as "x86_64". On failure all three facts keep their
  // defaults.
  if (uname(&host) == 0) {
    facts.operatingSystem = std::string(host.sysname) + " " + host.release;
    facts.deviceName = host.nodename;
    facts.deviceModel = host.machine;
  }
  if (std::string processor = HostProcessorName(); !processor.empty()) facts.processorType = processor;
  // hardware_concurrency may return 0 when the count is not known, so at least one processor is
  // reported.
  facts.processorCount = std::max(1, static_cast<int32_t>(std::thread::hardware_concurrency()));
  // sysconf returns -1 for a value it cannot give, so the memory size is written only when both
  // numbers are positive.
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGE_SIZE);
  if (pages > 0 && pageSize > 0) {
    // Computed in double so that the byte count cannot overflow an integer: 4194304 pages of 4096
    // bytes give 16384 MB. A result too large for int32_t is held at its limit.
    facts.systemMemorySize =
        SaturatingCast<int32_t>(static_cast<double>(pages) * pageSize / (1024.0 * 1024.0));
  }
  return facts;
}

// Each name is paired with its enumerator explicitly, so this list does not depend on the enum's
// order or numbering.
const TypeInfo& DescribeType(TypeTag<RuntimePlatform>) {
  using P = RuntimePlatform;
  static const TypeInfo type = EnumBuilder<P>("Engine.RuntimePlatform")
                                   .Value("OSXEditor", P::OSXEditor)
                                   .Value("OSXPlayer", P::OSXPlayer)
                                   .Value("WindowsPlayer", P::WindowsPlayer)
                                   .Value("WindowsEditor", P::WindowsEditor)
                                   .Value("IPhonePlayer", P::IPhonePlayer)
                                   .Value("Android", P::Android)
                                   .Value("LinuxPlayer", P::LinuxPlayer)
                                   .Value("LinuxEditor", P::LinuxEditor)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<SystemLanguage>) {
  // The lambda lets a loop fill the builder inside the static's initializer, so the table is
  // walked once, on the first call.
  static const TypeInfo type = [] {
    static constexpr const char* kNames[] = {"Afrikaans",
                                             "Arabic",
                                             "Basque",
                                             "Belarusian",
                                             "Bulgarian",
                                             "Catalan",
                                             "Chinese",
                                             "Czech",
                                             "Danish",
                                             "Dutch",
                                             "English",
                                             "Estonian",
                                             "Faroese",
                                             "Finnish",
                                             "French",
                                             "German",
                                             "Greek",
                                             "Hebrew",
                                             "Hungarian",
                                             "Icelandic",
                                             "Indonesian",
                                             "Italian",
                                             "Japanese",
                                             "Korean",
                                             "Latvian",
                                             "Lithuanian",
                                             "Norwegian",
                                             "Polish",
                                             "Portuguese",
                                             "Romanian",
                                             "Russian",
                                             "SerboCroatian",
                                             "Slovak",
                                             "Slovenian",
                                             "Spanish",
                                             "Swedish",
                                             "Thai",
                                             "Turkish",
                                             "Ukrainian",
                                             "Vietnamese",
                                             "ChineseSimplified",
                                             "ChineseTraditional",
                                             "Unknown"};
    // The names are the enumerators in order, numbered from 0 without gaps.
    EnumBuilder<SystemLanguage> builder("Engine.SystemLanguage");
    // The index is the enumerator's value: "Afrikaans" is 0, "English" 10 and "Unknown" 42. A name
    // inserted, removed or moved here without the same change in the enum shifts every later name
    // onto the wrong value, and the cast hides the mismatch from the compiler.
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(kNames)); ++i) {
      builder.Value(kNames[i], static_cast<SystemLanguage>(i));
    }
    return builder.Build();
  }();
  return type;
}

// A new enumerator needs its own line here, since nothing derives the names from the enum.
const TypeInfo& DescribeType(TypeTag<NetworkReachability>) {
  using R = NetworkReachability;
  static const TypeInfo type = EnumBuilder<R>("Engine.NetworkReachability")
                                   .Value("NotReachable", R::NotReachable)
                                   .Value("ReachableViaCarrierDataNetwork", R::ReachableViaCarrierDataNetwork)
                                   .Value("ReachableViaLocalAreaNetwork", R::ReachableViaLocalAreaNetwork)
                                   .Build();
  return type;
}

// "Unknown" and "AutoRotation" are registered next to the four fixed orientations, so they have
// names as well.
const TypeInfo& DescribeType(TypeTag<ScreenOrientation>) {
  using O = ScreenOrientation;
  static const TypeInfo type = EnumBuilder<O>("Engine.ScreenOrientation")
                                   .Value("Unknown", O::Unknown)
                                   .Value("Portrait", O::Portrait)
                                   .Value("PortraitUpsideDown", O::PortraitUpsideDown)
                                   .Value("LandscapeLeft", O::LandscapeLeft)
                                   .Value("LandscapeRight", O::LandscapeRight)
                                   .Value("AutoRotation", O::AutoRotation)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<OperatingSystemFamily>) {
  using F = OperatingSystemFamily;
  static const TypeInfo type = EnumBuilder<F>("Engine.OperatingSystemFamily")
                                   .Value("Other", F::Other)
                                   .Value("MacOSX", F::MacOSX)
                                   .Value("Windows", F::Windows)
                                   .Value("Linux", F::Linux)
                                   .Build();
  return type;
}

// A struct is described by its members instead of named values: each field name is tied to a
// member pointer, through which the type system can reach that member in a given Resolution.
const TypeInfo& DescribeType(TypeTag<Resolution>) {
  static const TypeInfo type = StructBuilder<Resolution>("Engine.Resolution")
                                   .Field("width", &Resolution::width)
                                   .Field("height", &Resolution::height)
                                   .Field("refreshRate", &Resolution::refreshRate)
                                   .Build();
  return type;
}

}  // namespace quillon::engine
