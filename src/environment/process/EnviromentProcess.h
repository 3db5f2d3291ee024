#pragma once
/// One timed environment process: a clock in seconds that starts each node of its file when its time
/// comes, and the look caches it records and restores when it gives up and takes back the look.

#include <cstdint>
#include <string>
#include <vector>

#include "environment/caches/CacheEnvProcessDataManager.h"
#include "environment/express/GlobalEnvExpressController.h"
#include "environment/nodes/EnviromentBase.h"
#include "environment/process/EnviromentDataManager.h"

namespace quillon {

/// The clock advances in the game loop's Update queue and evaluates the nodes only once a whole second of
/// scaled time has gathered; the nodes blend on their own frame updates. A node's callback may remove
/// or rebuild its own process: the walks hold what they walk. Main thread.
class EnviromentProcess final : public Extends<EnviromentProcess, Object> {
 public:
  static const TypeInfo& StaticType();
  EnviromentProcess();

  void Init();
  /// Rebuilds the nodes from the key's configuration; nodes still blending keep blending.
  void RefreshNode();
  void LoadNodeData(Ref<JsonData> nodesData);
  Ref<EnviromentBase> CreateNode(const Ref<JsonData>& nodeData);
  /// Inserts by descending start time; equal start times keep file order.
  void Add(const Ref<EnviromentBase>& node);
  /// Adds a file's nodes as `Add` one by one would, in n log n.
  void AddAll(std::vector<Ref<EnviromentBase>> added);
  /// Does nothing, as in the file tools that write these lists.
  void Insert(const Ref<EnviromentBase>& node, int32_t index) { (void)node, (void)index; }
  void Remove(const Ref<EnviromentBase>& node);
  /// Throws IndexError out of range.
  bool RemoveAt(int32_t index);
  int32_t Count() const noexcept { return static_cast<int32_t>(envNodes.size()); }

  void AllNodeInit();
  void AllNodePreload();
  /// Registers the clock (once more each call), takes the look and evaluates at once.
  void Start();
  /// Removes one clock registration and cancels the started nodes.
  void Stop();
  void ResetAllNode();
  void ResetProcess();
  void Clear(bool meg);
  void Fini();
  void OnStopGlobalExpress();
  void OnContinueGlobalExpress();
  void RecordGlobalExpress();
  void RestoreGlobalExpress();
  void LoadEnviromentData(const std::string& fileName);
  /// Sets the clock; a clock set back before the end may reach the end again.
  void UpdateProcessTime(float gameTime);
  void OnStormStart() {}
  void OnStormEnd() {}
  void OnClientOnline() {}

  /// One frame of the clock, seconds of frame time.
  void OnUpdate(float delta);
  void HandleProcessTime();
  void UpdateProcess(float time);

  bool IsPause() const noexcept { return isPause; }
  void SetIsPause(bool value) noexcept { isPause = value; }
  const std::string& Key() const noexcept { return key; }
  void SetKey(std::string value) { key = std::move(value); }
  float AccelerateValue() const noexcept { return accelerateValue; }
  void SetAccelerateValue(float value) noexcept { accelerateValue = value; }

  std::vector<Ref<EnviromentBase>> envNodes;
  std::vector<Ref<EnviromentBase>> nodes;
  std::vector<Ref<EnviromentBase>> afterEnvNodes;
  Ref<EnviromentDataManager> dataManager;
  Ref<CacheEnvProcessDataManager> cacheProcessMgr;
  Ref<GlobalEnvExpressController> globalExpressCtrl;
  int32_t totalTime = 0;
  float processTime = 0;
  float timer = 0;
  float accelerateValue = 1;
  bool isAutoResetTime = false, isAutoResetNode = false, isTimeOutStop = false;
  std::string key;
  std::string fileName;
  bool isPause = false, isStop = false, isDestroyed = false, isAlreadyMax = false;
  int32_t id = 0;

  /// Ids of processes as they are made, from 1.
  static inline int32_t idCounter = 0;

 private:
  friend class EnviromentManager;
  void OnReachMaxTime();
  /// Stops, cancels and drops the nodes and the caches; the configuration stays unless `wipe`.
  void TearDown(bool wipe);
};

}  // namespace quillon
