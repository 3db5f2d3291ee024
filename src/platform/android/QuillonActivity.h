#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/android/AudioTool.h"
#include "platform/android/DeviceTool.h"
#include "platform/android/FileExtractor.h"
#include "platform/android/JavaObject.h"
#include "platform/android/NetworkTool.h"
#include "platform/android/PackageAssets.h"
#include "platform/android/ScreenAdapter.h"

namespace quillon::android {

/// Where the Java side finds the game's files.
struct ActivitySettings {
  std::filesystem::path packageFolder;  ///< the package's asset folder: on a desktop, the game package
  std::filesystem::path dataFolder;     ///< the writable folder; its disk is the one measured
  std::filesystem::path pictureFolder;  ///< the gallery; empty: "Pictures" in the writable folder
};

/// The game instance of the Java side, class "com.vendrel.game.Quillon", which its static getInstance()
/// returns while the application runs. It reads and copies out package files (from any attached
/// thread), installs a downloaded application package, switches the temperature monitor, opens the
/// permission page, carries the tool objects in the fields "deviceTool", "screenAdapter", "networkTool"
/// and "audioTool", and is one end of the string channel with the scripts. On a desktop every call
/// succeeds as it would on a device, over the game package's folder; what a device would decide (the
/// player's answers, temperatures, the network) tests and the desktop player set. Thread-safe.
class QuillonActivity : public Extends<QuillonActivity, JavaObject> {
 public:
  static constexpr std::string_view kClassName = "com.vendrel.game.Quillon";

  static const TypeInfo& StaticType();
  static Ref<JavaClass> DescribeClass();

  /// Starts the Java side: its classes become known and getInstance() answers the new instance, which
  /// replaces any earlier one.
  static Ref<QuillonActivity> Launch(ActivitySettings settings);
  /// Ends it: getInstance() answers null again. The classes stay known.
  static void Finish();
  /// The running instance, or null.
  static Ref<QuillonActivity> Current();

  explicit QuillonActivity(ActivitySettings settings);

  // The calls of the Java class.
  static Ref<QuillonActivity> GetInstance() { return Current(); }
  std::optional<JavaValue::Bytes> ReadAssetsBinary(const std::string& path) const;
  std::optional<std::string> ReadAssetsText(const std::string& path) const;
  bool ExtractFile(const std::string& path, const std::string& destination) const;
  Ref<FileExtractor> CreateFileExtractor(const std::string& path, const std::string& destination) const;
  void OnReceiveMessageFromEngine(const std::string& message);
  void InstallApk(const std::string& path);
  void EnableTemperatureMonitor(bool enable);
  bool JumpToPermissionPage();

  /// The tool objects behind the Java fields.
  struct ToolObjects {
    Ref<DeviceTool> deviceTool;
    Ref<ScreenAdapter> screenAdapter;
    Ref<NetworkTool> networkTool;
    Ref<AudioTool> audioTool;
  };
  const ToolObjects& Tools() const noexcept { return tools_; }
  const PackageAssets& Package() const noexcept { return *package_; }

  // What the device would decide, set by tests and the desktop player.
  /// Receives each message of the scripts, on the thread that sent it; without one they are dropped.
  void SetMessageListener(std::function<void(const std::string& message)> listener);
  /// The application packages asked to be installed, in order.
  std::vector<std::string> InstallRequests() const;
  /// The device's temperature; while the monitor is on, each change reaches the scripts as
  /// {"type":"temperature","celsius":C}.
  void SetTemperature(float celsius);
  bool IsTemperatureMonitorEnabled() const;
  /// Whether the permission page can be opened (true unless set), and how often it was.
  void SetPermissionPageAvailable(bool available);
  int PermissionPageOpenings() const;

 private:
  Ref<DeviceTool> DeviceToolField() const { return tools_.deviceTool; }
  Ref<ScreenAdapter> ScreenAdapterField() const { return tools_.screenAdapter; }
  Ref<NetworkTool> NetworkToolField() const { return tools_.networkTool; }
  Ref<AudioTool> AudioToolField() const { return tools_.audioTool; }

  std::shared_ptr<const PackageAssets> package_;
  ToolObjects tools_;

  mutable std::mutex mutex_;
  std::function<void(const std::string&)> listener_;
  std::vector<std::string> installs_;
  std::optional<float> temperature_;
  bool temperatureMonitor_ = false;
  bool permissionPage_ = true;
  int permissionPageOpenings_ = 0;
};

}  // namespace quillon::android
