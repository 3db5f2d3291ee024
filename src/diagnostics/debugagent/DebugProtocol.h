#pragma once
/// The table of the debug protocol's messages: for each number its message and, when the system acts on
/// it, its handler; plus the codec between a message and a frame's payload. Private to the agent.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "DebugMessages.pb.h"
#include "base/Error.h"

namespace quillon::NetworkDebug {

class ClientAgent;

/// A received message: its number, the serial of its frame and its decoded fields.
struct IProtocol {
  int16_t cmd = 0;
  int32_t counter = 0;
  std::unique_ptr<google::protobuf::Message> fields;
};

using Handler = void (*)(const IProtocol& protocol, ClientAgent& client);

/// One message of the protocol.
struct ProtocolType {
  int16_t cmd;
  const google::protobuf::Message* prototype;
  /// Null for a message that goes on to the scripts.
  Handler handler;

  /// "Quillon.NetworkDebug." followed by the message's name.
  std::string QualifiedName() const;
};

/// The message of number `cmd`, or null.
const ProtocolType* FindProtocolType(int32_t cmd);
/// Decodes a payload as the message; an empty payload is the message with every field at its default.
/// Malformed bytes throw FormatError.
std::unique_ptr<google::protobuf::Message> DecodeProtocol(const ProtocolType& type,
                                                          std::span<const uint8_t> payload);
std::vector<uint8_t> EncodeProtocol(const google::protobuf::MessageLite& fields);

/// The fields as the handler's own message class; any other class throws InvalidCastError.
template <class T>
const T& FieldsAs(const IProtocol& protocol) {
  const T* fields = dynamic_cast<const T*>(protocol.fields.get());
  if (!fields)
    throw InvalidCastError("Debug message " + std::to_string(protocol.cmd) + " is not a " +
                           T::descriptor()->name());
  return *fields;
}

// The handlers, by message.
void ExecScriptResponseHandler(const IProtocol& protocol, ClientAgent& client);
void FileSendBeginHandler(const IProtocol& protocol, ClientAgent& client);
void FileSendResponseHandler(const IProtocol& protocol, ClientAgent& client);
void FileSendDataHandler(const IProtocol& protocol, ClientAgent& client);
void FileSendEndHandler(const IProtocol& protocol, ClientAgent& client);
void RemoveHandler(const IProtocol& protocol, ClientAgent& client);
void CopyHandler(const IProtocol& protocol, ClientAgent& client);
void MoveHandler(const IProtocol& protocol, ClientAgent& client);
void DirectoryCreateHandler(const IProtocol& protocol, ClientAgent& client);
void DirectoryListHandler(const IProtocol& protocol, ClientAgent& client);
void DirectoryListResponseHandler(const IProtocol& protocol, ClientAgent& client);
void GetCurrentDirectoryHandler(const IProtocol& protocol, ClientAgent& client);
void GetCurrentDirectoryResponseHandler(const IProtocol& protocol, ClientAgent& client);
void SetCurrentDirectoryHandler(const IProtocol& protocol, ClientAgent& client);
void DownloadHandler(const IProtocol& protocol, ClientAgent& client);
void SaveAIBTreeDataHandler(const IProtocol& protocol, ClientAgent& client);

}  // namespace quillon::NetworkDebug
