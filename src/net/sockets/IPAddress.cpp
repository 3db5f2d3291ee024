#include "net/sockets/IPAddress.h"

#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>

#include "base/Error.h"
#include "base/Text.h"

namespace quillon {
namespace {

std::optional<uint32_t> ParseScope(std::string_view scope) {
  if (scope.empty()) return std::nullopt;
  uint32_t value = 0;
  for (char c : scope) {
    if (c < '0' || c > '9') {
      const unsigned index = if_nametoindex(std::string(scope).c_str());
      return index == 0 ? std::nullopt : std::optional<uint32_t>(index);
    }
    if (value > 0x0FFFFFFF) return std::nullopt;
    value = value * 10 + static_cast<uint32_t>(c - '0');
  }
  return value;
}

}  // namespace

std::optional<IPAddress> IPAddress::TryParse(std::string_view text) {
  IPAddress address;
  const std::string whole(text);
  if (inet_pton(AF_INET, whole.c_str(), address.bytes_.data()) == 1) return address;
  const size_t percent = text.find('%');
  const std::string plain(text.substr(0, percent));
  if (inet_pton(AF_INET6, plain.c_str(), address.bytes_.data()) != 1) return std::nullopt;
  address.family_ = AddressFamily::InterNetworkV6;
  if (percent != std::string_view::npos) {
    const auto scope = ParseScope(text.substr(percent + 1));
    if (!scope) return std::nullopt;
    address.scope_ = *scope;
  }
  return address;
}

IPAddress IPAddress::Parse(std::string_view text) {
  if (auto address = TryParse(text)) return *address;
  throw FormatError("An invalid IP address was specified: " + std::string(text));
}

IPAddress IPAddress::IPv6Loopback() {
  IPAddress address = IPv6Any();
  address.bytes_[15] = 1;
  return address;
}

IPAddress IPAddress::IPv6Any() {
  IPAddress address;
  address.family_ = AddressFamily::InterNetworkV6;
  return address;
}

IPAddress IPAddress::V4(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
  IPAddress address;
  address.bytes_[0] = a;
  address.bytes_[1] = b;
  address.bytes_[2] = c;
  address.bytes_[3] = d;
  return address;
}

bool IPAddress::IsIPv6LinkLocal() const {
  return family_ == AddressFamily::InterNetworkV6 && bytes_[0] == 0xFE && (bytes_[1] & 0xC0) == 0x80;
}

IPAddress IPAddress::MapToIPv6() const {
  if (family_ == AddressFamily::InterNetworkV6) return *this;
  IPAddress mapped = IPv6Any();
  mapped.bytes_[10] = 0xFF;
  mapped.bytes_[11] = 0xFF;
  std::memcpy(&mapped.bytes_[12], bytes_.data(), 4);
  return mapped;
}

std::string IPAddress::ToString() const {
  char text[INET6_ADDRSTRLEN] = {};
  const int family = family_ == AddressFamily::InterNetwork ? AF_INET : AF_INET6;
  inet_ntop(family, bytes_.data(), text, sizeof text);
  std::string out(text);
  if (scope_ != 0) out.append("%").append(ToText(scope_));
  return out;
}

std::optional<IPEndPoint> IPEndPoint::FromSockaddr(const sockaddr* socketAddress) {
  IPEndPoint endPoint;
  if (socketAddress->sa_family == AF_INET) {
    sockaddr_in v4;
    std::memcpy(&v4, socketAddress, sizeof v4);
    std::memcpy(endPoint.address.bytes_.data(), &v4.sin_addr, 4);
    endPoint.port = ntohs(v4.sin_port);
    return endPoint;
  }
  if (socketAddress->sa_family == AF_INET6) {
    sockaddr_in6 v6;
    std::memcpy(&v6, socketAddress, sizeof v6);
    endPoint.address.family_ = AddressFamily::InterNetworkV6;
    std::memcpy(endPoint.address.bytes_.data(), &v6.sin6_addr, 16);
    endPoint.address.scope_ = v6.sin6_scope_id;
    endPoint.port = ntohs(v6.sin6_port);
    return endPoint;
  }
  return std::nullopt;
}

uint32_t IPEndPoint::ToSockaddr(sockaddr_storage& out) const {
  std::memset(&out, 0, sizeof out);
  const auto port16 = htons(static_cast<uint16_t>(port));
  if (address.family_ == AddressFamily::InterNetwork) {
    sockaddr_in v4{};
    v4.sin_family = AF_INET;
    v4.sin_port = port16;
    std::memcpy(&v4.sin_addr, address.bytes_.data(), 4);
    std::memcpy(&out, &v4, sizeof v4);
    return sizeof v4;
  }
  sockaddr_in6 v6{};
  v6.sin6_family = AF_INET6;
  v6.sin6_port = port16;
  v6.sin6_scope_id = address.scope_;
  std::memcpy(&v6.sin6_addr, address.bytes_.data(), 16);
  std::memcpy(&out, &v6, sizeof v6);
  return sizeof v6;
}

std::string IPEndPoint::ToString() const {
  if (address.Family() == AddressFamily::InterNetwork) return address.ToString() + ":" + ToText(port);
  return "[" + address.ToString() + "]:" + ToText(port);
}

}  // namespace quillon
