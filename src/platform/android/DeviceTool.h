#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/android/JavaObject.h"

namespace quillon::android {

/// The Java side's device tool: model and system versions, memory, processor and disk figures, runtime
/// permissions and saving a picture to the gallery. Sizes are in MB and processor use in percent; a
/// figure of 0 or less is not known. On a desktop the figures are measured on the host (the disk is the
/// one holding the writable folder); tests override any of them. Thread-safe.
class DeviceTool : public Extends<DeviceTool, JavaObject> {
 public:
  static const TypeInfo& StaticType();
  static Ref<JavaClass> DescribeClass();

  /// What a permission check answers, as the system's own check gives it.
  static constexpr int32_t kPermissionGranted = 0;
  static constexpr int32_t kPermissionDenied = -1;

  /// The live figures, each measured at the call unless overridden.
  enum class Measure { UsedMemory, UsedCpu, TotalMemory, FreeMemory, TotalDisk, FreeDisk };

  /// `dataFolder` is where the disk figures are taken; `pictureFolder` is the gallery.
  DeviceTool(std::filesystem::path dataFolder, std::filesystem::path pictureFolder);

  // Static calls of the class; they answer for the device tool of the running game instance.
  static std::string GetModel();
  static int32_t GetAndroidSdkInt();

  int32_t GetTargetSdkVersion() const;
  float GetCurrentUsedMemory();
  float GetCurrentUsedCPU();
  float GetTotalMemorySize();
  float GetFreeMemorySize();
  float GetTotalDiskSize();
  float GetFreeDiskSize();
  void EnableMonitor(bool enable);
  bool HasPermission(const std::string& permission) const;
  int32_t GetPermissionStatus(const std::string& permission) const;
  bool ShouldShowRequestPermissionRationale(const std::string& permission) const;
  /// Asks the player; the answer arrives at the scripts later as
  /// {"type":"permissionResult","requestCode":N,"permission":P,"granted":B}.
  void RequestPermission(int32_t requestCode, const std::string& permission);
  /// Writes the picture as `fileName` into the gallery folder `folderName`; 1 when saved, 0 when there
  /// were no bytes, a name would leave the gallery, or the write failed.
  int32_t SaveImage(const std::optional<JavaValue::Bytes>& bytes, const std::string& fileName,
                    const std::string& folderName);

  // What tests and the desktop player set.
  void SetModel(std::string model);
  void SetSdkVersions(int32_t sdk, int32_t targetSdk);
  /// A fixed figure in place of the measured one; nullopt measures again.
  void SetMeasure(Measure measure, std::optional<float> value);
  void SetPermissionStatus(const std::string& permission, int32_t status);
  /// What the player answers to a request for this permission; granted unless set.
  void SetRequestAnswer(const std::string& permission, bool grant);
  bool IsMonitorEnabled() const;

 private:
  float Read(Measure measure);
  float MeasureCpu();

  mutable std::mutex mutex_;
  std::filesystem::path dataFolder_;
  std::filesystem::path pictureFolder_;
  std::string model_;
  int32_t sdk_ = 33;
  int32_t targetSdk_ = 33;
  std::map<Measure, float> fixed_;
  std::map<std::string, int32_t> permissions_;
  std::map<std::string, bool> answers_;
  std::map<std::string, bool> deniedOnce_;
  bool monitor_ = false;
  std::chrono::steady_clock::time_point lastCpuWall_{};
  double lastCpuSeconds_ = 0;
};

}  // namespace quillon::android
