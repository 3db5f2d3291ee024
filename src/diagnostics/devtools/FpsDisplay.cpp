/*
 * Counts frames against the real-time clock and about once a second turns the count into a rate.
 * That rate goes to the shared FPS value, the label text while it is shown, and the minute
 * recorder. When the minute recorder fills, its callback logs the average and feeds it to the hour
 * recorder, so one hour sample stands for 60 measurements. Awake binds these callbacks and Start
 * sets the clock's baseline.
 */
#include "diagnostics/devtools/FpsDisplay.h"

#include <cmath>

#include "base/Numbers.h"
#include "base/Text.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/frame/Time.h"
#include "platform/engine/imgui/Gui.h"
#include "platform/engine/log/Debug.h"

namespace quillon {

const TypeInfo& FpsDisplay::StaticType() {
  static const TypeInfo type = ClassBuilder<FpsDisplay, IMUIBase>("Quillon.FpsDisplay")
                                   .Field("fontColor", &FpsDisplay::fontColor)
                                   .Field("extraInfo", &FpsDisplay::extraInfo)
                                   .Field("uiVisible", &FpsDisplay::uiVisible)
                                   .Build();
  return type;
}

int64_t FpsDisplay::ReadWatch() {
  return static_cast<int64_t>(std::floor(engine::Time::RealtimeSinceStartupAsDouble() * 1000.0));
}

void FpsDisplay::Awake() {
  fpsRecorderMinute_->onCacheFull =
      FpsRecorder::DelegateCacheFull::Bind<&FpsDisplay::OnMinuteFpsRecorderFull>(this);
  fpsRecorderHour_->onCacheFull =
      FpsRecorder::DelegateCacheFull::Bind<&FpsDisplay::OnHourFpsRecorderFull>(this);
}

void FpsDisplay::OnDestroyed() {
  // The recorders' callbacks hold the component.
  fpsRecorderMinute_->onCacheFull = {};
  fpsRecorderHour_->onCacheFull = {};
  IMUIBase::OnDestroyed();
}

void FpsDisplay::Start() {
  lastTime_ = ReadWatch();
  rect_ = engine::Rect(20, 10, static_cast<float>(engine::Device::Facts().screenWidth), 20);
  style_ = MakeRef<engine::GuiStyle>();
  style_->alignment = engine::TextAnchor::UpperLeft;
  style_->fontSize = SaturatingCast<int32_t>(rect_.height);
  // The blue component past 1 is the look the overlay has always had.
  style_->normal.textColor = engine::Color(1, 1, 1.5f, 1);
}

void FpsDisplay::UpdateFps() {
  ++frameCounter_;
  const int64_t now = ReadWatch();
  const auto elapsed = static_cast<int32_t>(static_cast<uint64_t>(now - lastTime_));
  // Frames go on accumulating until a full second has passed, so the divisor below is never 0: 90
  // frames in 1500 ms give 60.
  if (elapsed < 1000) return;
  fps_ = static_cast<float>(frameCounter_) / (static_cast<float>(elapsed) * 0.001f);
  FPS = fps_;
  lastTime_ = now;
  frameCounter_ = 0;
  // The label rounds halves away from zero, the recorder to the even neighbour.
  if (uiVisible) text_ = Format("fps{0} {1}", static_cast<int64_t>(std::round(fps_)), extraInfo);
  // A rate of 60.5 is labelled 61 and recorded as 60.
  fpsRecorderMinute_->RecordFps(SaturatingCast<int32_t>(std::nearbyint(fps_)));
}

// Runs inside RecordFps after the average was updated, so it already covers the newest sample.
void FpsDisplay::OnMinuteFpsRecorderFull() {
  engine::Debug::Log(Format("Last 1 minute fps: {0}", fpsRecorderMinute_->averageFps()));
  fpsRecorderHour_->RecordFps(fpsRecorderMinute_->averageFps());
}

void FpsDisplay::OnHourFpsRecorderFull() {
  engine::Debug::Log(Format("Last 1 hour fps: {0}", fpsRecorderHour_->averageFps()));
}

void FpsDisplay::OnCustomGUI() {
  if (!uiVisible) return;
  const engine::Color saved = engine::Gui::color();
  // The GUI colour is shared state, so the tint is put back afterwards for whatever draws next.
  engine::Gui::color() = fontColor;
  engine::Gui::Label(rect_, text_, style_.Get());
  engine::Gui::color() = saved;
}

}  // namespace quillon
