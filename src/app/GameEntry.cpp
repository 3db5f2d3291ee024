#include "app/GameEntry.h"
#include "scene/utility/Utility.h"

#include "app/GameEntryHelper.h"
#include "app/Launch.h"
#include "app/LuaClientExtend.h"
#include "app/LuaWrapExtends.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/frame/Application.h"
#include "platform/engine/imgui/Gui.h"
#include "platform/engine/log/Debug.h"
#include "runtime/root/GameRuntime.h"
#include "scripting/binders/BinderGroups.h"

namespace quillon {

const TypeInfo& GameEntry::StaticType() {
  static const TypeInfo type = ClassBuilder<GameEntry, engine::Behaviour>("Quillon.GameEntry").Build();
  return type;
}

void GameEntry::StartLaunch() {
  if (Launch::Create(nullptr)) return;
  // Nothing else would continue the start-up.
  engine::Debug::LogError("Failed create the launch view: the launch bundle has no Launch.prefab");
  GameEntryHelper::CheckHotUpdate();
}

void GameEntry::RecordFailure() {
  if (!failure_.empty()) return;
  std::vector<std::string> errors;
  if (Ref<GameRuntime> runtime = GameRuntime::instance(); runtime && runtime->logHandler)
    runtime->logHandler->GetErrorLogs(errors);
  failure_ = errors.empty() ? "Failed pre init application" : errors.front();
  // A recorded line is "[Error][time]text", then the stack on later lines.
  failure_ = failure_.substr(0, failure_.find('\n'));
  if (size_t end = failure_.find("]["); end != std::string::npos) {
    if (size_t text = failure_.find(']', end + 2); text != std::string::npos) failure_.erase(0, text + 1);
  }
}

void GameEntry::Awake() {
  LuaClientExtend::onCustomBind = &LuaCustomBind::Bind;
  // The host's own extension of the engine's types ends the custom bind step.
  LuaCustomBind::Extension() = &LuaWrapExtends2::Register2;
  GameEntryHelper::startLaunchView = &GameEntry::StartLaunch;
  initSuccess = GameEntryHelper::Init();
  if (!initSuccess) {
    engine::Debug::LogError("Failed pre init application");
    return;
  }
  if (!GameEntryHelper::CanPostInit()) {
    engine::Debug::LogWarning("Can't run 'PostInit' right now.");
    return;
  }
  initSuccess = GameEntryHelper::PostInit();
}

void GameEntry::Update() {
  if (!initSuccess) {
    engine::Debug::LogError("Failed to post init application!");
    RecordFailure();
    Utility::QuitGame();
    return;
  }
  if (GameEntryHelper::CanPostInit()) initSuccess = GameEntryHelper::PostInit();
}

void GameEntry::OnGUI() {
  if (GameEntryHelper::isPostInitialized) return;
  const auto width = static_cast<float>(engine::Device::Facts().screenWidth);
  engine::Gui::Label({10, 0, width, 100}, "The application is starting ...");
}

}  // namespace quillon
