#pragma once
/// The remote debug agent: attached to one network client, it takes the messages of the debug protocol
/// out of the client's receive path, runs their handlers and answers through the same client. Everything
/// else goes on to the scripts as before. Main thread only.

#include <cstdint>
#include <span>
#include <string>

#include "base/Ref.h"
#include "base/TypeInfo.h"
#include "diagnostics/debugagent/AITreeDataManager.h"
#include "diagnostics/debugagent/DebugTaskManager.h"
#include "diagnostics/debugagent/FileManager.h"
#include "net/client/NetworkClient.h"

namespace google::protobuf {
class MessageLite;
}

namespace quillon::NetworkDebug {

class ClientAgent final : public Extends<ClientAgent, Object> {
 public:
  static const TypeInfo& StaticType();

  /// A new agent, installed as the client's receive hook in place of any hook set before. Steps do not
  /// run until EnableUpdate(true) or a call of Update. A null client throws NullReferenceError.
  static Ref<ClientAgent> Create(Ref<NetworkClient> network);
  ~ClientAgent() override;

  /// Registers or unregisters the per-frame step in the update queue Update.
  void EnableUpdate(bool enabled);
  /// Runs one step of the routine queue.
  void Update();
  /// Sends the message `fields` under its number; serial 0 takes a fresh one from the client. Nothing
  /// once destroyed.
  void SendProtocol(int16_t cmd, const google::protobuf::MessageLite& fields, int32_t counter = 0);
  /// Sends an encoded payload of message `cmd` with a fresh serial, for the scripts; a number without a
  /// message or a payload that is not that message throws FormatError.
  void SendEncoded(int32_t cmd, std::span<const uint8_t> payload);
  /// The receive hook: true when the message belonged to the debug protocol and was handled.
  bool HandleProtocol(AbstractMessage& message);
  /// Detaches from the client, stops the step and closes every open file. A second call does nothing.
  void Destroy();

  const Ref<NetworkClient>& network() const { return network_; }
  const Ref<FileManager>& fileManager() const { return fileManager_; }
  const Ref<DebugTaskManager>& taskManager() const { return taskManager_; }
  const Ref<AITreeDataManager>& aiDataManager() const { return aiDataManager_; }
  bool updateEnabled() const { return updateEnabled_; }
  bool destroyed() const { return destroyed_; }

 private:
  explicit ClientAgent(Ref<NetworkClient> network);
  void OnUpdate(float deltaTime);

  Ref<NetworkClient> network_;
  Ref<FileManager> fileManager_;
  Ref<DebugTaskManager> taskManager_;
  Ref<AITreeDataManager> aiDataManager_;
  bool updateEnabled_ = false;
  bool destroyed_ = false;
};

}  // namespace quillon::NetworkDebug
