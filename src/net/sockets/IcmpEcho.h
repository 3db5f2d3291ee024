#pragma once
/// ICMP echo requests, for the latency probe. A datagram ICMP socket is tried first (no privileges
/// needed), then a raw one; with neither, making the sender fails. One thread at a time.

#include <cstdint>
#include <string>

#include "base/Ref.h"
#include "net/sockets/IPAddress.h"

namespace quillon {

class IcmpEcho {
 public:
  /// How one echo ended.
  enum class Status { Success, TimedOut, DestinationUnreachable, Failed };

  struct Reply {
    Status status = Status::Failed;
    /// Round trip on the monotonic clock, ms; 0 unless the status is Success.
    int32_t roundTripMs = 0;
    /// The address the answer came from.
    IPAddress address;
  };

  /// Opens an ICMP socket for `family`; throws SocketError when neither kind can be opened.
  explicit IcmpEcho(AddressFamily family);
  ~IcmpEcho();
  IcmpEcho(const IcmpEcho&) = delete;
  IcmpEcho& operator=(const IcmpEcho&) = delete;

  /// Sends one echo and waits up to `timeoutMs` for its answer.
  Reply Send(const IPAddress& target, int32_t timeoutMs);

  static std::string StatusName(Status status);

 private:
  bool MatchesOurs(const uint8_t* message, size_t length) const;

  int descriptor_ = -1;
  bool raw_ = false;
  AddressFamily family_;
  uint16_t identifier_;
  uint16_t sequence_ = 0;
};

}  // namespace quillon
