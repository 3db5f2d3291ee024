#pragma once
/// A one-line overlay of the memory and processor use, with their peaks.

#include <string>

#include "platform/engine/imgui/GuiStyle.h"
#include "platform/engine/math/Rect.h"
#include "runtime/device/DeviceTool.h"
#include "ui/overlays/IMUIBase.h"

namespace quillon {

/// Reads the device every `interval` seconds (at least 1) once shown; the label turns red for good once
/// the memory peak passes 500 MB. A failed reading (-1) is shown as it is and raises no peak. Main
/// thread only.
class DeviceDisplay final : public Extends<DeviceDisplay, IMUIBase> {
 public:
  static const TypeInfo& StaticType();

  /// The source of the readings, the device tool when the component is created.
  Ref<DeviceTool> deviceTool;
  /// Font size of both label styles, read when the component is created.
  int32_t fontSize = 16;
  float maxMem = 0;
  float maxCpu = 0;
  bool uiVisible = false;
  std::string uiText;
  /// GUI pixels from the top left.
  engine::Rect rect{100, 10, 20, 20};

  void StartShow(float interval);
  void StopShow();
  /// Takes one reading.
  void SetText();
  /// The style in use: white, or red after the memory peak passed 500 MB.
  const Ref<engine::GuiStyle>& showStyle() const { return showStyle_; }

  void Awake() override;
  void OnCustomGUI() override;

 private:
  Ref<engine::GuiStyle> normalStyle_;
  Ref<engine::GuiStyle> warnStyle_;
  Ref<engine::GuiStyle> showStyle_;
};

}  // namespace quillon
