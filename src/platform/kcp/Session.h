#pragma once
/// The state of one reliable conversation over datagrams: send and receive queues, acknowledgements,
/// retransmission with back-off and fast resend, flow and congestion windows. Owned through the C-style
/// interface in Kcp.h; one thread at a time.

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/kcp/Kcp.h"
#include "platform/kcp/Segment.h"

namespace quillon::kcp {

class Session {
 public:
  Session(uint32_t conv, void* user);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  void SetOutput(ikcp_output_fn output) { output_ = output; }
  void SetLogHandler(ikcp_log_fn writeLog) { writeLog_ = writeLog; }
  void SetLogMask(int mask) { logMask_ = mask; }

  int Send(const uint8_t* data, int length);
  int Receive(uint8_t* buffer, int length);
  int PeekSize() const;
  int Input(const uint8_t* data, long size);

  void Update(uint32_t current);
  void SetCurrent(uint32_t current) { current_ = current; }
  uint32_t Check(uint32_t current) const;
  void Flush();

  int SetMtu(int mtu);
  void SetWindows(int sendWindow, int receiveWindow);
  void SetNoDelay(int nodelay, int interval, int resend, int noCongestionControl);
  void SetMinRto(int minRto);

  int WaitingToSend() const { return static_cast<int>(sendBuffer_.size() + sendQueue_.size()); }
  uint32_t State() const { return state_; }
  int SmoothedRtt() const { return srtt_; }
  int RttVariation() const { return rttVariation_; }
  int Rto() const { return rto_; }
  int MinRto() const { return minRto_; }

 private:
  void InputSegment(const SegmentHeader& header, const uint8_t* data, bool& sawAck, uint32_t& maxAck);
  void MeasureRtt(int32_t rtt);
  void AcknowledgeUpTo(uint32_t una);
  void AcknowledgeOne(uint32_t sn);
  void CountSkippingAck(uint32_t sn);
  void UpdateSendUna();
  void AcceptData(const SegmentHeader& header, const uint8_t* data);
  void MoveReadyToReceiveQueue();
  void GrowCongestionWindow();

  uint16_t FreeReceiveWindow() const;
  void ScheduleWindowProbe();
  void FlushAcks(SegmentHeader& header);
  void FlushProbes(SegmentHeader& header);
  void MoveQueuedIntoWindow();
  void FlushData(SegmentHeader& header);
  void BackOff(Segment& segment) const;
  void AdjustCongestion(bool timedOut, bool fastResent, uint32_t resendAfter);
  void Append(const SegmentHeader& header, const uint8_t* data);
  void EmitPending();

  bool Logs(int mask) const { return writeLog_ != nullptr && (logMask_ & mask) != 0; }
  void Log(int mask, const std::string& text);

  uint32_t conv_;
  void* user_;
  ikcp_output_fn output_ = nullptr;
  ikcp_log_fn writeLog_ = nullptr;
  int logMask_ = 0;

  uint32_t mtu_ = 1400;
  uint32_t mss_ = 1400 - kHeaderSize;
  uint32_t state_ = 0;

  uint32_t sendUna_ = 0;      // oldest sequence number the peer has not acknowledged
  uint32_t sendNext_ = 0;     // sequence number of the next new data segment
  uint32_t receiveNext_ = 0;  // sequence number the next in-order segment must carry

  uint32_t ssthresh_ = 2;
  int32_t rttVariation_ = 0;
  int32_t srtt_ = 0;
  int32_t rto_ = 200;
  int32_t minRto_ = 100;

  uint32_t sendWindow_ = 32;
  uint32_t receiveWindow_ = 128;
  uint32_t remoteWindow_ = 128;
  uint32_t congestionWindow_ = 0;
  uint32_t increment_ = 0;  // bytes the congestion window has grown by during avoidance
  uint32_t probe_ = 0;      // window probes to send at the next flush
  uint32_t probeWait_ = 0;
  uint32_t probeAt_ = 0;

  uint32_t current_ = 0;
  uint32_t interval_ = 100;
  uint32_t flushAt_ = 100;
  bool updated_ = false;

  int nodelay_ = 0;
  uint32_t fastResend_ = 0;
  uint32_t fastLimit_ = 5;  // fast resends a segment may get before only time-outs resend it
  bool noCongestionControl_ = false;
  uint32_t deadLink_ = 20;

  std::deque<Segment> sendQueue_;      // messages cut into segments, not yet in the window
  std::deque<Segment> sendBuffer_;     // in flight, oldest first
  std::deque<Segment> receiveQueue_;   // in order, waiting for the reader
  std::deque<Segment> receiveBuffer_;  // arrived out of order, sorted by sequence number
  std::vector<std::pair<uint32_t, uint32_t>> pendingAcks_;  // (sn, ts) to acknowledge at the next flush
  std::vector<uint8_t> packet_;                             // the datagram being assembled
  size_t packetSize_ = 0;
};

}  // namespace quillon::kcp
