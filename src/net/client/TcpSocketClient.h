#pragma once
/// The TCP client the scripts create: frames travel as one byte stream, read into the receive stream and
/// written from the send buffer by the background pass.

#include "net/client/SocketClient.h"
#include "net/transport/TcpTransport.h"

namespace quillon {

class TcpSocketClient final : public Extends<TcpSocketClient, SocketClient> {
 public:
  static const TypeInfo& StaticType();

  /// A client that connects with Connect.
  TcpSocketClient();
  /// A server's client on an accepted connection: ConnectSucced, so the next Update makes it Ready.
  explicit TcpSocketClient(Ref<Socket> accepted);

 protected:
  Ref<SocketConnection> CreateSocketConnection() override { return transport_.CreateSocketConnection(); }
  void AttachSocket(Ref<Socket> socket) override { transport_.Attach(std::move(socket)); }
  void CloseSocket() override { transport_.CloseSocket(); }
  bool HasSocket() override { return transport_.HasSocket(); }
  Ref<Socket> CurrentSocket() override { return transport_.CurrentSocket(); }
  bool SendRawData(std::span<const uint8_t> bytes, int32_t length) override;
  bool SendRawFrame(std::span<const uint8_t> head, std::span<const uint8_t> payload) override {
    return transport_.SendRawData(head, payload);
  }
  void ReadFromSocket() override { transport_.ReadFromSocket(); }
  void WriteToSocket() override { transport_.WriteToSocket(NowMs(), int64_t{connectionTimeout} * 1000); }
  WaitTarget BackgroundWaitTarget() override;
  bool WriteWhileLoopWaits() override {
    return transport_.TryWriteToSocket(NowMs(), int64_t{connectionTimeout} * 1000) &&
           transport_.PendingSendBytes() == 0;
  }
  void CleanData() override;
  void OnDestroy() override;

 private:
  TcpTransport transport_;
};

}  // namespace quillon
