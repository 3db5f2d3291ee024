#pragma once
/// Insets a full-screen panel from a display notch on the left and right edges of the landscape screen.

#include <string>

#include "platform/engine/math/Rect.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/RectTransform.h"

namespace quillon {

/// Applied by the scripts, on a resolution change and on a resume, never by starting. Main thread only.
class SafeAreaPanel final : public Extends<SafeAreaPanel, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  Ref<engine::RectTransform> target;
  bool isNotchScreenForce = false;
  /// Screen pixels on each side.
  int32_t notchHeightForce = 0;
  /// Used when the device reports a notch but no height.
  int32_t notchHeightDefault = 100;
  bool showLog = true;
  bool isAllowY = false;
  engine::Rect currentSafeArea;
  engine::Vector2 currentScreenSize;

  void SetNotchScreenByForce(int32_t height);
  void SetDefaultNotchHeight(int32_t height) { notchHeightDefault = height; }
  /// The safe rectangle in screen pixels.
  engine::Rect GetSafeAreaRect() const;
  /// Sets the target's anchors to the safe rectangle; `reson` only names the cause in the log line.
  void ApplySafeArea(const std::string& reson);
  void OnScreenSizeChange() { ApplySafeArea("ScreenSizeChange"); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
};

}  // namespace quillon
