#include "net/sockets/Socket.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "net/sockets/SocketError.h"

namespace quillon {

/// Holds the descriptor for one call.
class Socket::Use {
 public:
  explicit Use(Socket& socket) : socket_(socket) {
    std::lock_guard lock(socket_.mutex_);
    if (socket_.closing_) throw SocketError(EBADF, "Cannot access a closed socket.");
    ++socket_.users_;
    descriptor = socket_.descriptor_;
  }
  ~Use() {
    std::lock_guard lock(socket_.mutex_);
    if (--socket_.users_ == 0 && socket_.closing_) socket_.ReleaseDescriptor();
  }
  Use(const Use&) = delete;
  Use& operator=(const Use&) = delete;

  int descriptor;

 private:
  Socket& socket_;
};

const TypeInfo& Socket::StaticType() {
  static const TypeInfo type = ClassBuilder<Socket, Object>("Socket").Build();
  return type;
}

Ref<Socket> Socket::Create(AddressFamily family, SocketKind kind) {
  const int domain = family == AddressFamily::InterNetwork ? AF_INET : AF_INET6;
  const int type = kind == SocketKind::Stream ? SOCK_STREAM : SOCK_DGRAM;
  const int protocol = kind == SocketKind::Stream ? IPPROTO_TCP : IPPROTO_UDP;
  const int descriptor = ::socket(domain, type | SOCK_CLOEXEC, protocol);
  if (descriptor < 0) throw SocketError::FromErrno("socket");
  return MakeRef<Socket>(descriptor, family);
}

Socket::Socket(int descriptor, AddressFamily family) : descriptor_(descriptor), family_(family) {}

Socket::~Socket() {
  if (!closing_) ::close(descriptor_);
}

void Socket::Connect(const IPEndPoint& remote) {
  Use use(*this);
  sockaddr_storage address;
  const socklen_t length = remote.ToSockaddr(address);
  if (::connect(use.descriptor, reinterpret_cast<sockaddr*>(&address), length) != 0)
    throw SocketError::FromErrno("connect");
}

bool Socket::StartConnect(const IPEndPoint& remote) {
  SetBlocking(false);
  Use use(*this);
  sockaddr_storage address;
  const socklen_t length = remote.ToSockaddr(address);
  if (::connect(use.descriptor, reinterpret_cast<sockaddr*>(&address), length) == 0) return true;
  if (errno == EINPROGRESS || errno == EWOULDBLOCK || errno == EAGAIN || errno == EALREADY) return false;
  throw SocketError::FromErrno("connect");
}

bool Socket::Poll(int32_t timeoutMs, PollMode mode) {
  Use use(*this);
  pollfd entry{use.descriptor, 0, 0};
  if (mode == PollMode::Read) entry.events = POLLIN;
  if (mode == PollMode::Write) entry.events = POLLOUT;
  int result;
  do {
    result = ::poll(&entry, 1, timeoutMs < 0 ? 0 : timeoutMs);
  } while (result < 0 && errno == EINTR);
  if (result < 0) throw SocketError::FromErrno("poll");
  if (result == 0) return false;
  // A refused connect is also writable; it counts as writable only when no error is pending.
  if (mode == PollMode::Write) return (entry.revents & POLLOUT) && !(entry.revents & (POLLERR | POLLHUP));
  if (mode == PollMode::Error) return entry.revents & (POLLERR | POLLHUP | POLLNVAL);
  return entry.revents & (POLLIN | POLLHUP | POLLERR);
}

int Socket::TakePendingError() {
  Use use(*this);
  int code = 0;
  socklen_t length = sizeof code;
  if (::getsockopt(use.descriptor, SOL_SOCKET, SO_ERROR, &code, &length) != 0)
    throw SocketError::FromErrno("getsockopt");
  return code;
}

int32_t Socket::Available() {
  Use use(*this);
  int count = 0;
  if (::ioctl(use.descriptor, FIONREAD, &count) != 0) throw SocketError::FromErrno("ioctl");
  return count;
}

int32_t Socket::Send(std::span<const uint8_t> bytes) {
  Use use(*this);
  ssize_t sent;
  do {
    sent = ::send(use.descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  } while (sent < 0 && errno == EINTR);
  if (sent >= 0) return static_cast<int32_t>(sent);
  if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
  throw SocketError::FromErrno("send");
}

int32_t Socket::Receive(std::span<uint8_t> buffer) {
  Use use(*this);
  ssize_t got;
  do {
    got = ::recv(use.descriptor, buffer.data(), buffer.size(), 0);
  } while (got < 0 && errno == EINTR);
  if (got < 0) throw SocketError::FromErrno("recv");
  return static_cast<int32_t>(got);
}

int32_t Socket::ReceiveNow(std::span<uint8_t> buffer) {
  Use use(*this);
  ssize_t got;
  do {
    got = ::recv(use.descriptor, buffer.data(), buffer.size(), 0);
  } while (got < 0 && errno == EINTR);
  if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return -1;
  if (got < 0) throw SocketError::FromErrno("recv");
  return static_cast<int32_t>(got);
}

void Socket::WaitReady(bool read, bool write, int wakeDescriptor, int32_t timeoutMs) {
  int descriptor;
  {
    std::lock_guard lock(mutex_);
    if (closing_) return;
    ++users_;
    descriptor = descriptor_;
  }
  pollfd entries[2] = {{descriptor, static_cast<short>((read ? POLLIN : 0) | (write ? POLLOUT : 0)), 0},
                       {wakeDescriptor, POLLIN, 0}};
  while (::poll(entries, wakeDescriptor >= 0 ? 2 : 1, timeoutMs < 0 ? 0 : timeoutMs) < 0 && errno == EINTR) {
  }
  std::lock_guard lock(mutex_);
  if (--users_ == 0 && closing_) ReleaseDescriptor();
}

int32_t Socket::SendTo(std::span<const uint8_t> bytes, const IPEndPoint& remote) {
  Use use(*this);
  sockaddr_storage address;
  const socklen_t length = remote.ToSockaddr(address);
  const ssize_t sent = ::sendto(use.descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL,
                                reinterpret_cast<sockaddr*>(&address), length);
  if (sent < 0) throw SocketError::FromErrno("sendto");
  return static_cast<int32_t>(sent);
}

std::optional<int32_t> Socket::ReceiveFrom(std::span<uint8_t> buffer, IPEndPoint& sender) {
  Use use(*this);
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  ssize_t got;
  do {
    got = ::recvfrom(use.descriptor, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&address),
                     &length);
  } while (got < 0 && errno == EINTR);
  if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return std::nullopt;
  if (got < 0) throw SocketError::FromErrno("recvfrom");
  if (auto endPoint = IPEndPoint::FromSockaddr(reinterpret_cast<sockaddr*>(&address))) sender = *endPoint;
  return static_cast<int32_t>(got);
}

void Socket::Bind(const IPEndPoint& local) {
  Use use(*this);
  const int on = 1;
  ::setsockopt(use.descriptor, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_storage address;
  const socklen_t length = local.ToSockaddr(address);
  if (::bind(use.descriptor, reinterpret_cast<sockaddr*>(&address), length) != 0)
    throw SocketError::FromErrno("bind");
}

void Socket::Listen(int32_t backlog) {
  Use use(*this);
  if (::listen(use.descriptor, backlog > 0 ? backlog : SOMAXCONN) != 0)
    throw SocketError::FromErrno("listen");
}

Ref<Socket> Socket::Accept() {
  Use use(*this);
  int accepted;
  do {
    accepted = ::accept4(use.descriptor, nullptr, nullptr, SOCK_CLOEXEC);
  } while (accepted < 0 && errno == EINTR);
  if (accepted < 0) throw SocketError::FromErrno("accept");
  return MakeRef<Socket>(accepted, family_);
}

void Socket::SetBlocking(bool blocking) {
  Use use(*this);
  const int flags = ::fcntl(use.descriptor, F_GETFL);
  if (flags < 0 || ::fcntl(use.descriptor, F_SETFL, blocking ? flags & ~O_NONBLOCK : flags | O_NONBLOCK) != 0)
    throw SocketError::FromErrno("fcntl");
}

int32_t Socket::Timeout(int option) {
  Use use(*this);
  timeval value{};
  socklen_t length = sizeof value;
  if (::getsockopt(use.descriptor, SOL_SOCKET, option, &value, &length) != 0)
    throw SocketError::FromErrno("getsockopt");
  return static_cast<int32_t>(value.tv_sec * 1000 + value.tv_usec / 1000);
}

void Socket::SetTimeout(int option, int32_t milliseconds) {
  Use use(*this);
  if (milliseconds < 0) milliseconds = 0;
  timeval value{milliseconds / 1000, (milliseconds % 1000) * 1000};
  if (::setsockopt(use.descriptor, SOL_SOCKET, option, &value, sizeof value) != 0)
    throw SocketError::FromErrno("setsockopt");
}

int32_t Socket::sendTimeout() { return Timeout(SO_SNDTIMEO); }
void Socket::setSendTimeout(int32_t milliseconds) { SetTimeout(SO_SNDTIMEO, milliseconds); }
int32_t Socket::receiveTimeout() { return Timeout(SO_RCVTIMEO); }
void Socket::setReceiveTimeout(int32_t milliseconds) { SetTimeout(SO_RCVTIMEO, milliseconds); }

std::optional<IPEndPoint> Socket::LocalEndPoint() {
  Use use(*this);
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (::getsockname(use.descriptor, reinterpret_cast<sockaddr*>(&address), &length) != 0) return std::nullopt;
  return IPEndPoint::FromSockaddr(reinterpret_cast<sockaddr*>(&address));
}

std::optional<IPEndPoint> Socket::RemoteEndPoint() {
  Use use(*this);
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (::getpeername(use.descriptor, reinterpret_cast<sockaddr*>(&address), &length) != 0) return std::nullopt;
  return IPEndPoint::FromSockaddr(reinterpret_cast<sockaddr*>(&address));
}

void Socket::Shutdown() {
  Use use(*this);
  if (::shutdown(use.descriptor, SHUT_RDWR) != 0 && errno != ENOTCONN)
    throw SocketError::FromErrno("shutdown");
}

void Socket::Close(bool immediate) {
  std::lock_guard lock(mutex_);
  if (closing_) return;
  closing_ = true;
  if (immediate) {
    const linger value{1, 0};
    ::setsockopt(descriptor_, SOL_SOCKET, SO_LINGER, &value, sizeof value);
  }
  if (users_ == 0) return ReleaseDescriptor();
  // Wakes calls blocked in poll, accept or receive; the last of them releases the descriptor.
  ::shutdown(descriptor_, SHUT_RDWR);
}

bool Socket::IsClosed() {
  std::lock_guard lock(mutex_);
  return closing_;
}

void Socket::ReleaseDescriptor() { ::close(descriptor_); }

}  // namespace quillon
