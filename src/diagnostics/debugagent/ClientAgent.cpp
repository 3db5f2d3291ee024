#include "diagnostics/debugagent/ClientAgent.h"

#include "base/Error.h"
#include "core/loop/GameLoop.h"
#include "diagnostics/debugagent/DebugProtocol.h"
#include "platform/engine/log/Debug.h"

namespace quillon::NetworkDebug {

const TypeInfo& ClientAgent::StaticType() {
  static const TypeInfo type = ClassBuilder<ClientAgent, Object>("Quillon.NetworkDebug.ClientAgent").Build();
  return type;
}

ClientAgent::ClientAgent(Ref<NetworkClient> network)
    : network_(std::move(network)),
      fileManager_(MakeRef<FileManager>()),
      taskManager_(MakeRef<DebugTaskManager>()) {}

ClientAgent::~ClientAgent() = default;

Ref<ClientAgent> ClientAgent::Create(Ref<NetworkClient> network) {
  if (!network) throw NullReferenceError("ClientAgent needs a network client");
  Ref<ClientAgent> agent(new ClientAgent(std::move(network)));
  agent->aiDataManager_ = AITreeDataManager::Create(agent);
  if (const Ref<MessageBridge>& bridge = agent->network_->messageBridge())
    bridge->onReceiveMessage = Delegate<bool(AbstractMessage&)>::Bind<&ClientAgent::HandleProtocol>(agent);
  return agent;
}

void ClientAgent::EnableUpdate(bool enabled) {
  if (enabled == updateEnabled_) return;
  engine::Debug::Log(std::string("[NetowkClient] set enable: ") + (enabled ? "True" : "False"));
  const UpdateDelegate step = UpdateDelegate::Bind<&ClientAgent::OnUpdate>(this);
  if (updateEnabled_) GameLoop::SRemove(UpdateQueue::Update, step);
  updateEnabled_ = enabled;
  if (enabled) GameLoop::SAdd(UpdateQueue::Update, step);
}

void ClientAgent::OnUpdate(float) { Update(); }

void ClientAgent::Update() { taskManager_->Update(); }

void ClientAgent::SendProtocol(int16_t cmd, const google::protobuf::MessageLite& fields, int32_t counter) {
  if (destroyed_) return;
  std::vector<uint8_t> payload = EncodeProtocol(fields);
  const auto length = static_cast<int32_t>(payload.size());
  network_->SendMessage(cmd, counter != 0 ? counter : network_->GenMessageID(), std::move(payload), length);
}

void ClientAgent::SendEncoded(int32_t cmd, std::span<const uint8_t> payload) {
  const ProtocolType* type = FindProtocolType(cmd);
  if (!type) throw FormatError("Not a debug message number: " + std::to_string(cmd));
  SendProtocol(static_cast<int16_t>(cmd), *DecodeProtocol(*type, payload));
}

bool ClientAgent::HandleProtocol(AbstractMessage& message) {
  if (destroyed_) return false;
  const int16_t cmd = message.messageType;
  const ProtocolType* type = FindProtocolType(cmd);
  if (!type) {
    engine::Debug::LogError("Failed find protocol for cmd: " + std::to_string(cmd));
    return false;
  }
  if (!type->handler) return false;
  // A malformed payload throws: the client's dispatch reports it and hands the message to the scripts.
  IProtocol protocol{cmd, message.serial, DecodeProtocol(*type, message.protobuf.bytes())};
  // Held for the call: a handler may destroy the agent.
  const Ref<ClientAgent> self = RefTo(this);
  try {
    type->handler(protocol, *this);
  } catch (const std::exception& error) {
    engine::Debug::LogException(error);
  }
  return true;
}

void ClientAgent::Destroy() {
  if (destroyed_) return;
  EnableUpdate(false);
  destroyed_ = true;
  if (const Ref<MessageBridge>& bridge = network_->messageBridge()) bridge->onReceiveMessage = nullptr;
  fileManager_->Destroy();
}

void ExecScriptResponseHandler(const IProtocol& protocol, ClientAgent&) {
  engine::Debug::Log("Result: " + FieldsAs<debug::ExecScriptResponse>(protocol).result());
}

}  // namespace quillon::NetworkDebug
