/*
 * Samples the device on a repeating timer and caches the formatted text, which each GUI pass draws
 * while the overlay is visible. Awake must run before StartShow, because the first reading is
 * taken at once through the device tool.
 */
#include "ui/overlays/DeviceDisplay.h"

#include <algorithm>
#include <cmath>

#include "base/Text.h"
#include "platform/engine/imgui/Gui.h"

namespace quillon {

namespace {

Ref<engine::GuiStyle> LabelStyle(int32_t fontSize, engine::Color color) {
  auto style = MakeRef<engine::GuiStyle>();
  style->fontSize = fontSize;
  style->normal.textColor = color;
  return style;
}

}  // namespace

const TypeInfo& DeviceDisplay::StaticType() {
  static const TypeInfo type = ClassBuilder<DeviceDisplay, IMUIBase>("Quillon.DeviceDisplay")
                                   .Field("fontSize", &DeviceDisplay::fontSize)
                                   .Method("SetText", &DeviceDisplay::SetText)
                                   .Build();
  return type;
}

void DeviceDisplay::Awake() {
  deviceTool = DeviceTool::GetInstance();
  normalStyle_ = LabelStyle(fontSize, engine::Color(1, 1, 1, 1));
  warnStyle_ = LabelStyle(fontSize, engine::Color(1, 0, 0, 1));
  showStyle_ = normalStyle_;
}

void DeviceDisplay::StartShow(float interval) {
  uiVisible = true;
  // Cancelling first makes a repeated start replace the running timer instead of adding a second
  // one.
  CancelInvoke();
  SetText();
  float rate = std::max(1.0f, interval);
  InvokeRepeating("SetText", rate, rate);
}

void DeviceDisplay::StopShow() {
  // The peaks are left alone, so they carry over to the next start.
  uiVisible = false;
  CancelInvoke();
}

void DeviceDisplay::SetText() {
  // Halves go to the even neighbour: 2.5 shows as 2, 3.5 as 4.
  float mem = std::nearbyint(deviceTool->GetCurUsedMemory());
  float cpu = std::nearbyint(deviceTool->GetCurUsedCPU());
  maxMem = std::max(maxMem, mem);
  maxCpu = std::max(maxCpu, cpu);
  uiText = Format("mem: {0}|{1} cpu: {2}%|{3}%", mem, maxMem, cpu, maxCpu);
  // The rounded peak is compared, not the current reading: 500.4 rounds to 500 and stays white,
  // while 501 turns the label red.
  showStyle_ = maxMem > 500 ? warnStyle_ : normalStyle_;
}

void DeviceDisplay::OnCustomGUI() {
  if (uiVisible) engine::Gui::Label(rect, uiText, showStyle_.Get());
}

}  // namespace quillon
