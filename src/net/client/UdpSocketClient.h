#pragma once
/// The client whose frames travel as reliable messages over one connected UDP socket: each frame sent
/// becomes one message of the peer's conversation, and each message that arrives is appended to the
/// receive stream and split into frames as TCP bytes are. Everything above the byte stream is the base
/// client's.
///
/// Locks: the peer lock surrounds every call into the peer (whose callbacks then run inside it), and is
/// taken before the receive lock and before the send queue's lock.

#include <cstdint>
#include <deque>
#include <mutex>
#include <span>
#include <vector>

#include "net/PeerKcp.h"
#include "net/client/SocketClient.h"

namespace quillon {

class UdpSocketClient : public Extends<UdpSocketClient, SocketClient> {
 public:
  static const TypeInfo& StaticType();

  UdpSocketClient();

  bool isUdp() const override { return true; }
  void Flush() override;
  void Disconnect() override;
  /// The peer's smoothed round trip, -1 without a conversation.
  int32_t GetPingTime() override;
  /// A socket is held, the state is Connecting or Ready, and there is no error.
  bool canReadWrite() const override;

  /// Read and written by scripts; the transport keeps its datagrams within 400 bytes whatever it says.
  int32_t mtu = 1500;

 protected:
  explicit UdpSocketClient(const TypeInfo& madeType);

  Ref<SocketConnection> CreateSocketConnection() override;
  void AttachSocket(Ref<Socket> socket) override;
  void CloseSocket() override;
  bool HasSocket() override { return static_cast<bool>(CurrentSocket()); }
  Ref<Socket> CurrentSocket() override;
  /// The base's, then a new conversation; when none can be made the connect has failed.
  void OnSocketConnectSuccess() override;
  /// Queues a copy of the frame for the peer, also while not yet Ready.
  bool SendRawData(std::span<const uint8_t> bytes, int32_t length) override;
  /// Receives datagrams until none is waiting; empty ones are discarded.
  void ReadFromSocket() override;
  /// Hands the queued frames to the peer, in order.
  void WriteToSocket() override;
  void CleanData() override;
  /// Advances the peer's clock and conversation, then the base pass.
  void UpdateInBackground() override;
  void OnDestroy() override;
  /// Sends one datagram; the count sent.
  virtual int32_t WriteRawDataToSocket(std::span<const uint8_t> data);

  std::mutex peerLock_;
  const Ref<PeerKcp> peer_;

 private:
  void OnPeerSendData(std::span<const uint8_t> bytes);
  void OnPeerReceiveData(std::span<const uint8_t> bytes);
  void OnPeerDisconnect();
  void BindPeer();

  mutable std::mutex socketLock_;
  Ref<Socket> socket_;
  std::mutex queueLock_;
  std::deque<std::vector<uint8_t>> sendMessageBufferQueue_;
  NetStreamWriter tempReceiveStream_;
};

/// The UDP client the scripts create.
class UdpKcpClient : public Extends<UdpKcpClient, UdpSocketClient> {
 public:
  static const TypeInfo& StaticType();

  UdpKcpClient();

 protected:
  explicit UdpKcpClient(const TypeInfo& madeType) : Extends(madeType) {}
};

}  // namespace quillon
