/*
 * Supplies the portable device answers and decides which tool the process uses. GetInstance makes
 * the tool at first use and keeps it in one static slot until ResetInstance. The choice depends on
 * whether the Android bridge is open at that moment, so a call made before then fixes the portable
 * tool for later callers too.
 */
#include "runtime/device/DeviceTool.h"

#include "core/events/EventDispatcher.h"
#include "platform/android/JavaObject.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/log/Debug.h"
#include "runtime/android/AndroidInterface.h"
#include "runtime/device/DeviceToolAndroid.h"

namespace quillon {

namespace {

// Returns a reference so that GetInstance and ResetInstance change the same slot. As a local
// static it is made at first use and does not depend on the initialisation order of other source
// files.
Ref<DeviceTool>& InstanceSlot() {
  static Ref<DeviceTool> instance;
  return instance;
}

// Converts before scaling, so fractions survive: 1572864 bytes give 1.5. Very large byte counts
// are rounded to float precision.
float Megabytes(int64_t bytes) { return static_cast<float>(bytes) * DeviceTool::MB_SCALE; }

}  // namespace

const TypeInfo& DeviceTool::StaticType() {
  static const TypeInfo type = ClassBuilder<DeviceTool, Object>("Quillon.DeviceTool").Build();
  return type;
}

// An enum cannot have a StaticType member, so the tag argument selects its description by
// overload.
const TypeInfo& DescribeType(TypeTag<DeviceTool::NetworkType>) {
  using NetworkType = DeviceTool::NetworkType;
  static const TypeInfo type = EnumBuilder<NetworkType>("Quillon.DeviceTool.NetworkType")
                                   .Value("Unknown", NetworkType::Unknown)
                                   .Value("No_Connect", NetworkType::No_Connect)
                                   .Value("Wifi", NetworkType::Wifi)
                                   .Value("Mobile", NetworkType::Mobile)
                                   .Build();
  return type;
}

Ref<DeviceTool> DeviceTool::GetInstance() {
  Ref<DeviceTool>& instance = InstanceSlot();
  if (!instance) {
    // Without an open bridge (a desktop run that did not start the Java side) the portable answers serve.
    const Ref<AndroidInterface>& bridge = AndroidInterface::instance;
    if (bridge && bridge->gameInstance()) {
      instance = MakeRef<DeviceToolAndroid>(bridge->gameInstance());
    } else {
      instance = MakeRef<DeviceTool>();
    }
  }
  return instance;
}

void DeviceTool::ResetInstance() { InstanceSlot() = nullptr; }

std::string DeviceTool::GetModel() { return engine::Device::Facts().deviceModel; }

void DeviceTool::OnDeviceNetworkChange() {
  // The call is virtual, so a derived tool's answer reaches the event. It is asked once, which
  // keeps the logged and the sent number the same.
  const int32_t type = GetNetworkType();
  engine::Debug::Log("OnDeviceNetworkChange: " + ToText(type));
  EventDispatcher::Emit(std::string("NetworkTypeChange"), type);
}

int32_t DeviceTool::GetNetworkType() { return ReachabilityNetworkType(); }

// Kept apart from the virtual GetNetworkType so that the Android override can fall back on it
// without calling itself. It gives 0, 1 or 2 and never Unknown.
int32_t DeviceTool::ReachabilityNetworkType() {
  switch (engine::Device::Facts().internetReachability) {
    case engine::NetworkReachability::ReachableViaCarrierDataNetwork:
      return static_cast<int32_t>(NetworkType::Mobile);
    case engine::NetworkReachability::ReachableViaLocalAreaNetwork:
      return static_cast<int32_t>(NetworkType::Wifi);
    // Leaves the switch for the common return, which also serves any value that has no case.
    case engine::NetworkReachability::NotReachable:
      break;
  }
  return static_cast<int32_t>(NetworkType::No_Connect);
}

int32_t DeviceTool::SavePictureToLocal(const std::string&, const std::string&, const std::string&) {
  return 0;
}

// This getter and those below are not virtual: they read the engine's figures whichever tool is in
// use.
float DeviceTool::GetManagedUsedMemory() const {
  return Megabytes(engine::Device::Facts().managedUsedMemory);
}
float DeviceTool::GetManagedHeapMemory() const { return Megabytes(engine::Device::Facts().managedHeapSize); }
float DeviceTool::GetEngineUsedMemory() const {
  return Megabytes(engine::Device::Facts().totalAllocatedMemory);
}
float DeviceTool::GetEngineReservedMemory() const {
  return Megabytes(engine::Device::Facts().totalReservedMemory);
}
float DeviceTool::GetEngineUnusedReservedMemory() const {
  return Megabytes(engine::Device::Facts().totalUnusedReservedMemory);
}

}  // namespace quillon
