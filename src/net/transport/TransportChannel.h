#pragma once
/// The state a network client shares with its byte transport: the connect state and error flag, the
/// receive stream with its lock, the traffic counters and the read cap. The client owns one and hands it
/// to its transport; the transport's background pass fills the receive stream and sets `error` on a
/// socket failure, and the client's main-thread update turns that into a disconnect.
///
/// Lock order: the receive lock before the client's queue lock; a transport's send lock is never held
/// together with the receive lock.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "net/NetStreamWriter.h"
#include "net/transport/ConnectState.h"
#include "net/transport/NetworkStatistic.h"

namespace quillon {

struct TransportChannel {
  /// Whether bytes may move: the client is Ready and has no error.
  bool canReadWrite() const { return connectState.load() == ConnectState::Ready && !error.load(); }

  /// The client's name, the tag of its log lines.
  std::string name = "Network";
  std::atomic<ConnectState> connectState{ConnectState::None};
  /// Set by any failure on the socket; cleared by connect and disconnect.
  std::atomic<bool> error{false};
  /// Names the connection that bytes move on now. A pass takes it before it takes the socket, and
  /// reports what fails through Fail, so that a pass still under way on a connection that a disconnect
  /// has ended cannot set `error` after the disconnect cleared it. Any thread.
  uint64_t Link() const { return link_.load(); }
  /// Sets `error` for a failure on the connection `link` names, unless it has ended since.
  void Fail(uint64_t link) {
    std::lock_guard lock(linkLock_);
    if (link == link_) error = true;
  }
  /// Ends the current connection once its socket is closed: `error` is cleared, and failures still met
  /// on the connection are not reported.
  void EndLink() {
    std::lock_guard lock(linkLock_);
    ++link_;
    error = false;
  }
  /// Bytes read and not yet framed; guarded by receiveLock.
  std::mutex receiveLock;
  NetStreamWriter receiveStream{10240};
  /// The traffic counters; scripts may replace them while a pass counts, so both sides go through here.
  Ref<NetworkStatistic> Statistic() {
    std::lock_guard lock(statisticLock_);
    return statistic_;
  }
  void SetStatistic(Ref<NetworkStatistic> statistic) {
    std::lock_guard lock(statisticLock_);
    statistic_ = std::move(statistic);
  }
  /// The receive stream's first capacity and the most one socket read takes, bytes.
  int32_t maxStreamCacheSize = 10240;
  /// The most bytes a stream transport keeps waiting to be sent; a frame that would pass it ends the
  /// connection with an error.
  std::atomic<int32_t> maxSendBufferSize{kDefaultMaxSendBufferSize};
  static constexpr int32_t kDefaultMaxSendBufferSize = 32 * 1024 * 1024;

 private:
  std::mutex linkLock_;
  std::atomic<uint64_t> link_{0};  // written under linkLock_
  std::mutex statisticLock_;
  Ref<NetworkStatistic> statistic_ = MakeRef<NetworkStatistic>();
};

}  // namespace quillon
