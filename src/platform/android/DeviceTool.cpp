/*
 * Answers device questions from system calls on the host, from values put in by the setters, and
 * from permission maps kept in the tool. The figure getters all go through Read, where a fixed
 * value wins over measuring. The static calls first look up the tool of the current activity and
 * throw when there is none. One non-recursive mutex guards the state that changes, so code running
 * under it must not lock it again. A permission request is decided at once from the stored
 * answers, and its result then goes to the scripts as a message.
 */
#include "platform/android/DeviceTool.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <thread>

#include "base/Files.h"
#include "platform/android/QuillonActivity.h"
#include "platform/android/ScriptMessages.h"
#include "platform/engine/device/Device.h"

namespace quillon::android {

namespace {

constexpr double kBytesPerMegabyte = 1024.0 * 1024.0;

float Megabytes(double bytes) { return static_cast<float>(bytes / kBytesPerMegabyte); }

// Turns a page count from sysconf into MB, or -1 when the system gives no count. The factors
// become double before they are multiplied, since the byte count can overflow a 32-bit long:
// 2097152 pages of 4096 bytes give 8192 MB.
float PhysicalMemory(int which) {
  const long pages = sysconf(which);
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return -1;
  return Megabytes(static_cast<double>(pages) * static_cast<double>(pageSize));
}

/// Resident memory of this process.
float ResidentMemory() {
  std::ifstream statm("/proc/self/statm");
  long totalPages = 0;
  long residentPages = 0;
  // The first two fields of statm are the total and the resident size, both in pages; the total is
  // read only to get to the second.
  if (!(statm >> totalPages >> residentPages)) return -1;
  return Megabytes(static_cast<double>(residentPages) * static_cast<double>(sysconf(_SC_PAGESIZE)));
}

// Gives -1 for an empty path or one that statvfs cannot resolve, such as a folder not yet created.
// The free figure uses f_bavail, the blocks open to unprivileged processes, so it can be below the
// raw free space. Both counts are in units of f_frsize, not f_bsize.
float Disk(const std::filesystem::path& folder, bool free) {
  struct statvfs disk {};
  if (folder.empty() || statvfs(folder.c_str(), &disk) != 0) return -1;
  const double blocks = static_cast<double>(free ? disk.f_bavail : disk.f_blocks);
  return Megabytes(blocks * static_cast<double>(disk.f_frsize));
}

// Sums the processor time of all threads, so it can advance faster than the wall clock.
double ProcessCpuSeconds() {
  timespec time{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

// The returned reference keeps the tool alive while a static call holds its mutex, even if the
// activity goes away meanwhile.
Ref<DeviceTool> RunningDeviceTool() {
  Ref<QuillonActivity> activity = QuillonActivity::Current();
  if (!activity) throw JavaError("java.lang.IllegalStateException", "the game instance is not running");
  return activity->Tools().deviceTool;
}

}  // namespace

const TypeInfo& DeviceTool::StaticType() {
  static const TypeInfo type = ClassBuilder<DeviceTool, JavaObject>("Android.DeviceTool").Build();
  return type;
}

Ref<JavaClass> DeviceTool::DescribeClass() {
  static const Ref<JavaClass> javaClass =
      JavaClassBuilder<DeviceTool>("com.vendrel.game.DeviceTool")
          .StaticMethod("getModel", &DeviceTool::GetModel)
          .StaticMethod("getAndroidSdkInt", &DeviceTool::GetAndroidSdkInt)
          .Method("getTargetSdkVersion", &DeviceTool::GetTargetSdkVersion)
          .Method("getCurrentUsedMemory", &DeviceTool::GetCurrentUsedMemory)
          .Method("getCurrentUsedCPU", &DeviceTool::GetCurrentUsedCPU)
          .Method("getTotalMemorySize", &DeviceTool::GetTotalMemorySize)
          .Method("getFreeMemorySize", &DeviceTool::GetFreeMemorySize)
          .Method("getTotalDiskSize", &DeviceTool::GetTotalDiskSize)
          .Method("getFreeDiskSize", &DeviceTool::GetFreeDiskSize)
          .Method("enableMonitor", &DeviceTool::EnableMonitor)
          .Method("hasPermission", &DeviceTool::HasPermission)
          .Method("getPermissionStatus", &DeviceTool::GetPermissionStatus)
          .Method("shouldShowRequestPermissionRationale", &DeviceTool::ShouldShowRequestPermissionRationale)
          .Method("requestPermission", &DeviceTool::RequestPermission)
          .Method("saveImage", &DeviceTool::SaveImage)
          .Build();
  return javaClass;
}

DeviceTool::DeviceTool(std::filesystem::path dataFolder, std::filesystem::path pictureFolder)
    : Extends(DescribeClass()),
      dataFolder_(std::move(dataFolder)),
      pictureFolder_(std::move(pictureFolder)),
      model_(engine::Device::Facts().deviceModel) {}

std::string DeviceTool::GetModel() {
  Ref<DeviceTool> tool = RunningDeviceTool();
  std::lock_guard lock(tool->mutex_);
  return tool->model_;
}

int32_t DeviceTool::GetAndroidSdkInt() {
  Ref<DeviceTool> tool = RunningDeviceTool();
  std::lock_guard lock(tool->mutex_);
  return tool->sdk_;
}

int32_t DeviceTool::GetTargetSdkVersion() const {
  std::lock_guard lock(mutex_);
  return targetSdk_;
}

float DeviceTool::GetCurrentUsedMemory() { return Read(Measure::UsedMemory); }
float DeviceTool::GetCurrentUsedCPU() { return Read(Measure::UsedCpu); }
float DeviceTool::GetTotalMemorySize() { return Read(Measure::TotalMemory); }
float DeviceTool::GetFreeMemorySize() { return Read(Measure::FreeMemory); }
float DeviceTool::GetTotalDiskSize() { return Read(Measure::TotalDisk); }
float DeviceTool::GetFreeDiskSize() { return Read(Measure::FreeDisk); }

float DeviceTool::Read(Measure measure) {
  std::lock_guard lock(mutex_);
  // A fixed processor figure also skips MeasureCpu, so the first measured call after the override
  // is removed covers the whole time since the last measured one.
  if (const auto found = fixed_.find(measure); found != fixed_.end()) return found->second;
  switch (measure) {
    case Measure::UsedMemory:
      return ResidentMemory();
    case Measure::UsedCpu:
      return MeasureCpu();
    case Measure::TotalMemory:
      return PhysicalMemory(_SC_PHYS_PAGES);
    case Measure::FreeMemory:
      return PhysicalMemory(_SC_AVPHYS_PAGES);
    case Measure::TotalDisk:
      return Disk(dataFolder_, false);
    case Measure::FreeDisk:
      return Disk(dataFolder_, true);
  }
  // Reached only by a value outside the enumerators, as each of them returns above.
  return -1;
}

/// The process's share of all cores since the previous call; the first call has nothing to compare with.
float DeviceTool::MeasureCpu() {
  // Runs under the lock that Read holds, which keeps the two stored readings a matching pair.
  const auto wall = std::chrono::steady_clock::now();
  const double cpu = ProcessCpuSeconds();
  // A default time point marks that no reading has been taken yet.
  const bool first = lastCpuWall_ == std::chrono::steady_clock::time_point{};
  const double wallSeconds = std::chrono::duration<double>(wall - lastCpuWall_).count();
  const double cpuSeconds = cpu - lastCpuSeconds_;
  // Stored before the early return, so that the first call, though it answers 0, sets the baseline
  // for the second.
  lastCpuWall_ = wall;
  lastCpuSeconds_ = cpu;
  if (first || wallSeconds <= 0) return 0;
  // hardware_concurrency may return 0 when the count is unknown; the floor of 1 keeps the division
  // valid.
  const double cores = std::max(1u, std::thread::hardware_concurrency());
  // With 2 processor seconds used in 1 wall second on 8 cores, this gives 100 * 2 / 1 / 8 = 25
  // percent.
  return static_cast<float>(100.0 * cpuSeconds / wallSeconds / cores);
}

void DeviceTool::EnableMonitor(bool enable) {
  std::lock_guard lock(mutex_);
  monitor_ = enable;
}

bool DeviceTool::HasPermission(const std::string& permission) const {
  // Takes no lock here, because GetPermissionStatus takes the same mutex and a second lock on one
  // thread would deadlock.
  return GetPermissionStatus(permission) == kPermissionGranted;
}

int32_t DeviceTool::GetPermissionStatus(const std::string& permission) const {
  std::lock_guard lock(mutex_);
  const auto found = permissions_.find(permission);
  // A permission that was neither set nor requested counts as denied.
  return found == permissions_.end() ? kPermissionDenied : found->second;
}

bool DeviceTool::ShouldShowRequestPermissionRationale(const std::string& permission) const {
  std::lock_guard lock(mutex_);
  const auto found = deniedOnce_.find(permission);
  // True only while the latest request for the permission was refused: a later grant clears it,
  // and SetPermissionStatus does not touch it.
  return found != deniedOnce_.end() && found->second;
}

void DeviceTool::RequestPermission(int32_t requestCode, const std::string& permission) {
  bool granted = true;
  {
    // The status is stored before the message is posted, so a script that checks it on receiving
    // the result sees the new value. The lock ends before the post, so code run by the post may
    // call back into the tool.
    std::lock_guard lock(mutex_);
    if (const auto answer = answers_.find(permission); answer != answers_.end()) granted = answer->second;
    permissions_[permission] = granted ? kPermissionGranted : kPermissionDenied;
    deniedOnce_[permission] = !granted;
  }
  PostToScripts(EventMessage(
      "permissionResult", {{"requestCode", requestCode}, {"permission", permission}, {"granted", granted}}));
}

int32_t DeviceTool::SaveImage(const std::optional<JavaValue::Bytes>& bytes, const std::string& fileName,
                              const std::string& folderName) {
  if (!bytes || bytes->empty()) return 0;
  std::filesystem::path folder;
  {
    // Copies the folder under the lock and writes without it, so a slow disk does not hold up
    // other calls.
    std::lock_guard lock(mutex_);
    folder = pictureFolder_;
  }
  std::optional<std::filesystem::path> album = JoinChecked(folder, folderName);
  std::optional<std::filesystem::path> file = album ? JoinChecked(*album, fileName) : std::nullopt;
  // A file name that adds nothing to the album path would make the folder itself the target, so it
  // fails like a name that JoinChecked rejects.
  if (!file || *file == *album) return 0;
  const std::string_view content(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  return WriteFileAtomic(*file, content) ? 1 : 0;
}

void DeviceTool::SetModel(std::string model) {
  std::lock_guard lock(mutex_);
  model_ = std::move(model);
}

void DeviceTool::SetSdkVersions(int32_t sdk, int32_t targetSdk) {
  std::lock_guard lock(mutex_);
  sdk_ = sdk;
  targetSdk_ = targetSdk;
}

void DeviceTool::SetMeasure(Measure measure, std::optional<float> value) {
  std::lock_guard lock(mutex_);
  if (value) {
    fixed_[measure] = *value;
  } else {
    fixed_.erase(measure);
  }
}

void DeviceTool::SetPermissionStatus(const std::string& permission, int32_t status) {
  std::lock_guard lock(mutex_);
  permissions_[permission] = status;
}

void DeviceTool::SetRequestAnswer(const std::string& permission, bool grant) {
  std::lock_guard lock(mutex_);
  // Takes effect at the next request; the current status stays as it is.
  answers_[permission] = grant;
}

bool DeviceTool::IsMonitorEnabled() const {
  std::lock_guard lock(mutex_);
  return monitor_;
}

}  // namespace quillon::android
