#include "app/GameEntry.h"

#include "app/GameEntryHelper.h"
#include "app/Launch.h"
#include "app/LuaClientExtend.h"
#include "platform/engine/frame/Application.h"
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

void GameEntry::Awake() {
  LuaClientExtend::onCustomBind = &LuaCustomBind::Bind;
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
    startFailed_ = true;
    engine::Application::Quit();
    return;
  }
  if (GameEntryHelper::CanPostInit()) initSuccess = GameEntryHelper::PostInit();
}

}  // namespace quillon
