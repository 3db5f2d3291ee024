#pragma once

#include <cstdint>
#include <string>

#include "base/TypeInfo.h"

namespace quillon {

/// Answers about the device: model, screen notch, memory, processor and disk use, network type and
/// operator, runtime permissions, and saving a picture to the gallery. This base gives the portable
/// answers (mostly "not known": -1, 0 or false); DeviceToolAndroid asks the Java side. Sizes are in MB,
/// processor use in percent, and 0 or less means not known. Main thread.
class DeviceTool : public Extends<DeviceTool, Object> {
 public:
  static const TypeInfo& StaticType();

  enum class NetworkType : int32_t { Unknown = -1, No_Connect = 0, Wifi = 1, Mobile = 2 };

  /// Bytes to megabytes.
  static constexpr float MB_SCALE = 1.0f / 1048576.0f;

  /// The one device tool: the Android one once the Android bridge is open, the portable one otherwise.
  static Ref<DeviceTool> GetInstance();
  /// Forgets the tool, so that the next GetInstance makes a new one; for tests and the player.
  static void ResetInstance();

  virtual std::string GetModel();
  virtual bool IsNotchScreen() { return false; }
  virtual bool IsHideNotch() { return false; }
  /// Pixels.
  virtual int32_t GetNotchHeight() { return 0; }
  virtual float GetCurUsedMemory() { return -1; }
  virtual float GetCurUsedCPU() { return -1; }
  virtual float GetTotalMemorySize() { return -1; }
  virtual float GetFreeMemorySize() { return -1; }
  virtual float GetTotalDiskSize() { return -1; }
  virtual float GetFreeDiskSize() { return -1; }
  /// Sends the script event "NetworkTypeChange" with GetNetworkType(); the scripts call it when the Java
  /// side reports a change.
  virtual void OnDeviceNetworkChange();
  /// A NetworkType as its number; here from the engine's reachability.
  virtual int32_t GetNetworkType();
  virtual std::string GetNetOperator() { return "其他"; }
  virtual void EnableMonitor(bool enable) { (void)enable; }
  virtual bool HasPermission(const std::string& permission) {
    (void)permission;
    return false;
  }
  virtual int32_t GetPermissionStatus(const std::string& permission) {
    (void)permission;
    return 0;
  }
  virtual bool ShouldShowRequestPermissionRationale(const std::string& permission) {
    (void)permission;
    return false;
  }
  virtual void RequestPermission(int32_t requestCode, const std::string& permission) {
    (void)requestCode;
    (void)permission;
  }
  /// 1 when saved; 0 here.
  virtual int32_t SavePictureToLocal(const std::string& imagePath, const std::string& fileName,
                                     const std::string& folderName);

  /// The engine profiler's figures, in MB.
  float GetManagedUsedMemory() const;
  float GetManagedHeapMemory() const;
  float GetEngineUsedMemory() const;
  float GetEngineReservedMemory() const;
  float GetEngineUnusedReservedMemory() const;

 protected:
  /// The network type the engine's reachability gives.
  static int32_t ReachabilityNetworkType();
};

const TypeInfo& DescribeType(TypeTag<DeviceTool::NetworkType>);

}  // namespace quillon
