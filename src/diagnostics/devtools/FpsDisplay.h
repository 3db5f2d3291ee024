#pragma once
/// Measures the frame rate about once a second, keeps minute and hour averages, logs each completed
/// minute and hour, and can draw the rate as a label at the top of the screen.

#include <cstdint>
#include <string>

#include "diagnostics/devtools/FpsRecorder.h"
#include "platform/engine/imgui/GuiStyle.h"
#include "platform/engine/math/Rect.h"
#include "ui/overlays/IMUIBase.h"

namespace quillon {

/// Placed by the scripts or a scene. Measuring runs every frame while enabled, whether or not the label
/// shows; the label draws while `uiVisible` is on and the overlay manager is visible. Main thread only.
class FpsDisplay final : public Extends<FpsDisplay, IMUIBase> {
 public:
  static const TypeInfo& StaticType();

  /// The rate last measured by any instance.
  static inline float FPS = 0;

  /// Label tint.
  engine::Color fontColor = engine::Color::White();
  /// Shown after the rate.
  std::string extraInfo;
  /// Keep the label text current and draw it.
  bool uiVisible = false;

  float currentFps() const { return fps_; }
  int32_t averageFpsMinute() const { return fpsRecorderMinute_->averageFps(); }
  int32_t averageFpsHour() const { return fpsRecorderHour_->averageFps(); }
  const std::string& text() const { return text_; }
  const Ref<FpsRecorder>& fpsRecorderMinute() const { return fpsRecorderMinute_; }
  const Ref<FpsRecorder>& fpsRecorderHour() const { return fpsRecorderHour_; }

  void Awake() override;
  void Start() override;
  void Update() override { UpdateFps(); }
  void OnCustomGUI() override;

  void UpdateFps();
  void OnMinuteFpsRecorderFull();
  void OnHourFpsRecorderFull();

 protected:
  void OnDestroyed() override;

 private:
  /// Milliseconds of the engine's real-time clock, which runs on while the component is disabled.
  static int64_t ReadWatch();

  Ref<engine::GuiStyle> style_;
  engine::Rect rect_;
  std::string text_;
  int32_t frameCounter_ = 0;
  float fps_ = 0;
  int64_t lastTime_ = 0;
  Ref<FpsRecorder> fpsRecorderMinute_ = MakeRef<FpsRecorder>(60);
  Ref<FpsRecorder> fpsRecorderHour_ = MakeRef<FpsRecorder>(60);
};

}  // namespace quillon
