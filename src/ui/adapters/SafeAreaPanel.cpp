/*
 * Turns the notch settings and the device's report into an inset, and the inset into anchors of
 * the panel's rectangle. Awake finds the rectangle, Start only subscribes to resolution changes,
 * and that event, a resume or a direct call leads to ApplySafeArea. Settings changed in between
 * are stored and take effect at the next such call.
 */
#include "ui/adapters/SafeAreaPanel.h"

#include "base/Text.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/log/Debug.h"
#include "runtime/device/DeviceTool.h"
#include "runtime/root/GameRuntime.h"

namespace quillon {

using engine::Vector2;

namespace {
// Start and OnDestroy both build their delegate here, so the object and method given to Remove
// match those given to Add.
Delegate<void()> Listener(SafeAreaPanel* panel) {
  return Delegate<void()>::Bind(panel, &SafeAreaPanel::OnScreenSizeChange);
}
}  // namespace

const TypeInfo& SafeAreaPanel::StaticType() {
  static const TypeInfo type = ClassBuilder<SafeAreaPanel, engine::Behaviour>("Quillon.SafeAreaPanel")
                                   .Field("isNotchScreenForce", &SafeAreaPanel::isNotchScreenForce)
                                   .Field("notchHeightForce", &SafeAreaPanel::notchHeightForce)
                                   .Field("notchHeightDefault", &SafeAreaPanel::notchHeightDefault)
                                   .Field("showLog", &SafeAreaPanel::showLog)
                                   .Field("isAllowY", &SafeAreaPanel::isAllowY)
                                   .Build();
  return type;
}

void SafeAreaPanel::Awake() { target = engine::RectTransform::Of(GetGameObject()); }

void SafeAreaPanel::Start() {
  if (Ref<GameRuntime> runtime = GameRuntime::instance()) runtime->resolutionChangeEvent.Add(Listener(this));
}

void SafeAreaPanel::OnDestroy() {
  // The runtime may be gone by the time the panel is destroyed, in which case there is no event
  // left to leave.
  if (Ref<GameRuntime> runtime = GameRuntime::instance())
    runtime->resolutionChangeEvent.Remove(Listener(this));
}

void SafeAreaPanel::OnApplicationPause(bool paused) {
  if (!paused) ApplySafeArea("ApplicationPause");
}

// Stores the values without moving the panel; call ApplySafeArea afterwards. A device set to hide
// its notch still overrides the forced height.
void SafeAreaPanel::SetNotchScreenByForce(int32_t height) {
  notchHeightForce = height;
  isNotchScreenForce = true;
}

engine::Rect SafeAreaPanel::GetSafeAreaRect() const {
  const auto& facts = engine::Device::Facts();
  float width = static_cast<float>(facts.screenWidth), height = static_cast<float>(facts.screenHeight);
  float inset = 0;
  Ref<DeviceTool> device = DeviceTool::GetInstance();
  // The order sets the priority: a hidden notch gives no inset, then comes the forced height, then
  // the device's own height, with the default standing in when that is zero or negative.
  if (!device->IsHideNotch()) {
    if (isNotchScreenForce) {
      inset = static_cast<float>(notchHeightForce);
    } else if (device->IsNotchScreen()) {
      int32_t notch = device->GetNotchHeight();
      inset = static_cast<float>(notch > 0 ? notch : notchHeightDefault);
    }
  }
  // The vertical range is the full height whether or not isAllowY is set.
  return engine::Rect::MinMaxRect(inset, 0, width - inset, height);
}

void SafeAreaPanel::ApplySafeArea(const std::string& reson) {
  engine::Rect safe = GetSafeAreaRect();
  const auto& facts = engine::Device::Facts();
  Vector2 screen(static_cast<float>(facts.screenWidth), static_cast<float>(facts.screenHeight));
  currentSafeArea = safe;
  currentScreenSize = screen;
  // Anchors are fractions of the parent. On a 2400 by 1080 screen with a notch of 120, the safe
  // range 120 to 2280 becomes 0.05 to 0.95 across and 0 to 1 upwards.
  Vector2 anchorMin(safe.XMin() / screen.x, safe.YMin() / screen.y);
  Vector2 anchorMax(safe.XMax() / screen.x, safe.YMax() / screen.y);
  if (target) {
    target->SetAnchorMin(anchorMin);
    target->SetAnchorMax(anchorMax);
  }
  if (showLog) {
    engine::Debug::Log(
        Format("ApplySafeArea: {4}, safeArea: {0}, screen: {1}, anchorMin: {2}, anchorMax: {3}",
               safe.ToString(), screen.ToString(), anchorMin.ToString(), anchorMax.ToString(), reson));
  }
}

}  // namespace quillon
