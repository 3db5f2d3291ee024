#include "net/sockets/IcmpEcho.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstring>

#include "net/sockets/SocketError.h"

namespace quillon {
namespace {

constexpr uint8_t kEchoRequestV4 = 8, kEchoReplyV4 = 0, kUnreachableV4 = 3;
constexpr uint8_t kEchoRequestV6 = 128, kEchoReplyV6 = 129, kUnreachableV6 = 1;
constexpr size_t kHeaderLength = 8;
constexpr size_t kPayloadLength = 32;

uint16_t Checksum(const uint8_t* bytes, size_t length) {
  uint32_t sum = 0;
  for (size_t i = 0; i + 1 < length; i += 2) sum += static_cast<uint32_t>(bytes[i] << 8 | bytes[i + 1]);
  if (length % 2) sum += static_cast<uint32_t>(bytes[length - 1] << 8);
  while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
  return static_cast<uint16_t>(~sum);
}

int64_t NowMicroseconds() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

IcmpEcho::IcmpEcho(AddressFamily family)
    : family_(family), identifier_(static_cast<uint16_t>(::getpid() ^ reinterpret_cast<uintptr_t>(this))) {
  const int domain = family == AddressFamily::InterNetwork ? AF_INET : AF_INET6;
  const int protocol = family == AddressFamily::InterNetwork ? int{IPPROTO_ICMP} : int{IPPROTO_ICMPV6};
  descriptor_ = ::socket(domain, SOCK_DGRAM | SOCK_CLOEXEC, protocol);
  if (descriptor_ < 0) {
    descriptor_ = ::socket(domain, SOCK_RAW | SOCK_CLOEXEC, protocol);
    raw_ = true;
  }
  if (descriptor_ < 0) throw SocketError::FromErrno("ICMP socket");
}

IcmpEcho::~IcmpEcho() { ::close(descriptor_); }

IcmpEcho::Reply IcmpEcho::Send(const IPAddress& target, int32_t timeoutMs) {
  const bool v4 = family_ == AddressFamily::InterNetwork;
  std::array<uint8_t, kHeaderLength + kPayloadLength> request{};
  request[0] = v4 ? kEchoRequestV4 : kEchoRequestV6;
  ++sequence_;
  request[4] = static_cast<uint8_t>(identifier_ >> 8);
  request[5] = static_cast<uint8_t>(identifier_);
  request[6] = static_cast<uint8_t>(sequence_ >> 8);
  request[7] = static_cast<uint8_t>(sequence_);
  for (size_t i = kHeaderLength; i < request.size(); ++i) request[i] = static_cast<uint8_t>('a' + i % 23);
  // The system fills in the checksum of a datagram socket and of ICMPv6; a raw IPv4 socket needs ours.
  if (v4) {
    const uint16_t sum = Checksum(request.data(), request.size());
    request[2] = static_cast<uint8_t>(sum >> 8);
    request[3] = static_cast<uint8_t>(sum);
  }
  sockaddr_storage address;
  const socklen_t length = IPEndPoint(target, 0).ToSockaddr(address);
  const int64_t start = NowMicroseconds();
  if (::sendto(descriptor_, request.data(), request.size(), 0, reinterpret_cast<sockaddr*>(&address),
               length) < 0)
    throw SocketError::FromErrno("ICMP sendto");

  const int64_t deadline = start + int64_t{timeoutMs} * 1000;
  std::array<uint8_t, 1500> answer{};
  for (;;) {
    const int64_t left = (deadline - NowMicroseconds() + 999) / 1000;
    pollfd entry{descriptor_, POLLIN, 0};
    if (left <= 0 || ::poll(&entry, 1, static_cast<int>(left)) <= 0) return {Status::TimedOut, 0, target};
    sockaddr_storage from{};
    socklen_t fromLength = sizeof from;
    const ssize_t got = ::recvfrom(descriptor_, answer.data(), answer.size(), 0,
                                   reinterpret_cast<sockaddr*>(&from), &fromLength);
    if (got <= 0) continue;
    const uint8_t* message = answer.data();
    size_t messageLength = static_cast<size_t>(got);
    if (raw_ && v4) {  // a raw IPv4 socket hands over the IP header too
      const size_t headerLength = static_cast<size_t>(message[0] & 0x0F) * 4;
      if (messageLength < headerLength + kHeaderLength) continue;
      message += headerLength;
      messageLength -= headerLength;
    }
    if (messageLength < kHeaderLength) continue;
    const auto sender = IPEndPoint::FromSockaddr(reinterpret_cast<sockaddr*>(&from));
    const IPAddress replier = sender ? sender->address : target;
    if (message[0] == (v4 ? kUnreachableV4 : kUnreachableV6))
      return {Status::DestinationUnreachable, 0, replier};
    if (message[0] != (v4 ? kEchoReplyV4 : kEchoReplyV6) || !MatchesOurs(message, messageLength)) continue;
    const auto roundTrip = static_cast<int32_t>((NowMicroseconds() - start) / 1000);
    return {Status::Success, roundTrip, replier};
  }
}

bool IcmpEcho::MatchesOurs(const uint8_t* message, size_t length) const {
  const uint16_t sequence = static_cast<uint16_t>(message[6] << 8 | message[7]);
  if (sequence != sequence_ || length < kHeaderLength) return false;
  // A datagram socket's identifier is chosen by the system and its answers reach only this socket.
  if (!raw_) return true;
  return static_cast<uint16_t>(message[4] << 8 | message[5]) == identifier_;
}

std::string IcmpEcho::StatusName(Status status) {
  switch (status) {
    case Status::Success:
      return "Success";
    case Status::TimedOut:
      return "TimedOut";
    case Status::DestinationUnreachable:
      return "DestinationUnreachable";
    case Status::Failed:
      return "Failed";
  }
  return "Failed";
}

}  // namespace quillon
