/*
 * Arms a delayed call that offers the player a way out when start-up takes too long.
 * monitorStartState schedules startStateTimeout and stopMonitor cancels it. The timeout compares
 * the clock with the stored time of the previous one to choose between repaire and Quit, and puts
 * the choice behind the prompt's OK action. repaire empties the cache and loads the "Entry" scene.
 */
#include "runtime/root/GameStartMonitor.h"

#include <chrono>

#include "base/Text.h"
#include "content/files/FileSystem.h"
#include "content/files/FileTool.h"
#include "core/config/GameConfig.h"
#include "platform/engine/device/PlayerPrefs.h"
#include "platform/engine/frame/Application.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/scene/SceneManager.h"
#include "runtime/text/Language.h"

namespace quillon {

namespace {

WeakRef<GameStartMonitor>& InstanceSlot() {
  static WeakRef<GameStartMonitor> slot;
  return slot;
}

// Invoke and CancelInvoke find the method by this name, so it must equal the name registered in
// StaticType.
constexpr std::string_view kTimeoutMethod = "startStateTimeout";
constexpr std::string_view kVersionFile = "version.json";

}  // namespace

const TypeInfo& GameStartMonitor::StaticType() {
  static const TypeInfo type = ClassBuilder<GameStartMonitor, engine::Behaviour>("Quillon.GameStartMonitor")
                                   .Method("startStateTimeout", &GameStartMonitor::startStateTimeout)
                                   .Method("repaire", &GameStartMonitor::repaire)
                                   .Method("Quit", &GameStartMonitor::Quit)
                                   .Build();
  return type;
}

Ref<GameStartMonitor> GameStartMonitor::GetInstance() { return InstanceSlot().Lock(); }

int64_t GameStartMonitor::GetCurTimestamp() {
  if (clock) return clock();
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// A later watchdog replaces an earlier one in the slot; OnDestroy therefore clears the slot only
// for the watchdog it holds.
void GameStartMonitor::Awake() { InstanceSlot() = WeakRef<GameStartMonitor>(RefTo(this)); }

void GameStartMonitor::OnDestroy() {
  if (InstanceSlot().Lock().Get() == this) InstanceSlot() = WeakRef<GameStartMonitor>();
}

void GameStartMonitor::monitorStartState(float fTimeout) {
  engine::Debug::Log("***************monitorStartState*************" + ToText(fTimeout));
  Invoke(kTimeoutMethod, fTimeout);
}

void GameStartMonitor::stopMonitor() { CancelInvoke(kTimeoutMethod); }

void GameStartMonitor::startStateTimeout() {
  engine::Debug::Log("***************repaire*************");
  const int64_t last = engine::PlayerPrefs::GetInt(kLastErrorTimeKey, 0);
  const int64_t now = GetCurTimestamp();
  // The OK action holds this reference, so the watchdog object is still there when the player
  // answers.
  Ref<GameStartMonitor> self = RefTo(this);
  StartupPrompt prompt;
  prompt.title = Language::GetText("host.hint");
  // With a last timeout at 1000000, one at 1000600 offers to quit and one at 1000601 offers
  // repair. With nothing stored, last is 0 and repair is offered.
  if (now - last <= kRepairWindowSeconds) {
    prompt.content = Language::GetText("host.package_break");
    prompt.okAction = [self] { self->Quit(); };
  } else {
    prompt.content = Language::GetText("host.repaire");
    prompt.okAction = [self] { self->repaire(); };
  }
  if (showPrompt) showPrompt(std::move(prompt));
  // Stored whichever offer was made, and before the player has necessarily answered.
  engine::PlayerPrefs::SetInt(kLastErrorTimeKey, static_cast<int32_t>(now));
}

void GameStartMonitor::repaire() {
  const std::string& cache = GameConfig::cachedAssetPath;
  // Stays true when there is no cache directory, so the version file is extracted in that case
  // too.
  bool deleted = true;
  if (FileTool::IsDirectory(cache)) {
    engine::Debug::Log("delete cache path:" + cache);
    if (!FileTool::DeleteDirectorySafe(cache)) {
      engine::Debug::Log("<color=red>delete cache path failed: restart application</color>");
      FileTool::DeleteFileSafe(GameConfig::GetPathInCache(kVersionFile));
      deleted = false;
    }
  }
  // The deletion removed the directory itself, so it is created again before the extraction.
  FileTool::CreateDirectorySafe(cache);
  // After a failed deletion the missing "version.json" is what makes the next start clear the cache, so
  // it must not be extracted again.
  if (deleted) FileSystem::ExtractFile(std::string(kVersionFile));
  engine::SceneManager::LoadSceneAsync("Entry");
}

void GameStartMonitor::Quit() { engine::Application::Quit(); }

}  // namespace quillon
