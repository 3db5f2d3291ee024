#pragma once
/// The window shown while the content is compared with the server and updated: a status line, the content
/// version and a progress bar. It starts the foreground run once the app package check has finished.

#include <optional>

#include "core/events/ListenerList.h"
#include "platform/engine/text/Text.h"
#include "platform/engine/ui/controls/Button.h"
#include "platform/engine/ui/controls/Slider.h"
#include "ui/forms/Form.h"
#include "update/UpdateEvents.h"

namespace quillon {

/// One window a boot, made from the launch bundle's "Updater.prefab" and kept by the root runtime
/// component. Main thread.
class UpdaterView final : public Extends<UpdaterView, Form> {
 public:
  static const TypeInfo& StaticType();

  static constexpr double MB = 1048576.0;
  static constexpr const char* templateName = "Updater.prefab";

  /// The live window of the root runtime component, or a new, hidden one under `parent` (by default the
  /// canvas layer "top3/layer").
  static Ref<UpdaterView> Create(Ref<engine::Transform> parent);

  void Show();
  void Hide();
  /// Starts a foreground run when the package check has finished.
  void StartCheck();
  void SetStatus(const NullableString& text);
  void SetVersion(const std::string& text);
  /// Below 0 hides the bar; otherwise shows it and moves it to the value over 0.2 s.
  void SetProgress(float progress);
  /// Hides the window and starts the script host.
  void OnFinished();

  Ref<engine::Text> progressHintText;
  Ref<engine::Text> labVersionText;
  Ref<engine::Slider> progressBar;
  Ref<engine::Button> repairBtn;
  Ref<engine::Button> forceEnterBtn;
  bool isStarted = false;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnStatus(const Ref<EventHotUpdateStatus>& status);
  void OnUpdateFinish();
  void OnUpgradeProgress(const Ref<EventUpgradeProgress>& progress);
  void OnReboot();

  std::optional<ListenerList> listenerList_;
};

/// The app package check that precedes the content update; in this client it finishes at once and never
/// asks for a new package.
class PackageUpdater final : public Extends<PackageUpdater, Object> {
 public:
  static const TypeInfo& StaticType();
  static Ref<PackageUpdater> instance();

  void StartCheck();
  void RunUpgrade() {}
  void CancelUpgrade() {}

  bool checkFinished = false;
  bool needUpgrade = false;
  bool autoUpgrade = false;
};

}  // namespace quillon
