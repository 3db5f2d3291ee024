#pragma once
/// IPv4 and IPv6 addresses and end points as plain values, with their text forms and the conversions to
/// and from the system's socket addresses. Any thread.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sockaddr;
struct sockaddr_storage;

namespace quillon {

enum class AddressFamily { InterNetwork, InterNetworkV6 };

/// One IP address; IPv6 ones may carry a scope (interface) id.
class IPAddress {
 public:
  /// The IPv4 address 0.0.0.0.
  IPAddress() = default;

  /// Reads the standard text form of either family ("10.0.0.5", "fe80::1%2"); nothing when it is not one.
  static std::optional<IPAddress> TryParse(std::string_view text);
  /// As TryParse; throws FormatError when the text is no address.
  static IPAddress Parse(std::string_view text);
  static IPAddress Loopback() { return V4(127, 0, 0, 1); }
  static IPAddress IPv6Loopback();
  static IPAddress Any() { return {}; }
  static IPAddress IPv6Any();
  static IPAddress V4(uint8_t a, uint8_t b, uint8_t c, uint8_t d);

  AddressFamily Family() const { return family_; }
  bool IsIPv6LinkLocal() const;
  /// The IPv4-mapped IPv6 form (::ffff:a.b.c.d) of an IPv4 address; an IPv6 address unchanged.
  IPAddress MapToIPv6() const;
  /// The standard text form, with "%scope" on a scoped IPv6 address.
  std::string ToString() const;

  bool operator==(const IPAddress&) const = default;

 private:
  friend class IPEndPoint;
  AddressFamily family_ = AddressFamily::InterNetwork;
  std::array<uint8_t, 16> bytes_{};  // network order; IPv4 uses the first four
  uint32_t scope_ = 0;
};

/// An address and a port.
class IPEndPoint {
 public:
  IPEndPoint() = default;
  IPEndPoint(IPAddress address, int32_t port) : address(address), port(port) {}

  /// The end point of a system socket address; nothing for another family.
  static std::optional<IPEndPoint> FromSockaddr(const sockaddr* socketAddress);
  /// Fills `out` and returns the length the system calls take.
  uint32_t ToSockaddr(sockaddr_storage& out) const;
  /// "a.b.c.d:port" or "[v6]:port".
  std::string ToString() const;

  bool operator==(const IPEndPoint&) const = default;

  IPAddress address;
  int32_t port = 0;
};

}  // namespace quillon
