#pragma once
/// The behaviour-tree monitor data the other end of a debug connection reports: for each AI the tree it
/// runs and the tree's active nodes. Written only by the agent's message handler. Main thread only.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "base/TypeInfo.h"

namespace quillon::NetworkDebug {

class ClientAgent;

/// One monitored tree; -1 marks a number not reported yet.
struct AITreeData {
  int32_t nTreeNo = -1;
  int32_t nOwnerAIID = -1;
  /// The tree's file, ending in ".ai".
  std::string szAITreeFileName;
  /// None until a report carries node ids.
  std::optional<std::vector<int32_t>> activeNodeIDs;
};

class AITreeDataManager final : public Extends<AITreeDataManager, Object> {
 public:
  static const TypeInfo& StaticType();

  /// A store for the agent, which becomes the one GetInstance answers.
  static Ref<AITreeDataManager> Create(const Ref<ClientAgent>& client);
  explicit AITreeDataManager(const Ref<ClientAgent>& client);

  /// The store made last; null when none lives.
  static Ref<AITreeDataManager> GetInstance();

  void AddAITreeData(int32_t nAIID, AITreeData treeData);
  void RemoveAITreeData(int32_t nAIID);
  /// The entry of the AI, or null; valid until the store changes.
  AITreeData* GetAITreeData(int32_t nAIID);
  /// Asks the other end to monitor the AI; nothing without a live agent.
  void SetMonitorAIID(int32_t nAIID);

  const std::map<int32_t, AITreeData>& aiTreeDatas() const { return aiTreeDatas_; }

 private:
  std::map<int32_t, AITreeData> aiTreeDatas_;
  WeakRef<ClientAgent> clientAgent_;
};

}  // namespace quillon::NetworkDebug
