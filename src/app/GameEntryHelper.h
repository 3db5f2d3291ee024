#pragma once
/// The start-up road: the order in which the process comes up, how it comes up again after a reboot
/// inside the same process, and what happens when a step fails.

#include <functional>
#include <string>

#include "base/Ref.h"
#include "platform/engine/object/GameObject.h"
#include "runtime/root/GameStartMonitor.h"

namespace quillon {

/// Static steps run by the start component. Main thread, except Reboot (any thread) and Repair (also a
/// pool thread; it touches only files and the log).
struct GameEntryHelper {
  /// The root object "Quillon", made once a process and kept across scene loads.
  static inline Ref<engine::GameObject> quillonObject;
  static inline bool isInitialized = false;
  static inline bool isPostInitialized = false;
  /// Opens the launch view; the start component sets it.
  static inline std::function<void()> startLaunchView;
  /// Shows the updater view, which runs the content update and then calls CreateLuaClient; the content
  /// update installs it. Without it an enabled update is skipped with a warning.
  static inline std::function<void()> showUpdaterView;
  /// The host of the exception report endpoint (HTTP, port 8093, "/feedback"); empty sends no report.
  static inline std::string reportHost;

  /// Pre-initialisation: the first launch of the process or a relaunch, then the version check. False
  /// when start-up must stop.
  static bool Init();
  /// Whether PostInit has not run since the last Init and the development settings do not block the launch.
  static bool CanPostInit();
  /// Files, configuration, bundles and the UI canvas; queues StartLaunch. False on failure, also when it
  /// already ran.
  static bool PostInit();
  /// Opens the launch view once a process when allowed, otherwise goes on to CheckHotUpdate.
  static void StartLaunch();
  /// The updater view when the update is on, otherwise the script host.
  static void CheckHotUpdate();
  static void CreateLuaClient();
  /// Queues the reboot for the main thread. Any thread.
  static void Reboot();
  /// Deletes the cached content folder, its "version.json" first, so the next start rebuilds the cache
  /// even when the deletion is cut short. Any thread.
  static bool Repair();
  static void RepairAndReboot();
  /// Deletes the cached index files and script archives.
  static void RemoveOutofdateCachedFile();
  /// Shuts the native service library down.
  static void OnApplicationQuit();
  static void InitForEditor();

 private:
  static bool InitAtFirstLaunch();
  static bool InitAtReLaunch();
  static void CheckAppVersion();
  static void OnNewAppFirstLaunch();
  static void TryMergePatchFiles();
  static void LoadPackageVersion();
  static void PrintSystemInfo();
  static void InitBugReport();
  static bool InitSDKManager();
  /// The start watchdog's box: the UI's message box with an OK button.
  static void ShowPrompt(StartupPrompt prompt);
  static void CreateRootObject();
  /// Installs the updater's routes, initialises it once a process and runs the app package check.
  static void InitHotUpdater();
  static bool InitBundleManager();
  static bool InitCanvas();
  static bool RunPostInit();
  static void OnReboot();
};

}  // namespace quillon
