#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/Text.h"
#include "base/TypeInfo.h"
#include "platform/android/JavaClass.h"
#include "platform/android/JavaObject.h"

namespace quillon {

/// The one binding to the Java side of the application: package reads and extraction, app install, the
/// temperature monitor, the permission page, the tool objects and the string channel to the scripts.
/// Start-up opens it once per process, before GameConfigSetup::Init; once open, the file layer reads
/// package files through it. Package reads and extraction may come from any thread attached to the Java
/// side; everything else is main thread.
class AndroidInterface : public Extends<AndroidInterface, Object> {
 public:
  static const TypeInfo& StaticType();

  static constexpr std::string_view ANDROID_ACTIVITY_CLASS = "com.vendrel.game.Quillon";
  /// The bridge everyone uses.
  static inline Ref<AndroidInterface> instance;

  /// Finds the Java class and its game instance; false, with an error line, when either is missing.
  /// Success also routes the file layer's package reads through this bridge.
  bool Init();
  /// A path below the streaming assets made relative to the package's asset folder; others unchanged.
  std::string ToAndroidPath(const std::string& path) const;
  /// The package file's bytes; null when it has none. Errors of the Java side reach the caller.
  std::optional<std::string> ReadAllBinary(const std::string& path) const;
  NullableString ReadAllText(const std::string& path) const;
  bool ExtractFile(const std::string& srcPath, const std::string& dstPath) const;
  /// Hands a message of the scripts to the Java side; nothing without a game instance.
  void SendMessageToLocal(const std::string& message) const;
  void InstallApk(const std::string& path) const;
  void EnableTemperatureMonitor(bool enable) const;
  /// False without a game instance.
  bool JumpToPermissionPage() const;

  const Ref<android::JavaClass>& androidClass() const noexcept { return androidClass_; }
  const Ref<android::JavaObject>& gameInstance() const noexcept { return gameInstance_; }

  /// The streaming-assets folder followed by "/".
  std::string streamingPrefix;

 private:
  android::JavaObject& Game() const;

  Ref<android::JavaClass> androidClass_;
  Ref<android::JavaObject> gameInstance_;
};

}  // namespace quillon
