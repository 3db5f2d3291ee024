/*
 * Receives datagrams on a background thread, which only queues them under cacheLock_. Update takes
 * the queue on its caller's thread, routes each datagram to the agent keyed by its sender, then
 * updates the agents. The agent map has no lock, so Update, Stop and RemoveClient belong on one
 * thread. Closing the socket is what ends the receive thread.
 */
#include "net/testserver/SimpleUdpServer.h"

#include "base/Error.h"
#include "base/Text.h"
#include "net/testserver/SimpleUdpAgent.h"
#include "net/transport/NetServices.h"

namespace quillon {
namespace {

// A conversation id takes the first four bytes of a datagram; a shorter one cannot open an agent.
constexpr size_t kConversationIdSize = 4;
constexpr size_t kLargestDatagram = 65536;

// The port is part of the key: two sockets of one host, on ports 4000 and 4001, get two agents.
std::string KeyOf(const IPEndPoint& sender) { return sender.address.ToString() + ":" + ToText(sender.port); }

}  // namespace

const TypeInfo& SimpleUdpServer::StaticType() {
  static const TypeInfo type = ClassBuilder<SimpleUdpServer, Object>("Quillon.SimpleUdpServer").Build();
  return type;
}

SimpleUdpServer::SimpleUdpServer(int32_t port) : port(port) {}

SimpleUdpServer::~SimpleUdpServer() { Stop(); }

void SimpleUdpServer::Start() {
  std::lock_guard lock(socketLock_);
  if (udp_) return;
  try {
    Ref<Socket> udp = Socket::Create(AddressFamily::InterNetwork, SocketKind::Datagram);
    udp->Bind({IPAddress::Any(), port});
    udp_ = udp;
    // The thread holds its own reference, so it can still ask IsClosed after Stop has emptied
    // udp_.
    receiveThread_ = std::thread([this, udp] { ReceiveLoop(udp); });
  } catch (const std::exception& failure) {
    NetServices::Log(LogSeverity::Error, DescribeException(failure));
    error = true;
  }
}

void SimpleUdpServer::ReceiveLoop(Ref<Socket> udp) {
  std::vector<uint8_t> buffer(kLargestDatagram);
  for (;;) {
    IPEndPoint sender;
    std::optional<int32_t> got;
    try {
      got = udp->ReceiveFrom(buffer, sender);
    } catch (const std::exception& failure) {
      if (udp->IsClosed()) return;  // stopped
      NetServices::Log(LogSeverity::Error, DescribeException(failure));
      NetServices::Log(LogSeverity::Error, "Fatal: Server will shutdown.");
      error = true;
      return;
    }
    if (!got) continue;
    std::lock_guard lock(cacheLock_);
    // Copies just the bytes received, since the next receive overwrites the buffer.
    receivedCache_.push_back({sender, std::vector<uint8_t>(buffer.begin(), buffer.begin() + *got)});
  }
}

void SimpleUdpServer::Stop() {
  Ref<Socket> udp;
  {
    std::lock_guard lock(socketLock_);
    udp = std::exchange(udp_, nullptr);
  }
  if (udp) {
    try {
      udp->Close();
    } catch (const std::exception& failure) {
      NetServices::Log(LogSeverity::Warning, DescribeException(failure));
    }
  }
  // The close comes first because it ends the pending receive; a join before it would wait on a
  // receive that nothing interrupts.
  if (receiveThread_.joinable()) receiveThread_.join();
  // The agents answer through the closed socket: end them, or their loops would live on.
  std::vector<Ref<SimpleUdpAgent>> agents;
  for (auto& [key, agent] : clients) agents.push_back(agent);
  clients.clear();
  for (const Ref<SimpleUdpAgent>& agent : agents) agent->Destroy();
  {
    std::lock_guard lock(cacheLock_);
    receivedCache_.clear();
  }
  // Cleared after the join, when the receive thread can no longer set it, so that a later Start
  // begins without the old failure.
  error = false;
}

void SimpleUdpServer::Update() {
  if (!udp()) return;
  if (error) return Stop();
  std::deque<ReceivedData> received;
  {
    std::lock_guard lock(cacheLock_);
    // The swap keeps the lock short: the receive thread never waits for agents to handle their
    // datagrams.
    received.swap(receivedCache_);
  }
  for (ReceivedData& datagram : received) Deliver(datagram);
  // A copy: an agent that disconnects during its update leaves the map meanwhile.
  std::vector<Ref<SimpleUdpAgent>> agents;
  for (auto& [key, agent] : clients) agents.push_back(agent);
  for (const Ref<SimpleUdpAgent>& agent : agents) agent->Update();
}

void SimpleUdpServer::Deliver(ReceivedData& datagram) {
  const std::string key = KeyOf(datagram.remoteEP);
  Ref<SimpleUdpAgent> agent;
  if (auto found = clients.find(key); found != clients.end()) {
    agent = found->second;
  } else {
    // The size check applies to unknown senders alone: 3 bytes from a new sender are dropped,
    // while a known agent gets them.
    if (datagram.receivedBytes.size() < kConversationIdSize || !onCreateClient) return;
    agent = onCreateClient(RefTo(this), key, datagram.remoteEP);
    if (!agent) return;
    // Stored under the agent's own ip, but looked up by the sender's key. The handler must build
    // the agent with the key it is given, or the sender's next datagram makes another agent.
    clients.insert_or_assign(agent->ip, agent);
    if (onClientConnected) onClientConnected(agent);
  }
  agent->SetEndPoint(datagram.remoteEP);
  agent->OnReceiveRawData(datagram.receivedBytes);
}

void SimpleUdpServer::RemoveClient(const Ref<SimpleUdpAgent>& agent) {
  if (!agent) return;
  // The erase count makes the disconnect callback fire once, even if the same agent is removed
  // again.
  const bool known = clients.erase(agent->ip) > 0;
  if (known && onClientDisconnected) onClientDisconnected(agent);
  agent->Destroy();
}

Ref<Socket> SimpleUdpServer::udp() const {
  std::lock_guard lock(socketLock_);
  return udp_;
}

int32_t SimpleUdpServer::LocalPort() const {
  const Ref<Socket> socket = udp();
  const auto endPoint = socket ? socket->LocalEndPoint() : std::nullopt;
  return endPoint ? endPoint->port : 0;
}

}  // namespace quillon
