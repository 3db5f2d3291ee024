#pragma once
/// A client's traffic counters: bytes and socket calls that the transport moved, and whole frames. Written
/// by the thread that moves the bytes, read by any; each counter is read and written whole.

#include <atomic>
#include <cstdint>
#include <string>

#include "base/TypeInfo.h"

namespace quillon {

class NetworkStatistic final : public Extends<NetworkStatistic, Object> {
 public:
  static const TypeInfo& StaticType();

  /// Sets every counter to 0.
  void Reset();
  /// One frame of `length` bytes sent or received.
  void SendMessage(int32_t length);
  void ReceiveMessage(int32_t length);
  /// One socket write or read that moved `length` bytes.
  void SendPacket(int32_t length);
  void ReceivePacket(int32_t length);
  /// The counters as the log shows them, under `key` (the client's name).
  std::string Describe(const std::string& key) const;
  /// Logs Describe(key) as info.
  void LogDebugData(std::string key) const;

  std::atomic<int64_t> sendDataSize{0};
  std::atomic<int64_t> receiveDataSize{0};
  std::atomic<int32_t> sendPacketCount{0};
  std::atomic<int32_t> receivePacketCount{0};
  std::atomic<int32_t> sendMessageCount{0};
  std::atomic<int32_t> receiveMessageCount{0};
  std::atomic<int32_t> sendMaxPacketSize{0};
  std::atomic<int32_t> receiveMaxPacketSize{0};
  std::atomic<int32_t> sendMaxMessageSize{0};
  std::atomic<int32_t> receiveMaxMessageSize{0};
};

}  // namespace quillon
