/*
 * Runs one connect as a pool job: look up the host, try its addresses in turn, then post the
 * outcome to the main thread. The socket passes between the threads through socket_ under mutex_,
 * and whoever takes it out owns it. destroyed_ is checked between the steps, so a destroy at any
 * of them ends the work without a callback.
 */
#include "net/transport/SocketConnection.h"

#include <algorithm>

#include "base/Text.h"
#include "core/config/GameConfig.h"
#include "net/sockets/Dns.h"
#include "net/sockets/SocketError.h"
#include "net/transport/NetServices.h"

namespace quillon {
namespace {

void Info(const std::string& text) { NetServices::Log(LogSeverity::Info, text); }
void Warning(const std::string& text) { NetServices::Log(LogSeverity::Warning, text); }

const char* FamilyName(AddressFamily family) {
  return family == AddressFamily::InterNetwork ? "InterNetwork" : "InterNetworkV6";
}

}  // namespace

const TypeInfo& SocketConnection::StaticType() {
  static const TypeInfo type = ClassBuilder<SocketConnection, Object>("SocketConnection").Build();
  return type;
}

SocketConnection::SocketConnection(SocketKind socketType)
    : nonBlocking(GameConfig::nonBlockingConnection), socketType_(socketType) {}

void SocketConnection::connect(std::string host, int32_t port) {
  // Never reset, so each connect needs a new object, even after a failure.
  if (started_) {
    NetServices::Log(LogSeverity::Error, "[Connection] Has been started!");
    return;
  }
  started_ = true;
  tryAllAddresses_ = GameConfig::socketConnectionTryAllAdress;
  remotePort_ = port;
  remoteHost_ = std::move(host);
  // The job's reference keeps the worker alive if its owner lets go while the connect runs.
  Ref<SocketConnection> self(this);
  try {
    NetServices::RunJob([self] {
      self->RunConnect();
      self->OnRunConnectComplete();
    });
  } catch (const std::exception& error) {
    LogException(error, "[Connection] BeginInvoke");
    // A job that could not be started still reports its failure through the main-thread queue, not
    // from inside connect.
    DeliverOnMainThread(false);
  }
}

Ref<Socket> SocketConnection::getResult() {
  std::lock_guard lock(mutex_);
  // Taking the socket out empties the field, so a later close or destroy cannot close a socket the
  // caller already owns.
  return std::exchange(socket_, nullptr);
}

void SocketConnection::destroy() {
  onConnectedCallback = nullptr;
  // Set before the close, so that a connect broken by it finds the flag and logs no failure.
  destroyed_ = true;
  close();
  Info("[Connection] destroyed");
}

void SocketConnection::close() {
  Ref<Socket> socket = getResult();
  if (socket) {
    try {
      socket->Close();
    } catch (const std::exception& error) {
      Warning(DescribeException(error));
    }
  }
  if (verbose) Info("[Connection] socket closed.");
}

void SocketConnection::LogException(const std::exception& error, std::string_view description) {
  Warning(Format("{0}, Socket Connect Error: Code = {1}, Exception: {2}", std::string(description),
                 SocketErrorCode(error), DescribeException(error)));
}

IPAddress SocketConnection::remoteAddress() {
  std::lock_guard lock(mutex_);
  return remoteAddress_;
}

void SocketConnection::RunConnect() {
  std::vector<IPAddress> addresses;
  try {
    addresses = Dns::GetHostAddresses(remoteHost_);
  } catch (const std::exception& error) {
    LogException(error, "[Connection] DNS get host address");
    return;
  }
  if (addresses.empty()) {
    Warning("[Connection] DNS get host address failed, address is empty: " + remoteHost_);
    return;
  }
  if (verbose) {
    for (size_t i = 0; i < addresses.size(); ++i)
      Info(Format("[Connection] DNS host address [{0}]: {1}, {2}, is ipv6: {3}", i, addresses[i].ToString(),
                  std::string(FamilyName(addresses[i].Family())), addresses[i].IsIPv6LinkLocal()));
  }
  // The lookup may block for long, and the owner may have destroyed the worker meanwhile.
  if (destroyed_) {
    Info("[Connection] Abondon, Connection has been destroyed.");
    return;
  }
  const int count = tryAllAddresses_ ? static_cast<int>(addresses.size()) : 1;
  for (int i = 0; i < count && !destroyed_; ++i) {
    if (TryAddress(addresses[static_cast<size_t>(i)], i + 1, count)) return;
  }
}

bool SocketConnection::TryAddress(const IPAddress& address, int index, int count) {
  {
    std::lock_guard lock(mutex_);
    remoteAddress_ = address;
  }
  const IPEndPoint remote(address, remotePort_);
  Ref<Socket> socket;
  try {
    Info(Format("[Connection] socket try connect: [{0}/{1}] {2}:{3}", index, count, address.ToString(),
                remotePort_));
    socket = Socket::Create(address.Family(), socketType_);
    // Published before connecting, so that destroy on the main thread can close it and break off
    // the attempt.
    SetSocket(socket);
    if (nonBlocking) {
      if (!NonBlockingConnect(socket, remote)) {
        close();
        return false;
      }
    } else {
      socket->Connect(remote);
    }
    finished_ = true;
    Info("[Connection] socket connect success: " + address.ToString());
    return true;
  } catch (const std::exception& error) {
    // Destroying the worker closes the socket under its connect: that ends the attempt, it is no failure.
    if (!destroyed_) LogException(error, "[Connection] socket connect");
    // Closes through the local reference, since a destroy may already have taken the socket out of
    // the field.
    if (socket) socket->Close();
    SetSocket(nullptr);
    return false;
  }
}

// Polls with doubling waits, capped at 1000 ms. Each round adds both polls' full waits to
// `elapsed`, which is a budget and not a measured time: 20, 60, 140, 300 and so on to 2540, then
// 2000 more per round. With a timeout of 20 seconds it gives up at 20540.
bool SocketConnection::NonBlockingConnect(const Ref<Socket>& socket, const IPEndPoint& remote) {
  try {
    if (socket->StartConnect(remote)) return true;
  } catch (const SocketError& error) {
    LogException(error, "[Connection] connect");
    return false;
  }
  int32_t wait = 10;
  int32_t elapsed = 0;
  for (;;) {
    if (socket->Poll(wait, Socket::PollMode::Write)) return true;
    // A refused connect also wakes the poll; its pending error tells the two apart.
    if (socket->Poll(wait, Socket::PollMode::Error) || socket->TakePendingError() != 0) {
      Warning("[Connection] This Socket has an error.");
      return false;
    }
    elapsed += 2 * wait;
    const int32_t next = std::min(1000, 2 * wait);
    if (elapsed >= timeout * 1000) {
      Warning("[Connection] timeout: " + ToText(elapsed));
      return false;
    }
    if (verbose) Info(Format("connection {0}, {1}", elapsed, next));
    wait = next;
  }
}

void SocketConnection::OnRunConnectComplete() {
  // Closes again even when destroyed: a destroy that ran before the socket was stored found
  // nothing to close.
  if (destroyed_ || !finished_) close();
  if (destroyed_) return;
  DeliverOnMainThread(finished_);
}

void SocketConnection::DeliverOnMainThread(bool succeeded) {
  Ref<SocketConnection> self(this);
  NetServices::PostToMainThread([self, succeeded] {
    // Checked again here, because destroy may run between the post and this task.
    if (self->destroyed_) return;
    // Calls a copy, so a handler that destroys the worker, which clears the member, does not drop
    // the callable while it runs.
    if (auto callback = self->onConnectedCallback) callback(succeeded);
  });
}

void SocketConnection::SetSocket(Ref<Socket> socket) {
  std::lock_guard lock(mutex_);
  socket_ = std::move(socket);
}

}  // namespace quillon
