/*
 * Runs one process: a clock that starts nodes when their time comes. RefreshNode fills `envNodes`
 * from the key's configuration, latest start first; `nodes` holds those waiting to start and
 * `afterEnvNodes` those started and not yet found over. Once Start has hooked the clock into the
 * game loop, OnUpdate gathers time and passes it on in steps of at least a second, and
 * UpdateProcess moves due nodes from one list to the other. Callbacks may re-enter the process, so
 * several methods walk copies and hold a reference to it.
 */
#include "environment/process/EnviromentProcess.h"

#include <algorithm>
#include <cmath>

#include "base/Error.h"
#include "base/Text.h"
#include "core/config/GameConfig.h"
#include "core/loop/GameLoop.h"
#include "environment/nodes/EnviromentNodeFactory.h"
#include "environment/process/EnviromentManager.h"
#include "platform/engine/log/Debug.h"

namespace quillon {

namespace {

// Start and Stop both build their delegate here, so the one removed names the same method and
// object as the one added.
UpdateDelegate Clock(EnviromentProcess* process) {
  return UpdateDelegate::Bind<&EnviromentProcess::OnUpdate>(process);
}

// Disabled does not count as over; UpdateProcess tests for it separately, before a node is
// started.
bool IsOver(const Ref<EnviromentBase>& node) {
  const EnumActionState state = node->State();
  return state == EnumActionState::Completed || state == EnumActionState::Canceled;
}

}  // namespace

const TypeInfo& EnviromentProcess::StaticType() {
  static const TypeInfo type =
      ClassBuilder<EnviromentProcess, Object>("Quillon.Enviroment.EnviromentProcess").Build();
  return type;
}

EnviromentProcess::EnviromentProcess() : id(++idCounter) {}

// Must run before RefreshNode, which uses `dataManager` untested. The data manager and the
// expression controller are shared with the other processes, while the cache manager is made for
// this one alone.
void EnviromentProcess::Init() {
  engine::Debug::Log(Format("EnviromentProcess.Init: id: {0}, key: {1}", id, key));
  envNodes.clear(), nodes.clear(), afterEnvNodes.clear();
  const Ref<EnviromentManager> manager = EnviromentManager::Instance();
  dataManager = manager->dataManager;
  globalExpressCtrl = manager->globalExpressCtrl;
  cacheProcessMgr = MakeRef<CacheEnvProcessDataManager>();
  cacheProcessMgr->Init();
}

void EnviromentProcess::RefreshNode() {
  // A key that was never loaded gets an empty configuration here, which gives a process without
  // nodes and a total time of 0.
  const Ref<EnviroementConfigData> config = dataManager->GetOrCreateEnviromentData(key);
  LoadNodeData(config->GetNodesData());
  totalTime = config->totalTime;
  isAutoResetNode = config->isAutoResetNode;
  isAutoResetTime = config->isAutoResetTime;
  isTimeOutStop = config->isTimeOutStop;
  EnviromentManager::Trace(
      "RefreshNode , key : {0},totalTime:{1},isAutoResetNode:{2},isAutoResetTime:{3},isTimeOutStop:{4}", key,
      totalTime, ToText(isAutoResetNode), ToText(isAutoResetTime), ToText(isTimeOutStop));
}

void EnviromentProcess::LoadNodeData(Ref<JsonData> nodesData) {
  envNodes.clear();
  nodes.clear();
  if (nodesData && nodesData->IsArray()) {
    // The script callback of a script node may reload this process while the file is walked.
    std::vector<Ref<JsonData>> objects;
    for (int32_t i = 0; i < static_cast<int32_t>(nodesData->Count()); ++i)
      objects.push_back(nodesData->At(i));
    std::vector<Ref<EnviromentBase>> created;
    created.reserve(objects.size());
    for (const Ref<JsonData>& object : objects) {
      if (Ref<EnviromentBase> node = CreateNode(object)) created.push_back(std::move(node));
    }
    AddAll(std::move(created));
  }
  // A second list of the same nodes: starting a node takes it out of `nodes`, while `envNodes`
  // stays whole for ResetAllNode to refill from.
  nodes = envNodes;
  engine::Debug::Log(key + ": envNodes count : " + std::to_string(envNodes.size()));
}

Ref<EnviromentBase> EnviromentProcess::CreateNode(const Ref<JsonData>& nodeData) {
  // A null record is not skipped; it asks the factory for class "" and is logged with id 0.
  const std::string className = nodeData ? nodeData->StringField("className", "") : std::string();
  const int32_t nodeId = nodeData ? nodeData->IntField("id", 0) : 0;
  engine::Debug::Log(Format("create node className :{0}-{1}", className, nodeId));
  Ref<EnviromentBase> node = EnviromentNodeFactory::Instance()->CreateEnviromentNode(className);
  node->key = key;
  node->Load(nodeData);
  node->AttachCacheDataManager(cacheProcessMgr);
  node->AttachtGlobalExpressCtrl(globalExpressCtrl);
  return node;
}

void EnviromentProcess::Add(const Ref<EnviromentBase>& node) {
  if (!node) return;
  // Finds the first held node that starts earlier, so the list stays in descending order and
  // equals keep their order of arrival. With starts 30, 20, 10, another 20 goes between the old 20
  // and the 10.
  const auto later = std::find_if(envNodes.begin(), envNodes.end(), [&](const Ref<EnviromentBase>& held) {
    return held->startTime < node->startTime;
  });
  envNodes.insert(later, node);
}

void EnviromentProcess::AddAll(std::vector<Ref<EnviromentBase>> added) {
  // Adding one by one scans the list for each node; a stable sort gives the same order (descending start
  // time, file order among equals) in n log n. A start time that is not a number has no place in a sort:
  // such a file, or a list that is not empty, takes the nodes one by one.
  const bool sortable = envNodes.empty() && std::none_of(added.begin(), added.end(), [](const auto& node) {
                          return std::isnan(node->GetStartTime());
                        });
  if (!sortable) {
    for (const Ref<EnviromentBase>& node : added) Add(node);
    return;
  }
  std::stable_sort(added.begin(), added.end(),
                   [](const Ref<EnviromentBase>& a, const Ref<EnviromentBase>& b) {
                     return a->GetStartTime() > b->GetStartTime();
                   });
  envNodes = std::move(added);
}

// Changes `envNodes` alone; `nodes` follows at the next ResetAllNode, which rebuilds it from
// there.
void EnviromentProcess::Remove(const Ref<EnviromentBase>& node) {
  if (const auto found = std::find(envNodes.begin(), envNodes.end(), node); found != envNodes.end()) {
    envNodes.erase(found);
  }
}

// A bad index throws instead of returning false. Like Remove, this leaves `nodes` alone.
bool EnviromentProcess::RemoveAt(int32_t index) {
  if (index < 0 || index >= Count())
    throw IndexError("no environment node at index " + std::to_string(index));
  envNodes.erase(envNodes.begin() + index);
  return true;
}

void EnviromentProcess::AllNodeInit() {
  if (isDestroyed) engine::Debug::LogError("EnviromentProcess.AllNodeInit: process has been destroyed.");
  const std::vector<Ref<EnviromentBase>> walked = envNodes;
  for (const Ref<EnviromentBase>& node : walked) node->Init();
  // TearDown drops the cache manager, so a destroyed process has nothing to attach here.
  if (cacheProcessMgr) {
    const Ref<GlobalEnvExpressController> ctrl = globalExpressCtrl;
    cacheProcessMgr->InitAttachGlobalExpress(
        [&ctrl](const std::string& className) { return ctrl ? ctrl->GetGlobalExpress(className) : nullptr; });
  }
}

void EnviromentProcess::AllNodePreload() {
  const std::vector<Ref<EnviromentBase>> walked = envNodes;
  for (const Ref<EnviromentBase>& node : walked) node->Preload();
}

void EnviromentProcess::Start() {
  // Running nodes can reach a script that removes this process from the manager; the local
  // reference keeps the object alive until the method returns.
  const Ref<EnviromentProcess> keep = RefTo(this);
  GameLoop::GetInstance()->Add(UpdateQueue::Update, Clock(this));
  if (globalExpressCtrl) globalExpressCtrl->SwicthProcessExpress(key);
  // Evaluates at once instead of waiting for the clock to gather a second, so nodes with start
  // time 0 start within this call, after the look has been switched to this key.
  HandleProcessTime();
}

// Takes the clock off the game loop, then cancels the started nodes from a copy. The process time
// and the waiting nodes stay, so a later Start goes on from the same moment.
void EnviromentProcess::Stop() {
  const Ref<EnviromentProcess> keep = RefTo(this);
  GameLoop::SRemove(UpdateQueue::Update, Clock(this));
  const std::vector<Ref<EnviromentBase>> started = afterEnvNodes;
  for (const Ref<EnviromentBase>& node : started) node->Cancel();
}

// Refills `nodes` in the order of `envNodes`, which UpdateProcess relies on. The clock and
// `afterEnvNodes` are not touched; ResetProcess adds those.
void EnviromentProcess::ResetAllNode() {
  nodes.clear();
  for (const Ref<EnviromentBase>& node : envNodes) {
    node->Reset();
    nodes.push_back(node);
  }
  engine::Debug::Log(
      Format("EnviromentProcess.ResetAllNode: id: {0}, key: {1} , nodes count : {2}", id, key, nodes.size()));
}

// Rewinds to 0 without hooking or unhooking the clock; the pause and the acceleration keep their
// values.
void EnviromentProcess::ResetProcess() {
  ResetAllNode();
  afterEnvNodes.clear();
  processTime = 0;
  timer = 0;
  isAlreadyMax = false;
}

void EnviromentProcess::Clear(bool /*meg*/) {
  const Ref<EnviromentProcess> keep = RefTo(this);
  const std::vector<Ref<EnviromentBase>> all = envNodes;
  const std::vector<Ref<EnviromentBase>> started = afterEnvNodes;
  for (const Ref<EnviromentBase>& node : all) {
    node->Cancel();
    node->Dtor();
  }
  // A node started before the list was reloaded is no longer in `envNodes`, so the started ones
  // are walked too. A node in both lists is cancelled twice, the second time after its Dtor, so
  // Cancel must bear being repeated.
  for (const Ref<EnviromentBase>& node : started) node->Cancel();
  envNodes.clear(), nodes.clear(), afterEnvNodes.clear();
  processTime = 0;
  timer = 0;
  isAlreadyMax = false;
}

void EnviromentProcess::Fini() {
  engine::Debug::Log(Format("EnviromentProcess.Fini: id: {0}, key: {1}", id, key));
  TearDown(true);
}

// `wipe` also empties the key's configuration; NewEnvProcess passes false because the next process
// is built from it. Stop comes before Clear, which empties the list Stop cancels from, and the
// cache manager goes after the nodes that were attached to it. A second call finds empty lists and
// a null cache manager.
void EnviromentProcess::TearDown(bool wipe) {
  const Ref<EnviromentProcess> keep = RefTo(this);
  Stop();
  Clear(false);
  if (wipe && dataManager) dataManager->FiniEnviromentData(key);
  if (cacheProcessMgr) cacheProcessMgr->Dtor();
  isDestroyed = true;
  cacheProcessMgr = nullptr;
}

void EnviromentProcess::OnStopGlobalExpress() {
  // A process that does not drive the look leaves `isStop` false, so a later
  // OnContinueGlobalExpress does nothing for it.
  if (!globalExpressCtrl || !globalExpressCtrl->IsCanExpress(key)) return;
  globalExpressCtrl->SwicthProcessExpress(std::nullopt);
  if (!GameConfig::isPCMode() && cacheProcessMgr) cacheProcessMgr->Record();
  isStop = true;
}

// Mirrors OnStopGlobalExpress in reverse: the recorded values are restored first, outside PC mode,
// and then the key takes the look back.
void EnviromentProcess::OnContinueGlobalExpress() {
  if (!isStop) return;
  if (!GameConfig::isPCMode() && cacheProcessMgr) cacheProcessMgr->ReStore();
  if (globalExpressCtrl) globalExpressCtrl->SwicthProcessExpress(key);
  isStop = false;
}

void EnviromentProcess::RecordGlobalExpress() {
  if (cacheProcessMgr) cacheProcessMgr->Record();
}

void EnviromentProcess::RestoreGlobalExpress() {
  if (cacheProcessMgr) cacheProcessMgr->ReStore();
}

// The name is kept even when the load fails, but the nodes are rebuilt only after a successful
// one. The process time runs on unchanged.
void EnviromentProcess::LoadEnviromentData(const std::string& name) {
  fileName = name;
  if (dataManager && dataManager->LoadEnviromentData(key, name)) RefreshNode();
}

// Moves the clock only; nodes react at the next HandleProcessTime, and those already started do
// not go back to waiting. Going below the end re-arms it: with a total of 100, a jump from 100 to
// 40 lets the end steps run again at 100.
void EnviromentProcess::UpdateProcessTime(float gameTime) {
  processTime = gameTime;
  if (processTime < static_cast<float>(totalTime)) isAlreadyMax = false;
}

void EnviromentProcess::OnUpdate(float delta) {
  if (isPause) return;
  // At acceleration 2 and time scale 1, frames of 0.25 add 0.5 each, so every second frame moves
  // the process on by 1. The whole sum is passed on, so an overshoot such as 1.2 is not lost.
  timer += accelerateValue * delta * EnviromentManager::Instance()->globalTimeScale;
  if (timer < 1.0f) return;
  processTime += timer;
  timer = 0;
  HandleProcessTime();
}

void EnviromentProcess::HandleProcessTime() {
  const Ref<EnviromentProcess> keep = RefTo(this);
  const float total = static_cast<float>(totalTime);
  if (processTime < total) {
    UpdateProcess(processTime);
    isAlreadyMax = false;
    return;
  }
  // Holds the clock at the end: with a total of 60, a time of 60.7 becomes 60. Once the end has
  // been handled, further ticks stop at the next line.
  processTime = total;
  if (isAlreadyMax) return;
  engine::Debug::Log(
      Format("EnviromentProcess.HandleProcessTime , processTime is reach totalTime : id: {0}, key: {1} , "
             "processTime : "
             "{2} ,isAlreadyMax : {3}, fileName: {4}",
             id, key, processTime, ToText(isAlreadyMax), fileName));
  UpdateProcess(processTime);
  // Set before the end-of-run steps, which clear it when they put the clock back to 0: a looping process
  // whose next evaluation reaches its end again must run that end again.
  isAlreadyMax = true;
  OnReachMaxTime();
}

// The order matters: Stop cancels the started nodes, so it must come before ResetAllNode, or it
// would cancel nodes just reset. If the nodes are reset but the time is not, they wait until the
// clock is set back, because HandleProcessTime returns early at the end.
void EnviromentProcess::OnReachMaxTime() {
  EnviromentManager::Trace("OnReachMaxTime , processTime is reach totalTime , key : {0}", key);
  if (isTimeOutStop) Stop();
  if (isAutoResetNode) ResetAllNode();
  if (isAutoResetTime) {
    processTime = 0;
    isAlreadyMax = false;
  }
}

void EnviromentProcess::UpdateProcess(float time) {
  // Walks from the back of a list in descending order, so the earliest start goes first; among
  // equal starts the node later in the file does.
  for (size_t index = nodes.size(); index-- > 0;) {
    // A callback may have emptied or refilled the list; the walk goes on below the node it started.
    if (index >= nodes.size()) continue;
    const Ref<EnviromentBase> node = nodes[index];
    if (node->State() == EnumActionState::Disabled) {
      nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(index));
      continue;
    }
    if (time < node->startTime) continue;
    // For a node from 10 to 20, time 5 leaves it waiting, 15 executes it and passes 15 on, and 20
    // or later, as after a jump of the clock, runs it immediately instead.
    if (time >= node->endTime) {
      node->ExecuteImmediately();
      EnviromentManager::Trace("key : {0} , process  time : {1} , executeImmediately : {2}", key, time,
                               node->id);
    } else {
      node->Execute();
      // Receives the process time, not the time since the node's own start.
      node->OnUpdatelerpTime(time);
      EnviromentManager::Trace("key : {0} , process time : {1} , Execute : {2}", key, time, node->id);
    }
    afterEnvNodes.push_back(node);
    // A reset-all node refills the list while it starts, so the entry to drop is the node itself.
    if (const auto found = std::find(nodes.begin(), nodes.end(), node); found != nodes.end())
      nodes.erase(found);
  }
  // Also drops nodes that were already over when their start above returned. Going from the back,
  // an erase shifts only entries that have been looked at.
  for (size_t index = afterEnvNodes.size(); index-- > 0;) {
    if (index < afterEnvNodes.size() && IsOver(afterEnvNodes[index])) {
      afterEnvNodes.erase(afterEnvNodes.begin() + static_cast<std::ptrdiff_t>(index));
    }
  }
}

}  // namespace quillon
