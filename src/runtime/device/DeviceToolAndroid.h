#pragma once

#include "runtime/device/DeviceTool.h"

namespace quillon {

namespace android {
class JavaObject;
}

/// The device tool that asks the Java side's tool objects ("deviceTool", "screenAdapter",
/// "networkTool" of the game instance). Making it starts the Java network observer. Errors of the Java
/// calls reach the caller. Main thread.
class DeviceToolAndroid : public Extends<DeviceToolAndroid, DeviceTool> {
 public:
  static const TypeInfo& StaticType();

  explicit DeviceToolAndroid(Ref<android::JavaObject> gameInstance);

  std::string GetModel() override;
  bool IsNotchScreen() override;
  bool IsHideNotch() override;
  /// The second element of the Java side's notch size; a shorter array is an IndexError.
  int32_t GetNotchHeight() override;
  float GetCurUsedMemory() override;
  float GetCurUsedCPU() override;
  float GetTotalMemorySize() override;
  float GetFreeMemorySize() override;
  float GetTotalDiskSize() override;
  float GetFreeDiskSize() override;
  /// The Java side's type; its -1 (not known) falls back to the engine's reachability.
  int32_t GetNetworkType() override;
  std::string GetNetOperator() override;
  void EnableMonitor(bool enable) override;
  bool HasPermission(const std::string& permission) override;
  int32_t GetPermissionStatus(const std::string& permission) override;
  bool ShouldShowRequestPermissionRationale(const std::string& permission) override;
  void RequestPermission(int32_t requestCode, const std::string& permission) override;
  /// Reads the picture's bytes (none when unreadable) and hands them to the Java side.
  int32_t SavePictureToLocal(const std::string& imagePath, const std::string& fileName,
                             const std::string& folderName) override;

 private:
  Ref<android::JavaObject> gameInstance_;
  Ref<android::JavaObject> deviceTool_;
  Ref<android::JavaObject> screenAdapter_;
  Ref<android::JavaObject> networkTool_;
};

}  // namespace quillon
