#include "net/client/TcpSocketClient.h"

namespace quillon {

const TypeInfo& TcpSocketClient::StaticType() {
  static const TypeInfo type = ClassBuilder<TcpSocketClient, SocketClient>("Quillon.TcpSocketClient").Build();
  return type;
}

TcpSocketClient::TcpSocketClient() : Extends(StaticType()), transport_(channel_) {}

TcpSocketClient::TcpSocketClient(Ref<Socket> accepted) : TcpSocketClient() {
  transport_.Attach(std::move(accepted));
  channel_.connectState = ConnectState::ConnectSucced;
}

void TcpSocketClient::SendRawData(std::span<const uint8_t> bytes, int32_t length) {
  transport_.SendRawData(bytes, length);
}

void TcpSocketClient::CleanData() {
  SocketClient::CleanData();
  transport_.CleanData();
}

void TcpSocketClient::OnDestroy() {
  SocketClient::OnDestroy();
  transport_.Close();
}

}  // namespace quillon
