#include "diagnostics/logview/LogErrorView.h"

#include "core/config/GameConfig.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/imgui/Gui.h"
#include "runtime/root/GameRuntime.h"

namespace quillon {

const TypeInfo& LogErrorView::StaticType() {
  static const TypeInfo type = ClassBuilder<LogErrorView, IMUIBase>("Quillon.LogErrorView")
                                   .Field("lineHeight", &LogErrorView::lineHeight)
                                   .Build();
  return type;
}

void LogErrorView::OnCustomGUI() {
  if (!GameConfig::drawErrorLog) return;
  Ref<GameRuntime> runtime = GameRuntime::instance();
  if (!runtime || !runtime->logHandler || runtime->logHandler->errorLogCount() < 1) return;
  engine::Gui::contentColor() = engine::Color(1, 0, 0, 1);
  const engine::DeviceFacts& facts = engine::Device::Facts();
  const auto height = static_cast<float>(lineHeight);
  engine::Rect rect(0, static_cast<float>(facts.screenHeight - 50), static_cast<float>(facts.screenWidth),
                    height);
  logs.clear();
  runtime->logHandler->GetErrorLogs(logs);
  for (const std::string& line : logs) {
    rect.y -= height;
    engine::Gui::Label(rect, line);
  }
}

}  // namespace quillon
