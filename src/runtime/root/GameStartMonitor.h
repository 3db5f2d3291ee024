#pragma once
/// The start watchdog: when the scripts do not report a successful start in time, or the script archive
/// cannot be loaded, it offers the player to repair the installation, or to quit when a repair was tried
/// a short while ago.

#include <cstdint>
#include <functional>
#include <string>

#include "base/TypeInfo.h"
#include "platform/engine/object/Behaviour.h"

namespace quillon {

/// What the watchdog's message box shows and does: its title, its message and the action of its OK button.
struct StartupPrompt {
  std::string title;
  std::string content;
  std::function<void()> okAction;
};

/// Main thread.
class GameStartMonitor final : public Extends<GameStartMonitor, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// Seconds since the last timeout within which a second one quits instead of repairing.
  static constexpr int64_t kRepairWindowSeconds = 600;
  /// The player preference holding the time of the last timeout, in seconds since 1970.
  static constexpr std::string_view kLastErrorTimeKey = "lastGameStartErrorTime";

  /// Shows the box of a timeout; the start-up road installs the message box of the launch bundle.
  static inline std::function<void(StartupPrompt)> showPrompt;
  /// The clock of timestamps, seconds since 1970-01-01 UTC; tests replace it.
  static inline std::function<int64_t()> clock;

  /// The most recently created watchdog, or null.
  static Ref<GameStartMonitor> GetInstance();
  /// Whole seconds since 1970-01-01 00:00 UTC.
  static int64_t GetCurTimestamp();

  /// Arms the watchdog: startStateTimeout runs after `fTimeout` seconds.
  void monitorStartState(float fTimeout);
  void stopMonitor();
  /// Offers repair, or quit within kRepairWindowSeconds of the last timeout; stores the time.
  void startStateTimeout();
  /// Deletes the cache and runs the start-up road again.
  void repaire();
  void Quit();

  void Awake() override;
  void OnDestroy() override;
};

/// Start-funnel step codes, reported through DotDataManager::GuideFlow.
enum class GuideFlow : int32_t {
  none = 0,
  game_start = 1,
  gsdk_init_start = 2,
  gsdk_init_success = 3,
  network_not_reachable = 4,
  device_unsupport = 5,
  storage_not_enough = 6,
  gmt_app_upgrade_check = 7,
  gmt_app_upgrade_need = 8,
  gmt_app_upgrade_click = 9,
  download_manifest = 10,
  hotfix_tips_5g = 11,
  hotfix_tips_5g_cannel = 12,
  hotfix_tips_5g_ok = 13,
  hotfix_asset_start = 14,
  hotfix_error_storage = 15,
  hotfix_error_write = 16,
  hotfix_error_web = 17,
  hotfix_error_timeout = 18,
  hotfix_error_filenotfound = 19,
  hotfix_error_zerobyte = 20,
  hotfix_error_no_assetbundle = 21,
  hotfix_error_no_object = 22,
  hotfix_error_hash = 23,
  hotfix_error_other = 24,
  hotfix_asset_done = 25,
  hotfix_reboot = 74,
  load_scripts_start = 75,
  load_scripts_done = 76,
  reload_scripts_start = 77,
  reload_scripts_done = 78,
};

namespace DotDataManager {
/// Reports a funnel step; this client reports nothing. Any thread.
inline void GuideFlow(quillon::GuideFlow guide) { (void)guide; }
}  // namespace DotDataManager

}  // namespace quillon
