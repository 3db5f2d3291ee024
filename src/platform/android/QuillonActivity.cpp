/*
 * Ties the package files, the device tools and the script messages together behind one Java class,
 * and keeps the current instance in a process-wide slot. Launch registers the classes, builds the
 * activity and puts it in the slot, from which Java callers fetch it by getInstance until Finish
 * empties it. The slot has its own mutex, while each activity guards its changing state with
 * mutex_. File calls are passed on to the shared package without taking either lock.
 */
#include "platform/android/QuillonActivity.h"

#include "platform/android/JavaRuntime.h"
#include "platform/android/ScriptMessages.h"

namespace quillon::android {

namespace {

struct RunningInstance {
  std::mutex mutex;
  Ref<QuillonActivity> activity;
};

RunningInstance& Running() {
  static RunningInstance running;
  return running;
}

// Safe to repeat on each launch: a class registered under a known name replaces the former entry.
void RegisterJavaClasses() {
  JavaRuntime::RegisterClass(QuillonActivity::DescribeClass());
  JavaRuntime::RegisterClass(FileExtractor::DescribeClass());
  JavaRuntime::RegisterClass(DeviceTool::DescribeClass());
  JavaRuntime::RegisterClass(ScreenAdapter::DescribeClass());
  JavaRuntime::RegisterClass(NetworkTool::DescribeClass());
  JavaRuntime::RegisterClass(AudioTool::DescribeClass());
}

// An explicit picture folder wins; otherwise a data folder of "data" gives "data/Pictures".
std::filesystem::path PictureFolder(const ActivitySettings& settings) {
  if (!settings.pictureFolder.empty()) return settings.pictureFolder;
  return settings.dataFolder / "Pictures";
}

}  // namespace

const TypeInfo& QuillonActivity::StaticType() {
  static const TypeInfo type = ClassBuilder<QuillonActivity, JavaObject>("Android.QuillonActivity").Build();
  return type;
}

Ref<JavaClass> QuillonActivity::DescribeClass() {
  // Built once and shared by every instance. The strings are the names Java callers use and need
  // not match the C++ names, so renaming a C++ method must leave its string alone.
  static const Ref<JavaClass> javaClass =
      JavaClassBuilder<QuillonActivity>(std::string(kClassName))
          .StaticMethod("getInstance", &QuillonActivity::GetInstance)
          .Method("readAssetsBinary", &QuillonActivity::ReadAssetsBinary)
          .Method("readAssetsText", &QuillonActivity::ReadAssetsText)
          .Method("extractFile", &QuillonActivity::ExtractFile)
          .Method("createFileExtractor", &QuillonActivity::CreateFileExtractor)
          .Method("onReceiveMessageFromEngine", &QuillonActivity::OnReceiveMessageFromEngine)
          .Method("InstallApk", &QuillonActivity::InstallApk)
          .Method("enableTemperatureMonitor", &QuillonActivity::EnableTemperatureMonitor)
          .Method("jumpToPermissionPage", &QuillonActivity::JumpToPermissionPage)
          .Field("deviceTool", &QuillonActivity::DeviceToolField)
          .Field("screenAdapter", &QuillonActivity::ScreenAdapterField)
          .Field("networkTool", &QuillonActivity::NetworkToolField)
          .Field("audioTool", &QuillonActivity::AudioToolField)
          .Build();
  return javaClass;
}

Ref<QuillonActivity> QuillonActivity::Launch(ActivitySettings settings) {
  // Classes are registered before the activity is published, so whoever obtains the instance can
  // already look them up.
  RegisterJavaClasses();
  Ref<QuillonActivity> activity = MakeRef<QuillonActivity>(std::move(settings));
  std::lock_guard lock(Running().mutex);
  Running().activity = activity;
  return activity;
}

void QuillonActivity::Finish() {
  // Declared before the lock so that it is destroyed after it. If this was the last reference, the
  // activity is then torn down with the mutex free, and its destructor may use the slot without
  // deadlock.
  Ref<QuillonActivity> ending;
  std::lock_guard lock(Running().mutex);
  ending = std::exchange(Running().activity, nullptr);
}

Ref<QuillonActivity> QuillonActivity::Current() {
  std::lock_guard lock(Running().mutex);
  return Running().activity;
}

// The package is held by shared pointer so that extractors can share it with the activity. The
// settings are only read here, not moved from, because several initializers need them.
QuillonActivity::QuillonActivity(ActivitySettings settings)
    : Extends(DescribeClass()),
      package_(std::make_shared<const PackageAssets>(settings.packageFolder)),
      tools_{MakeRef<DeviceTool>(settings.dataFolder, PictureFolder(settings)), MakeRef<ScreenAdapter>(),
             MakeRef<NetworkTool>(), MakeRef<AudioTool>()} {}

std::optional<JavaValue::Bytes> QuillonActivity::ReadAssetsBinary(const std::string& path) const {
  return package_->ReadBinary(path);
}

std::optional<std::string> QuillonActivity::ReadAssetsText(const std::string& path) const {
  return package_->ReadText(path);
}

bool QuillonActivity::ExtractFile(const std::string& path, const std::string& destination) const {
  return package_->CopyOut(path, destination);
}

Ref<FileExtractor> QuillonActivity::CreateFileExtractor(const std::string& path,
                                                        const std::string& destination) const {
  // The extractor receives the shared package itself, not the activity, so it does not depend on
  // this object for its files.
  return MakeRef<FileExtractor>(package_, path, destination);
}

void QuillonActivity::OnReceiveMessageFromEngine(const std::string& message) {
  std::function<void(const std::string&)> listener;
  {
    std::lock_guard lock(mutex_);
    // The listener is copied under the lock and called outside it, so it may call back into this
    // activity, even to replace itself, without deadlock. A replacement made meanwhile takes
    // effect from the next message; with no listener the message is dropped.
    listener = listener_;
  }
  if (listener) listener(message);
}

void QuillonActivity::InstallApk(const std::string& path) {
  std::lock_guard lock(mutex_);
  // The request is only recorded, in call order and with duplicates kept, for InstallRequests to
  // return as a copy.
  installs_.push_back(path);
}

void QuillonActivity::EnableTemperatureMonitor(bool enable) {
  std::lock_guard lock(mutex_);
  temperatureMonitor_ = enable;
}

bool QuillonActivity::JumpToPermissionPage() {
  std::lock_guard lock(mutex_);
  // Only openings that could happen are counted; without a page the call returns false and the
  // count stays.
  if (permissionPage_) ++permissionPageOpenings_;
  return permissionPage_;
}

void QuillonActivity::SetMessageListener(std::function<void(const std::string& message)> listener) {
  std::lock_guard lock(mutex_);
  listener_ = std::move(listener);
}

std::vector<std::string> QuillonActivity::InstallRequests() const {
  std::lock_guard lock(mutex_);
  return installs_;
}

void QuillonActivity::SetTemperature(float celsius) {
  {
    std::lock_guard lock(mutex_);
    // The reading is compared before it is overwritten, and stored even with the monitor off. If
    // 40 is set while off and again once on, nothing is sent; a following 41 is.
    const bool changed = temperature_ != celsius;
    temperature_ = celsius;
    if (!changed || !temperatureMonitor_) return;
  }
  // Reached only after the inner block has released mutex_, so posting does not hold up other
  // callers.
  PostToScripts(EventMessage("temperature", {{"celsius", celsius}}));
}

bool QuillonActivity::IsTemperatureMonitorEnabled() const {
  std::lock_guard lock(mutex_);
  return temperatureMonitor_;
}

void QuillonActivity::SetPermissionPageAvailable(bool available) {
  std::lock_guard lock(mutex_);
  permissionPage_ = available;
}

int QuillonActivity::PermissionPageOpenings() const {
  std::lock_guard lock(mutex_);
  return permissionPageOpenings_;
}

}  // namespace quillon::android
