#include "diagnostics/debugagent/DebugProtocol.h"

#include <array>

#include "base/Error.h"

namespace quillon::NetworkDebug {
namespace {

template <class T>
constexpr const google::protobuf::Message* Prototype() {
  return &T::default_instance();
}

const std::array<ProtocolType, 21>& Protocols() {
  static const std::array<ProtocolType, 21> protocols{{
      {0, Prototype<debug::DirectoryItemInfo>(), nullptr},
      {1, Prototype<debug::ExecScript>(), nullptr},
      {2, Prototype<debug::ExecScriptResponse>(), &ExecScriptResponseHandler},
      {3, Prototype<debug::FileSendBegin>(), &FileSendBeginHandler},
      {4, Prototype<debug::FileSendResponse>(), &FileSendResponseHandler},
      {5, Prototype<debug::FileSendData>(), &FileSendDataHandler},
      {6, Prototype<debug::FileSendEnd>(), &FileSendEndHandler},
      {7, Prototype<debug::Remove>(), &RemoveHandler},
      {8, Prototype<debug::Copy>(), &CopyHandler},
      {9, Prototype<debug::Move>(), &MoveHandler},
      {10, Prototype<debug::DirectoryCreate>(), &DirectoryCreateHandler},
      {11, Prototype<debug::DirectoryList>(), &DirectoryListHandler},
      {12, Prototype<debug::DirectoryListResponse>(), &DirectoryListResponseHandler},
      {13, Prototype<debug::GetCurrentDirectory>(), &GetCurrentDirectoryHandler},
      {14, Prototype<debug::GetCurrentDirectoryResponse>(), &GetCurrentDirectoryResponseHandler},
      {15, Prototype<debug::SetCurrentDirectory>(), &SetCurrentDirectoryHandler},
      {16, Prototype<debug::Download>(), &DownloadHandler},
      {17, Prototype<debug::SaveAIBTreeData>(), &SaveAIBTreeDataHandler},
      {18, Prototype<debug::SaveAIBTreeDataResponse>(), nullptr},
      {19, Prototype<debug::SetMonitorAIID>(), nullptr},
      {20, Prototype<debug::SetMonitorAIIDResponse>(), nullptr},
  }};
  return protocols;
}

}  // namespace

std::string ProtocolType::QualifiedName() const {
  return "Quillon.NetworkDebug." + prototype->GetDescriptor()->name();
}

const ProtocolType* FindProtocolType(int32_t cmd) {
  const auto& protocols = Protocols();
  return cmd >= 0 && static_cast<size_t>(cmd) < protocols.size() ? &protocols[static_cast<size_t>(cmd)]
                                                                 : nullptr;
}

std::unique_ptr<google::protobuf::Message> DecodeProtocol(const ProtocolType& type,
                                                          std::span<const uint8_t> payload) {
  std::unique_ptr<google::protobuf::Message> fields(type.prototype->New());
  if (payload.empty()) return fields;
  if (payload.size() > static_cast<size_t>(INT32_MAX) ||
      !fields->ParseFromArray(payload.data(), static_cast<int>(payload.size())))
    throw FormatError("Malformed debug message " + type.QualifiedName() + " (" +
                      std::to_string(payload.size()) + " bytes)");
  return fields;
}

std::vector<uint8_t> EncodeProtocol(const google::protobuf::MessageLite& fields) {
  std::vector<uint8_t> bytes(fields.ByteSizeLong());
  if (!bytes.empty() && !fields.SerializeToArray(bytes.data(), static_cast<int>(bytes.size())))
    throw FormatError("The debug message could not be encoded");
  return bytes;
}

}  // namespace quillon::NetworkDebug
