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

void GameEntry::NoteStepError(const std::string& text, const std::string&, engine::LogType type) {
  if (type == engine::LogType::Log || type == engine::LogType::Warning) return;
  stepError_ = text.substr(0, text.find('\n'));
}

bool GameEntry::RunStep(bool (*step)(), std::string_view fallback) {
  // A step gives up right after the error of the part that failed; errors before it, such as a missing
  // text file, did not stop the start.
  stepError_.clear();
  const auto listener = engine::Debug::LogListener::Bind(&GameEntry::NoteStepError);
  engine::Debug::AddMessageListener(listener);
  struct Unlisten {
    const engine::Debug::LogListener& listener;
    ~Unlisten() { engine::Debug::RemoveMessageListener(listener); }
  } unlisten{listener};
  const bool succeeded = step();
  if (!succeeded && failure_.empty()) failure_ = stepError_.empty() ? std::string(fallback) : stepError_;
  return succeeded;
}

void GameEntry::Awake() {
  LuaClientExtend::onCustomBind = &LuaCustomBind::Bind;
  // The host's own extension of the engine's types ends the custom bind step.
  LuaCustomBind::Extension() = &LuaWrapExtends2::Register2;
  GameEntryHelper::startLaunchView = &GameEntry::StartLaunch;
  initSuccess = RunStep(&GameEntryHelper::Init, "Failed pre init application");
  if (!initSuccess) {
    engine::Debug::LogError("Failed pre init application");
    return;
  }
  if (!GameEntryHelper::CanPostInit()) {
    engine::Debug::LogWarning("Can't run 'PostInit' right now.");
    return;
  }
  initSuccess = RunStep(&GameEntryHelper::PostInit, "Failed to post init application!");
}

void GameEntry::Update() {
  if (!initSuccess) {
    engine::Debug::LogError("Failed to post init application!");
    if (failure_.empty()) failure_ = "Failed to post init application!";
    Utility::QuitGame();
    return;
  }
  if (GameEntryHelper::CanPostInit())
    initSuccess = RunStep(&GameEntryHelper::PostInit, "Failed to post init application!");
}

void GameEntry::OnGUI() {
  if (GameEntryHelper::isPostInitialized) return;
  const auto width = static_cast<float>(engine::Device::Facts().screenWidth);
  engine::Gui::Label({10, 0, width, 100}, "The application is starting ...");
}

}  // namespace quillon
