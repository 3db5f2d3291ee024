/*
 * Opens the Java game object and passes calls on to it. Init finds the class, fetches its instance
 * and, when both exist, installs a package access that sends the file layer's requests back
 * through this bridge. Package paths go through ToAndroidPath before they cross to Java, while
 * destination paths go as given. Without a game instance the reads and ExtractFile throw through
 * Game, and the other calls do nothing or return false.
 */
#include "runtime/android/AndroidInterface.h"

#include "base/Error.h"
#include "content/package/PackageAccess.h"
#include "platform/android/FileExtractor.h"
#include "platform/android/JavaObject.h"
#include "platform/android/JavaRuntime.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/log/Debug.h"

namespace quillon {

namespace {

using android::JavaObject;
using android::JavaValue;

/// A package copy run by the Java side's extractor object.
class JavaPackageExtractor final : public PackageExtractor {
 public:
  explicit JavaPackageExtractor(Ref<JavaObject> extractor) : extractor_(std::move(extractor)) {}
  bool run() override { return extractor_->Call<bool>("run"); }
  void stop() override { extractor_->Call<void>("stop"); }
  // Reads a field of the Java object on every call; nothing is cached on this side.
  float progress() const override { return extractor_->Get<float>("progress"); }

 private:
  Ref<JavaObject> extractor_;
};

/// The file layer's way into the package, through the bridge.
class BridgePackageAccess final : public PackageAccess {
 public:
  explicit BridgePackageAccess(Ref<AndroidInterface> bridge) : bridge_(std::move(bridge)) {}

  std::optional<std::string> ReadAllBinary(const std::string& packagePath) override {
    return bridge_->ReadAllBinary(packagePath);
  }
  NullableString ReadAllText(const std::string& packagePath) override {
    return bridge_->ReadAllText(packagePath);
  }
  bool ExtractFile(const std::string& packagePath, const std::string& destination) override {
    return bridge_->ExtractFile(packagePath, destination);
  }
  std::unique_ptr<PackageExtractor> CreateFileExtractor(const std::string& packagePath,
                                                        const std::string& destination) override {
    const Ref<JavaObject>& game = bridge_->gameInstance();
    // A missing game instance gives a null extractor here, unlike the reads above, which throw, so
    // the caller has to test the result.
    if (!game) return nullptr;
    Ref<JavaObject> extractor =
        game->Call<Ref<JavaObject>>("createFileExtractor", bridge_->ToAndroidPath(packagePath), destination);
    if (!extractor) return nullptr;
    return std::make_unique<JavaPackageExtractor>(std::move(extractor));
  }
  void InstallApk(const std::string& path) override { bridge_->InstallApk(path); }

 private:
  Ref<AndroidInterface> bridge_;
};

}  // namespace

const TypeInfo& AndroidInterface::StaticType() {
  static const TypeInfo type = ClassBuilder<AndroidInterface, Object>("Quillon.AndroidInterface")
                                   .Field("streamingPrefix", &AndroidInterface::streamingPrefix)
                                   .Build();
  return type;
}

bool AndroidInterface::Init() {
  engine::Debug::Log("AndroidInterface init ...");
  // ToAndroidPath strips this prefix, slash included, so what remains is relative and has no
  // leading slash.
  streamingPrefix = engine::Device::Facts().streamingAssetsPath + "/";
  const std::string className(ANDROID_ACTIVITY_CLASS);
  androidClass_ = android::JavaRuntime::FindClass(className);
  if (!androidClass_) {
    engine::Debug::LogError("Failed find java class: " + className);
    return false;
  }
  gameInstance_ = androidClass_->CallStatic<Ref<JavaObject>>("getInstance");
  if (!gameInstance_) {
    engine::Debug::LogError("Failed to get 'Quillon.getInstance()' from class: " + className);
    return false;
  }
  // Comes last, so a failed Init leaves the file layer's package access as it was. The access
  // holds a counted reference and keeps the bridge alive while it is installed.
  PackageAccess::Install(std::make_shared<BridgePackageAccess>(Ref<AndroidInterface>(this)));
  return true;
}

std::string AndroidInterface::ToAndroidPath(const std::string& path) const {
  // With the prefix "base/assets/", "base/assets/lua/a.bin" becomes "lua/a.bin", while
  // "base/assets" lacks the final slash and passes unchanged. Before Init the prefix is empty and
  // every path passes as it is.
  if (!streamingPrefix.empty() && path.starts_with(streamingPrefix))
    return path.substr(streamingPrefix.size());
  return path;
}

JavaObject& AndroidInterface::Game() const {
  if (!gameInstance_) throw NullReferenceError("the Android bridge is not open");
  return *gameInstance_;
}

std::optional<std::string> AndroidInterface::ReadAllBinary(const std::string& path) const {
  std::optional<JavaValue::Bytes> bytes =
      Game().Call<std::optional<JavaValue::Bytes>>("readAssetsBinary", ToAndroidPath(path));
  // Null from Java stays distinct from an empty array: the first gives no value, the second an
  // empty string.
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

NullableString AndroidInterface::ReadAllText(const std::string& path) const {
  return Game().Call<std::optional<std::string>>("readAssetsText", ToAndroidPath(path));
}

bool AndroidInterface::ExtractFile(const std::string& srcPath, const std::string& dstPath) const {
  return Game().Call<bool>("extractFile", ToAndroidPath(srcPath), dstPath);
}

void AndroidInterface::SendMessageToLocal(const std::string& message) const {
  // Tests the instance itself instead of going through Game, so a message sent before the bridge
  // opens is dropped without an exception.
  if (gameInstance_) gameInstance_->Call<void>("onReceiveMessageFromEngine", message);
}

void AndroidInterface::InstallApk(const std::string& path) const {
  if (gameInstance_) gameInstance_->Call<void>("InstallApk", path);
}

void AndroidInterface::EnableTemperatureMonitor(bool enable) const {
  if (gameInstance_) gameInstance_->Call<void>("enableTemperatureMonitor", enable);
}

bool AndroidInterface::JumpToPermissionPage() const {
  return gameInstance_ ? gameInstance_->Call<bool>("jumpToPermissionPage") : false;
}

}  // namespace quillon
