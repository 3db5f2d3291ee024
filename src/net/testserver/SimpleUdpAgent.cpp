#include "net/testserver/SimpleUdpAgent.h"

#include <cstring>

#include "base/Text.h"
#include "net/testserver/SimpleUdpServer.h"

namespace quillon {

const TypeInfo& SimpleUdpAgent::StaticType() {
  static const TypeInfo type = ClassBuilder<SimpleUdpAgent, UdpKcpClient>("Quillon.SimpleUdpAgent").Build();
  return type;
}

SimpleUdpAgent::SimpleUdpAgent(const Ref<SimpleUdpServer>& server, std::string ip, IPEndPoint endPoint)
    : Extends(StaticType()), ip(std::move(ip)), endPoint_(endPoint), server_(server), udp_(server->udp()) {
  channel_.connectState = ConnectState::Connecting;
}

void SimpleUdpAgent::OnReceiveRawData(std::span<const uint8_t> bytes) {
  channel_.Statistic()->ReceivePacket(static_cast<int32_t>(bytes.size()));
  bool opened = false;
  {
    std::lock_guard lock(peerLock_);
    if (!peer_->connected()) {
      if (!OpenConversation(bytes)) return;
      opened = true;
    }
  }
  if (opened) {
    channel_.connectState = ConnectState::ConnectSucced;
    UpdateConnectState();
    Log(LogSeverity::Info, "agen peer connected: " + ToText(peer_->conv()));
  }
  std::lock_guard lock(peerLock_);
  peer_->onReadFromNetwork(bytes, static_cast<int32_t>(bytes.size()));
}

bool SimpleUdpAgent::OpenConversation(std::span<const uint8_t> bytes) {
  uint32_t conv = 0;
  if (bytes.size() < sizeof conv) return false;
  std::memcpy(&conv, bytes.data(), sizeof conv);  // where the conversation puts its id, host order
  if (peer_->connect(conv)) return true;
  channel_.error = true;
  return false;
}

void SimpleUdpAgent::Disconnect() {
  UdpKcpClient::Disconnect();
  if (const Ref<SimpleUdpServer> server = server_.Lock()) server->RemoveClient(RefTo(this));
}

bool SimpleUdpAgent::canReadWrite() const { return udp_ && GetConnectState() == ConnectState::Ready; }

void SimpleUdpAgent::SetEndPoint(const IPEndPoint& value) {
  std::lock_guard lock(endPointLock_);
  endPoint_ = value;
}

IPEndPoint SimpleUdpAgent::EndPoint() const {
  std::lock_guard lock(endPointLock_);
  return endPoint_;
}

int32_t SimpleUdpAgent::WriteRawDataToSocket(std::span<const uint8_t> data) {
  return udp_->SendTo(data, EndPoint());
}

}  // namespace quillon
