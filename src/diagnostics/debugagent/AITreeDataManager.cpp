/*
 * Keeps the latest AI tree data received for each AI id and asks the client to monitor an id.
 * Incoming messages reach the store through the handler, which finds or creates the entry for the
 * id and decodes into it. The store is reached through its client or through a weak global
 * reference.
 */
#include "diagnostics/debugagent/AITreeDataManager.h"

#include "diagnostics/debugagent/ClientAgent.h"
#include "diagnostics/debugagent/DebugProtocol.h"

namespace quillon::NetworkDebug {
namespace {

// Weak, so this reference does not keep the store alive: GetInstance gives null once its owners
// have released it.
WeakRef<AITreeDataManager>& Instance() {
  static WeakRef<AITreeDataManager> instance;
  return instance;
}

void Decode(AITreeData& data, const debug::SaveAIBTreeData& message) {
  data.nTreeNo = message.btreeno();
  data.nOwnerAIID = message.aiid();
  // The message carries the name without its extension: "patrol" becomes "patrol.ai".
  data.szAITreeFileName = message.treefilename() + ".ai";
  if (message.activenodeids_size() > 0)
    data.activeNodeIDs.emplace(message.activenodeids().begin(), message.activenodeids().end());
  else
    data.activeNodeIDs.reset();
}

}  // namespace

const TypeInfo& AITreeDataManager::StaticType() {
  static const TypeInfo type =
      ClassBuilder<AITreeDataManager, Object>("Quillon.NetworkDebug.AITreeDataManager").Build();
  return type;
}

AITreeDataManager::AITreeDataManager(const Ref<ClientAgent>& client) : clientAgent_(client) {}

Ref<AITreeDataManager> AITreeDataManager::Create(const Ref<ClientAgent>& client) {
  Ref<AITreeDataManager> store = MakeRef<AITreeDataManager>(client);
  // The newest store replaces the one GetInstance gave before.
  Instance() = store;
  return store;
}

Ref<AITreeDataManager> AITreeDataManager::GetInstance() { return Instance().Lock(); }

void AITreeDataManager::AddAITreeData(int32_t nAIID, AITreeData treeData) {
  aiTreeDatas_.insert_or_assign(nAIID, std::move(treeData));
}

void AITreeDataManager::RemoveAITreeData(int32_t nAIID) { aiTreeDatas_.erase(nAIID); }

AITreeData* AITreeDataManager::GetAITreeData(int32_t nAIID) {
  const auto found = aiTreeDatas_.find(nAIID);
  return found == aiTreeDatas_.end() ? nullptr : &found->second;
}

void AITreeDataManager::SetMonitorAIID(int32_t nAIID) {
  const Ref<ClientAgent> agent = clientAgent_.Lock();
  // The client is held weakly too; once it is gone the request is dropped silently.
  if (!agent) return;
  debug::SetMonitorAIID message;
  message.set_aiid(nAIID);
  agent->SendProtocol(19, message);
}

void SaveAIBTreeDataHandler(const IProtocol& protocol, ClientAgent& client) {
  const auto& message = FieldsAs<debug::SaveAIBTreeData>(protocol);
  AITreeDataManager& store = *client.aiDataManager();
  AITreeData* entry = store.GetAITreeData(message.aiid());
  if (!entry) {
    store.AddAITreeData(message.aiid(), AITreeData{});
    // Looked up again because adding returns no pointer to the stored entry.
    entry = store.GetAITreeData(message.aiid());
  }
  Decode(*entry, message);
}

}  // namespace quillon::NetworkDebug
