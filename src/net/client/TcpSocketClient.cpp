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

bool TcpSocketClient::SendRawData(std::span<const uint8_t> bytes, int32_t length) {
  return transport_.SendRawData(bytes, length);
}

NetworkClient::WaitTarget TcpSocketClient::BackgroundWaitTarget() {
  // A closed peer leaves its socket readable for good, so the loop then waits only for its time.
  return {transport_.CurrentSocket(), !transport_.PeerClosed(), transport_.PendingSendBytes() > 0};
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
