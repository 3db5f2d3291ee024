/*
 * Routes calls by key to the environment processes and holds what those processes share: the
 * configurations, the look expression controller and the script callback. A keyed call looks its
 * process up and holds a reference to it while it works. NewEnvProcess takes a key through
 * teardown, file load, setup and node creation, in that order. Calls meant for all processes walk
 * a snapshot, because a step may reach a script that changes the map.
 */
#include "environment/process/EnviromentManager.h"

#include "core/config/GameConfig.h"
#include "environment/trees/SceneTreeShakeController.h"
#include "platform/engine/log/Debug.h"
#include "runtime/root/GameRuntime.h"
#include "runtime/text/Language.h"
#include "scene/grading/TonemappingColorGrading.h"
#include "scene/settings/SceneSetting.h"
#include "scene/settings/TonemappingSerializer.h"

namespace quillon {

namespace {

// A function-local static is built on first call, whatever the initialisation order of other
// statics. Keeping it apart from Instance lets ClearInstance and IsTracing look at the slot
// without making a manager.
Ref<EnviromentManager>& InstanceSlot() {
  static Ref<EnviromentManager> instance;
  return instance;
}

}  // namespace

const TypeInfo& EnviromentManager::StaticType() {
  static const TypeInfo type =
      ClassBuilder<EnviromentManager, Object>("Quillon.Enviroment.EnviromentManager").Build();
  return type;
}

Ref<EnviromentManager> EnviromentManager::Instance() {
  Ref<EnviromentManager>& slot = InstanceSlot();
  // The slot is filled only after the constructor returns, so code reached from the constructor
  // must not call Instance: it would find the slot empty and start another manager.
  if (!slot) slot = MakeRef<EnviromentManager>();
  return slot;
}

// Drops the slot's reference and nothing more; no process is finished here, so a caller that wants
// them torn down runs Fini first.
void EnviromentManager::ClearInstance() { InstanceSlot() = nullptr; }

bool EnviromentManager::IsTracing() noexcept {
  const Ref<EnviromentManager>& slot = InstanceSlot();
  return slot && slot->isLog;
}

EnviromentManager::EnviromentManager() { Init(); }

// Processes take `dataManager` and `globalExpressCtrl` from the manager in their own Init, so both
// must exist before the first NewEnvProcess. The callback and the log switch are left alone.
void EnviromentManager::Init() {
  envProcess.clear();
  dataManager = MakeRef<EnviromentDataManager>();
  dataManager->InitData();
  globalExpressCtrl = MakeRef<GlobalEnvExpressController>();
}

void EnviromentManager::ExcuteEnviromentFunc(const std::string& func, int32_t nodeId,
                                             const std::string& key) {
  // The local reference keeps the function alive if the script unregisters it during the call. The
  // script receives the key before the node id, the reverse of this method's parameters.
  if (const Ref<lua::LuaFunction> callback = enviromentFunc) callback->Invoke(func, key, nodeId);
}

void EnviromentManager::NewEnvProcess(const std::string& key, const NullableString& fileName) {
  if (const Ref<EnviromentProcess> old = GetEnvProcess(key)) {
    // The old process goes first, without wiping the configuration, so that a file loaded below, or the
    // one already loaded when no file is named, builds the new one.
    old->TearDown(false);
    envProcess.erase(key);
  }
  // The result is not tested: after a failed read the process is built from what the configuration
  // already holds, which for a new key means no nodes. A missing required key throws from here,
  // after the old process is gone.
  if (fileName) dataManager->LoadEnviromentData(key, fileName);
  Ref<EnviromentProcess> process = MakeRef<EnviromentProcess>();
  // The key comes first because RefreshNode finds the configuration by it.
  process->SetKey(key);
  process->Init();
  // Stored before its nodes are created, since creating a node may call a script, which can then
  // already find the process by key.
  envProcess[key] = process;
  process->RefreshNode();
}

void EnviromentManager::LoadEnviromentData(const NullableString& key, const NullableString& fileName) {
  dataManager->LoadEnviromentData(key, fileName);
}

void EnviromentManager::RefreshProcessNode(const std::string& key) {
  WithProcess(key, [&](EnviromentProcess& process) { process.RefreshNode(); });
}
void EnviromentManager::StartProcessAllNodeInit(const std::string& key) {
  WithProcess(key, [&](EnviromentProcess& process) { process.AllNodeInit(); });
}
void EnviromentManager::StartProcessAllNodePreload(const std::string& key) {
  WithProcess(key, [&](EnviromentProcess& process) { process.AllNodePreload(); });
}
void EnviromentManager::StartEnvProcess(const std::string& key) {
  WithProcess(key, [&](EnviromentProcess& process) { process.Start(); });
}
void EnviromentManager::StopEnvProcess(const std::string& key) {
  WithProcess(key, [&](EnviromentProcess& process) { process.Stop(); });
}
void EnviromentManager::ResetEnvProcess(const std::string& key) {
  WithProcess(key, [&](EnviromentProcess& process) { process.ResetProcess(); });
}
void EnviromentManager::ResetProcessAllNode(const std::string& key) {
  WithProcess(key, [&](EnviromentProcess& process) { process.ResetAllNode(); });
}
void EnviromentManager::SetPuaseEnvProcess(const std::string& key, bool isPause) {
  WithProcess(key, [&](EnviromentProcess& process) { process.SetIsPause(isPause); });
}
void EnviromentManager::UpdateEnvProcessTime(const std::string& key, float gameTime) {
  WithProcess(key, [&](EnviromentProcess& process) { process.UpdateProcessTime(gameTime); });
}
// The finished process stays in the map under its key; RemoveEnvProcess is the call that also
// takes it out.
void EnviromentManager::FiniEnvProcess(const std::string& key) {
  WithProcess(key, [&](EnviromentProcess& process) { process.Fini(); });
}
void EnviromentManager::StopProcessExpress(const std::string& key) {
  WithProcess(key, [&](EnviromentProcess& process) { process.OnStopGlobalExpress(); });
}
void EnviromentManager::ContinueProcessExpress(const std::string& key) {
  WithProcess(key, [&](EnviromentProcess& process) { process.OnContinueGlobalExpress(); });
}
void EnviromentManager::RecordProcessGlobalExpress(const std::string& key) {
  WithProcess(key, [&](EnviromentProcess& process) { process.RecordGlobalExpress(); });
}
void EnviromentManager::ReStoreProcessGlobalExpress(const std::string& key) {
  WithProcess(key, [&](EnviromentProcess& process) { process.RestoreGlobalExpress(); });
}

void EnviromentManager::SetEnvProcessAccelerate(const std::string& key, float accelerate) {
  const Ref<EnviromentProcess> process = GetEnvProcess(key);
  // Tested here rather than through WithProcess, so that the trace line appears only for a key
  // that has a process.
  if (!process) return;
  process->SetAccelerateValue(accelerate);
  Trace("set enviroment process accelerate , key : {0}, accelerate : {1}", key, accelerate);
}

Ref<EnviromentProcess> EnviromentManager::GetEnvProcess(const std::string& key) const {
  const auto found = envProcess.find(key);
  return found == envProcess.end() ? nullptr : found->second;
}

void EnviromentManager::RemoveEnvProcess(const std::string& key) {
  const Ref<EnviromentProcess> process = GetEnvProcess(key);
  if (!process) return;
  // Runs while the key still leads to this process, so scripts called by the teardown can find it;
  // the local reference keeps it alive should they erase it.
  process->Fini();
  // The teardown may have called a script that already removed or replaced the key.
  if (GetEnvProcess(key) == process) envProcess.erase(key);
}

void EnviromentManager::Fini() {
  // A process that an earlier teardown removed from the map is still in the snapshot and gets its
  // Fini too.
  for (const Ref<EnviromentProcess>& process : Processes()) process->Fini();
  envProcess.clear();
  // Comes last because the nodes of the processes above were attached to this controller.
  globalExpressCtrl->Dtor();
}

void EnviromentManager::InitGlobalEnvExpress() { globalExpressCtrl->InitGlobalEnvExpress(); }

void EnviromentManager::SwicthProcessGlobalExpress(const NullableString& key) {
  globalExpressCtrl->SwicthProcessExpress(key);
}

bool EnviromentManager::IsCanChangeGlobalExpress(const NullableString& key) const {
  // A null key is compared like any other, so it matches when `currentKey` is null as well.
  return globalExpressCtrl->currentKey == key;
}

Ref<GlobalExpressBase> EnviromentManager::GetGlobalExpress(const std::string& className) const {
  return globalExpressCtrl->GetGlobalExpress(className);
}

void EnviromentManager::PrintLog(const std::string& format, std::span<const Variant> args) {
  if (!isLog) return;
  std::string text;
  try {
    text = FillTextPattern(format, args);
  } catch (const FormatError&) {
    text = format;  // a script's pattern that does not fit its arguments is logged as it stands
  }
  LogTrace(text);
}

// Does not test `isLog`; Trace and PrintLog do so first, which also spares the formatting while
// the log is off.
void EnviromentManager::LogTrace(const std::string& text) const {
  engine::Debug::Log("<color=green>[enviroment] " + text + "</color>");
}

void EnviromentManager::OnStormStart() {
  for (const Ref<EnviromentProcess>& process : Processes()) process->OnStormStart();
}

void EnviromentManager::OnClientOnline() {
  for (const Ref<EnviromentProcess>& process : Processes()) process->OnClientOnline();
}

void EnviromentManager::OnStormEnd() {
  for (const Ref<EnviromentProcess>& process : Processes()) process->OnStormEnd();
  const Ref<GameRuntime> runtime = GameRuntime::instance();
  // The processes have been told by now; without a runtime neither the grading nor the trees are
  // touched.
  if (!runtime) return;
  if (GameConfig::isPCMode() && SceneSetting::HasInstance()) {
    if (const auto serializer = SceneSetting::instance()->GetSerializer<TonemappingSerializer>()) {
      if (const Ref<TonemappingColorGrading> grading = serializer->GetOrCreateTonemapping()) {
        grading->SetEnabled(false);
      }
    }
  }
  if (const auto trees = runtime->sceneTreeShakeCtrl.As<SceneTreeShakeController>()) {
    trees->VoidPendingBatches();
    trees->SetShakeShaderColor(trees->originTreeShakeColor);
    trees->ImmediatelyPlayTreeAnimator("idle");
  }
}

// The copied references keep each process alive while a walk calls out, even if its key is erased
// meanwhile. A process added during the walk is not visited.
std::vector<Ref<EnviromentProcess>> EnviromentManager::Processes() const {
  std::vector<Ref<EnviromentProcess>> list;
  list.reserve(envProcess.size());
  for (const auto& [key, process] : envProcess) list.push_back(process);
  return list;
}

}  // namespace quillon
