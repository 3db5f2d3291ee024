/*
 * Turns messages into numbered segments and back, with acknowledgement, resending and flow
 * control. Outgoing data waits in sendQueue_, gets its sequence number on entering sendBuffer_,
 * and stays there until Input sees it acknowledged. Incoming data passes through the sorted
 * receiveBuffer_ into the gapless receiveQueue_, from which Receive joins messages. Input and
 * Receive emit nothing themselves: they leave pendingAcks_ and probe_ for the next Flush, which
 * Update runs on the interval. Clock values and sequence numbers wrap, so they are compared
 * through Diff.
 */
#include "platform/kcp/Session.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace quillon::kcp {
namespace {

constexpr int32_t kRtoNoDelay = 30;
constexpr int32_t kRtoNormal = 100;
constexpr int32_t kRtoMax = 60000;
constexpr uint32_t kAskSend = 1;               // probe: ask the peer for its window
constexpr uint32_t kAskTell = 2;               // probe: tell the peer ours
constexpr uint32_t kReceiveWindowFloor = 128;  // also bounds the fragments of one message
constexpr uint32_t kProbeFirst = 7000;
constexpr uint32_t kProbeLimit = 120000;
constexpr uint32_t kThresholdMin = 2;
constexpr int32_t kClockJump = 10000;  // a clock step this large restarts the flush schedule

/// Signed distance between two wrapping 32-bit clock values or sequence numbers.
int32_t Diff(uint32_t later, uint32_t earlier) { return static_cast<int32_t>(later - earlier); }

}  // namespace

// packet_ takes its size from mtu_, so the class must declare mtu_ before packet_: members are
// initialised in that order.
Session::Session(uint32_t conv, void* user) : conv_(conv), user_(user), packet_(mtu_) {}

// Cuts a message into pieces of at most mss_ bytes and queues them without numbers. With mss_
// 1376, 3000 bytes become pieces of 1376, 1376 and 248 with frg 2, 1 and 0.
int Session::Send(const uint8_t* data, int length) {
  if (length < 0 || (data == nullptr && length > 0)) return -1;
  const auto total = static_cast<uint32_t>(length);
  // An empty message still takes one segment, so that it reaches the peer as a message.
  const uint32_t count = total <= mss_ ? 1 : (total + mss_ - 1) / mss_;
  // At most 127 pieces pass, so a whole message fits in the smallest receive window and frg fits
  // in its byte.
  if (count >= kReceiveWindowFloor) return -2;
  uint32_t offset = 0;
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t size = std::min(mss_, total - offset);
    Segment segment;
    segment.frg = static_cast<uint8_t>(count - i - 1);
    segment.data.assign(data + offset, data + offset + size);
    sendQueue_.push_back(std::move(segment));
    offset += size;
  }
  if (Logs(IKCP_LOG_SEND)) {
    Log(IKCP_LOG_SEND, "send " + std::to_string(length) + " bytes in " + std::to_string(count) + " segments");
  }
  return 0;
}

int Session::PeekSize() const {
  if (receiveQueue_.empty()) return -1;
  const Segment& first = receiveQueue_.front();
  if (first.frg == 0) return static_cast<int>(first.data.size());
  // A message of several pieces is complete once frg + 1 segments are queued, counted from its
  // first.
  if (receiveQueue_.size() < size_t{first.frg} + 1) return -1;
  size_t total = 0;
  for (const Segment& segment : receiveQueue_) {
    total += segment.data.size();
    if (segment.frg == 0) break;
  }
  return static_cast<int>(total);
}

int Session::Receive(uint8_t* buffer, int length) {
  if (receiveQueue_.empty()) return -1;
  const int size = PeekSize();
  if (size < 0) return -2;
  if (buffer == nullptr || size > length) return -3;
  const bool wasFull = receiveQueue_.size() >= receiveWindow_;
  uint8_t* out = buffer;
  // A peer's fragment numbers need not count down to 0: the message then ends with the queue.
  for (bool last = false; !last && !receiveQueue_.empty();) {
    Segment& segment = receiveQueue_.front();
    out = std::copy(segment.data.begin(), segment.data.end(), out);
    last = segment.frg == 0;
    receiveQueue_.pop_front();
  }
  // The pops made room, so segments held back by a full queue can follow now.
  MoveReadyToReceiveQueue();
  // A reader that frees a full window tells the sender at once rather than waiting for its probe.
  if (wasFull && receiveQueue_.size() < receiveWindow_) probe_ |= kAskTell;
  if (Logs(IKCP_LOG_RECV)) Log(IKCP_LOG_RECV, "recv " + std::to_string(size) + " bytes");
  return size;
}

int Session::Input(const uint8_t* data, long size) {
  if (data == nullptr || size < kHeaderSize) return -1;
  if (Logs(IKCP_LOG_INPUT)) Log(IKCP_LOG_INPUT, "input " + std::to_string(size) + " bytes");
  const uint32_t priorUna = sendUna_;
  bool sawAck = false;
  uint32_t maxAck = 0;
  int result = 0;
  // One datagram may carry several segments. A bad one ends the loop without returning, so that
  // acknowledgements before it still reach the steps below.
  while (size >= kHeaderSize) {
    const SegmentHeader header = DecodeHeader(data);
    data += kHeaderSize;
    size -= kHeaderSize;
    if (header.conv != conv_) {
      result = -4;
      break;
    }
    // Tested before the data is used, because len comes from the wire and could point past the
    // datagram's end.
    if (header.len > static_cast<unsigned long>(size)) {
      result = -2;
      break;
    }
    if (!IsCommand(header.cmd)) {
      result = -3;
      break;
    }
    InputSegment(header, data, sawAck, maxAck);
    data += header.len;
    size -= static_cast<long>(header.len);
  }
  // Runs once per datagram with the highest number acknowledged, so several acknowledgements
  // arriving together count as one skip.
  if (sawAck) CountSkippingAck(maxAck);
  if (Diff(sendUna_, priorUna) > 0) GrowCongestionWindow();
  return result;
}

void Session::InputSegment(const SegmentHeader& header, const uint8_t* data, bool& sawAck, uint32_t& maxAck) {
  // Each command carries the peer's window and una, so both are applied before the command itself.
  remoteWindow_ = header.wnd;
  AcknowledgeUpTo(header.una);
  UpdateSendUna();
  switch (static_cast<Command>(header.cmd)) {
    case Command::Ack:
      if (Diff(current_, header.ts) >= 0) MeasureRtt(Diff(current_, header.ts));
      AcknowledgeOne(header.sn);
      UpdateSendUna();
      if (!sawAck || Diff(header.sn, maxAck) > 0) {
        sawAck = true;
        maxAck = header.sn;
      }
      if (Logs(IKCP_LOG_IN_ACK)) {
        Log(IKCP_LOG_IN_ACK, "in ack sn=" + std::to_string(header.sn) + " rto=" + std::to_string(rto_));
      }
      break;
    case Command::Push:
      if (Logs(IKCP_LOG_IN_DATA)) {
        Log(IKCP_LOG_IN_DATA, "in data sn=" + std::to_string(header.sn) + " ts=" + std::to_string(header.ts));
      }
      // Data past the window gets no acknowledgement, so the peer keeps it for resending. Data
      // before receiveNext_ was taken earlier and is just acknowledged.
      if (Diff(header.sn, receiveNext_ + receiveWindow_) < 0) {
        // Acknowledged even when already held: the earlier acknowledgement may have been lost.
        pendingAcks_.emplace_back(header.sn, header.ts);
        if (Diff(header.sn, receiveNext_) >= 0) AcceptData(header, data);
      }
      break;
    case Command::WindowAsk:
      probe_ |= kAskTell;
      if (Logs(IKCP_LOG_IN_PROBE)) Log(IKCP_LOG_IN_PROBE, "in window ask");
      break;
    case Command::WindowTell:
      if (Logs(IKCP_LOG_IN_WINS)) Log(IKCP_LOG_IN_WINS, "in window tell wnd=" + std::to_string(header.wnd));
      break;
  }
}

// The time-out is the smoothed round trip plus four variations, or plus interval_ if that is
// larger. With interval_ 100, a first sample of 100 gives srtt_ 100, variation 50 and time-out
// 300; a second of 180 gives 110, 57 and 338.
void Session::MeasureRtt(int32_t rtt) {
  rtt = std::min(rtt, kRtoMax);  // a forged or ancient echo must not overflow the averages
  if (srtt_ == 0) {
    srtt_ = rtt;
    rttVariation_ = rtt / 2;
  } else {
    const int32_t delta = std::abs(rtt - srtt_);
    rttVariation_ = (3 * rttVariation_ + delta) / 4;
    // Kept at 1 or more, because 0 stands for no measurement yet.
    srtt_ = std::max((7 * srtt_ + rtt) / 8, 1);
  }
  const int32_t rto = srtt_ + std::max(static_cast<int32_t>(interval_), 4 * rttVariation_);
  rto_ = std::clamp(rto, minRto_, kRtoMax);
}

void Session::AcknowledgeUpTo(uint32_t una) {
  while (!sendBuffer_.empty() && Diff(una, sendBuffer_.front().sn) > 0) sendBuffer_.pop_front();
}

// sendBuffer_ is in sequence order, so the search can stop at the first segment past sn. Numbers
// outside sendUna_ to sendNext_ - 1 are ignored.
void Session::AcknowledgeOne(uint32_t sn) {
  if (Diff(sn, sendUna_) < 0 || Diff(sn, sendNext_) >= 0) return;
  for (auto it = sendBuffer_.begin(); it != sendBuffer_.end(); ++it) {
    if (it->sn == sn) {
      sendBuffer_.erase(it);
      return;
    }
    if (Diff(sn, it->sn) < 0) return;
  }
}

// Counts a skip for older segments still unacknowledged: with 5, 6 and 8 in flight, sn 7 raises
// the counts of 5 and 6. FlushData resends on these counts.
void Session::CountSkippingAck(uint32_t sn) {
  if (Diff(sn, sendUna_) < 0 || Diff(sn, sendNext_) >= 0) return;
  for (Segment& segment : sendBuffer_) {
    if (Diff(sn, segment.sn) < 0) break;
    if (segment.sn != sn) ++segment.fastAck;
  }
}

// With nothing in flight, the oldest unacknowledged number is the next one to be given out.
void Session::UpdateSendUna() { sendUna_ = sendBuffer_.empty() ? sendNext_ : sendBuffer_.front().sn; }

// Searches from the back, where a segment arriving in order belongs, and keeps receiveBuffer_
// sorted without duplicates, as MoveReadyToReceiveQueue needs.
void Session::AcceptData(const SegmentHeader& header, const uint8_t* data) {
  const uint32_t sn = header.sn;
  auto at = receiveBuffer_.end();
  while (at != receiveBuffer_.begin()) {
    const auto before = at - 1;
    if (before->sn == sn) return;  // a duplicate
    if (Diff(sn, before->sn) > 0) break;
    at = before;
  }
  Segment segment;
  segment.sn = sn;
  segment.frg = header.frg;
  segment.ts = header.ts;
  segment.data.assign(data, data + header.len);
  receiveBuffer_.insert(at, std::move(segment));
  MoveReadyToReceiveQueue();
}

// With receiveNext_ 4 and segments 4, 5 and 7 held, 4 and 5 move and 7 waits for 6. A full queue
// also stops the move, and receiveNext_ with it.
void Session::MoveReadyToReceiveQueue() {
  while (!receiveBuffer_.empty() && receiveBuffer_.front().sn == receiveNext_ &&
         receiveQueue_.size() < receiveWindow_) {
    receiveQueue_.push_back(std::move(receiveBuffer_.front()));
    receiveBuffer_.pop_front();
    ++receiveNext_;
  }
}

// Below ssthresh_ the window gains one segment a call. From there on increment_ gathers bytes
// until they cover another segment: with mss_ 1376 and increment_ 13760, a call adds 137 + 86 =
// 223.
void Session::GrowCongestionWindow() {
  if (congestionWindow_ >= remoteWindow_) return;
  if (congestionWindow_ < ssthresh_) {
    ++congestionWindow_;
    increment_ += mss_;
  } else {
    increment_ = std::max(increment_, mss_);
    increment_ += (mss_ * mss_) / increment_ + mss_ / 16;
    if ((congestionWindow_ + 1) * mss_ <= increment_) congestionWindow_ = (increment_ + mss_ - 1) / mss_;
  }
  if (congestionWindow_ > remoteWindow_) {
    congestionWindow_ = remoteWindow_;
    increment_ = remoteWindow_ * mss_;
  }
}

void Session::Update(uint32_t current) {
  current_ = current;
  if (!updated_) {
    updated_ = true;
    flushAt_ = current_;
  }
  // Stays right when the clock wraps: current_ 5 and flushAt_ 0xFFFFFFFB give 10.
  int32_t slap = Diff(current_, flushAt_);
  if (slap >= kClockJump || slap < -kClockJump) {
    flushAt_ = current_;
    slap = 0;
  }
  if (slap < 0) return;
  flushAt_ += interval_;
  // Missed intervals are dropped, not made up: with interval_ 100 and flushAt_ 1000, a call at
  // 1250 flushes once and sets 1350.
  if (Diff(current_, flushAt_) >= 0) flushAt_ = current_ + interval_;
  Flush();
}

uint32_t Session::Check(uint32_t current) const {
  if (!updated_) return current;
  uint32_t flushAt = flushAt_;
  const int32_t slap = Diff(current, flushAt);
  if (slap >= kClockJump || slap < -kClockJump) flushAt = current;
  if (Diff(current, flushAt) >= 0) return current;
  // The wait is the shortest of the next flush, one interval and the resend times: a flush due in
  // 40 ms and a resend due in 15 give current + 15.
  int32_t wait = std::min(Diff(flushAt, current), static_cast<int32_t>(interval_));
  for (const Segment& segment : sendBuffer_) {
    const int32_t untilResend = Diff(segment.resendAt, current);
    if (untilResend <= 0) return current;
    wait = std::min(wait, untilResend);
  }
  return current + static_cast<uint32_t>(wait);
}

// One header serves the whole flush, so its segments share the same window and una.
// Acknowledgements and probes are packed first and can travel in one datagram with data.
void Session::Flush() {
  if (!updated_) return;
  SegmentHeader header;
  header.conv = conv_;
  header.wnd = FreeReceiveWindow();
  header.una = receiveNext_;
  FlushAcks(header);
  ScheduleWindowProbe();
  FlushProbes(header);
  MoveQueuedIntoWindow();
  FlushData(header);
}

uint16_t Session::FreeReceiveWindow() const {
  const size_t free = receiveQueue_.size() < receiveWindow_ ? receiveWindow_ - receiveQueue_.size() : 0;
  return static_cast<uint16_t>(std::min<size_t>(free, UINT16_MAX));
}

void Session::FlushAcks(SegmentHeader& header) {
  header.cmd = static_cast<uint8_t>(Command::Ack);
  for (const auto& [sn, ts] : pendingAcks_) {
    header.sn = sn;
    // The peer's own send time goes back unchanged, so that it can measure the round trip on its
    // clock.
    header.ts = ts;
    Append(header, nullptr);
    if (Logs(IKCP_LOG_OUT_ACK)) Log(IKCP_LOG_OUT_ACK, "out ack sn=" + std::to_string(sn));
  }
  pendingAcks_.clear();
}

// The first flush that finds the window shut just starts a 7000 ms timer. The first question goes
// out when that ends, and the following waits are 10500, 15750 and so on, up to 120000.
void Session::ScheduleWindowProbe() {
  if (remoteWindow_ != 0) {
    probeAt_ = 0;
    probeWait_ = 0;
    return;
  }
  // The peer's window is shut: ask it again after a wait that grows by half each time.
  if (probeWait_ == 0) {
    probeWait_ = kProbeFirst;
    probeAt_ = current_ + probeWait_;
  } else if (Diff(current_, probeAt_) >= 0) {
    probeWait_ = std::max(probeWait_, kProbeFirst);
    probeWait_ = std::min(probeWait_ + probeWait_ / 2, kProbeLimit);
    probeAt_ = current_ + probeWait_;
    probe_ |= kAskSend;
  }
}

void Session::FlushProbes(SegmentHeader& header) {
  header.sn = 0;
  header.ts = 0;
  if (probe_ & kAskSend) {
    header.cmd = static_cast<uint8_t>(Command::WindowAsk);
    Append(header, nullptr);
    if (Logs(IKCP_LOG_OUT_PROBE)) Log(IKCP_LOG_OUT_PROBE, "out window ask");
  }
  if (probe_ & kAskTell) {
    header.cmd = static_cast<uint8_t>(Command::WindowTell);
    Append(header, nullptr);
    if (Logs(IKCP_LOG_OUT_WINS)) Log(IKCP_LOG_OUT_WINS, "out window tell wnd=" + std::to_string(header.wnd));
  }
  probe_ = 0;
}

// With sendUna_ 10 and a window of 4, numbers 10 to 13 may be in flight. A window of 0 holds back
// new segments, but FlushData still resends old ones.
void Session::MoveQueuedIntoWindow() {
  uint32_t window = std::min(sendWindow_, remoteWindow_);
  if (!noCongestionControl_) window = std::min(window, congestionWindow_);
  while (!sendQueue_.empty() && Diff(sendNext_, sendUna_ + window) < 0) {
    Segment segment = std::move(sendQueue_.front());
    sendQueue_.pop_front();
    segment.sn = sendNext_++;
    sendBuffer_.push_back(std::move(segment));
  }
}

void Session::FlushData(SegmentHeader& header) {
  const uint32_t resendAfter = fastResend_ > 0 ? fastResend_ : UINT32_MAX;
  // With no-delay off, the first time-out is an eighth longer: rto_ 200 resends after 225 ms.
  const uint32_t firstDelay = nodelay_ == 0 ? static_cast<uint32_t>(rto_) >> 3 : 0;
  bool timedOut = false;
  bool fastResent = false;
  header.cmd = static_cast<uint8_t>(Command::Push);
  // A segment goes out when it is new, when its time-out has passed, or when enough
  // acknowledgements skipped it. The time-out case comes before the skip case and lengthens the
  // segment's wait.
  for (Segment& segment : sendBuffer_) {
    if (segment.xmit == 0) {
      segment.rto = static_cast<uint32_t>(rto_);
      segment.resendAt = current_ + segment.rto + firstDelay;
    } else if (Diff(current_, segment.resendAt) >= 0) {
      BackOff(segment);
      segment.resendAt = current_ + segment.rto;
      timedOut = true;
    } else if (segment.fastAck >= resendAfter && (segment.xmit <= fastLimit_ || fastLimit_ == 0)) {
      segment.fastAck = 0;
      segment.resendAt = current_ + segment.rto;
      fastResent = true;
    } else {
      continue;
    }
    ++segment.xmit;
    segment.ts = current_;
    header.frg = segment.frg;
    header.ts = segment.ts;
    header.sn = segment.sn;
    header.len = static_cast<uint32_t>(segment.data.size());
    Append(header, segment.data.data());
    header.len = 0;
    if (Logs(IKCP_LOG_OUT_DATA)) {
      Log(IKCP_LOG_OUT_DATA,
          "out data sn=" + std::to_string(segment.sn) + " xmit=" + std::to_string(segment.xmit));
    }
    // This marks the link for the caller to read; the loop goes on sending.
    if (segment.xmit >= deadLink_) state_ = UINT32_MAX;
  }
  EmitPending();
  AdjustCongestion(timedOut, fastResent, resendAfter);
}

// Lengthens the wait by mode. With segment.rto 200 and rto_ 300, mode 0 gives 500, mode 1 gives
// 300 and mode 2 gives 350.
void Session::BackOff(Segment& segment) const {
  uint32_t step = 0;
  if (nodelay_ == 0) {
    step = std::max(segment.rto, static_cast<uint32_t>(rto_));
  } else {
    step = (nodelay_ < 2 ? segment.rto : static_cast<uint32_t>(rto_)) / 2;
  }
  segment.rto = std::min(segment.rto + step, static_cast<uint32_t>(kRtoMax));
}

// A fast resend halves the threshold but keeps the window open: 20 in flight and resendAfter 2
// give ssthresh_ 10 and a window of 12. A time-out is applied second, so its window of 1 wins when
// both happened.
void Session::AdjustCongestion(bool timedOut, bool fastResent, uint32_t resendAfter) {
  if (fastResent) {
    const uint32_t inFlight = sendNext_ - sendUna_;
    ssthresh_ = std::max(inFlight / 2, kThresholdMin);
    congestionWindow_ = ssthresh_ + resendAfter;
    increment_ = congestionWindow_ * mss_;
  }
  if (timedOut) {
    ssthresh_ = std::max(congestionWindow_ / 2, kThresholdMin);
    congestionWindow_ = 1;
    increment_ = mss_;
  }
  // A window of 0 would keep new segments in sendQueue_ while congestion control is on.
  if (congestionWindow_ < 1) {
    congestionWindow_ = 1;
    increment_ = mss_;
  }
}

// Packs segments into one datagram and emits it first when the next would not fit. header.len must
// be at most mss_, so that a header and its data fit in packet_.
void Session::Append(const SegmentHeader& header, const uint8_t* data) {
  if (packetSize_ + kHeaderSize + header.len > mtu_) EmitPending();
  EncodeHeader(header, packet_.data() + packetSize_);
  if (header.len > 0) std::copy(data, data + header.len, packet_.data() + packetSize_ + kHeaderSize);
  packetSize_ += kHeaderSize + header.len;
}

// packet_ is reused for the next datagram, so the callback must send or copy the bytes before it
// returns. Without a callback the datagram is dropped.
void Session::EmitPending() {
  if (packetSize_ == 0) return;
  const auto size = static_cast<int>(packetSize_);
  packetSize_ = 0;
  if (Logs(IKCP_LOG_OUTPUT)) Log(IKCP_LOG_OUTPUT, "output " + std::to_string(size) + " bytes");
  if (output_ != nullptr) output_(reinterpret_cast<const char*>(packet_.data()), size, this, user_);
}

int Session::SetMtu(int mtu) {
  if (mtu < 50) return -1;
  mtu_ = static_cast<uint32_t>(mtu);
  // The smallest MTU, 50, leaves 26 data bytes, so mss_ stays above 0 for the divisions that use
  // it.
  mss_ = mtu_ - kHeaderSize;
  packet_.assign(mtu_, 0);
  return 0;
}

void Session::SetWindows(int sendWindow, int receiveWindow) {
  if (sendWindow > 0) sendWindow_ = static_cast<uint32_t>(sendWindow);
  if (receiveWindow > 0) receiveWindow_ = std::max(static_cast<uint32_t>(receiveWindow), kReceiveWindowFloor);
}

void Session::SetNoDelay(int nodelay, int interval, int resend, int noCongestionControl) {
  if (nodelay >= 0) {
    nodelay_ = nodelay;
    // Replaces a floor set through SetMinRto; rto_ itself changes at the next measurement.
    minRto_ = nodelay != 0 ? kRtoNoDelay : kRtoNormal;
  }
  if (interval >= 0) interval_ = static_cast<uint32_t>(std::clamp(interval, 10, 5000));
  if (resend >= 0) fastResend_ = static_cast<uint32_t>(resend);
  if (noCongestionControl >= 0) noCongestionControl_ = noCongestionControl != 0;
}

void Session::SetMinRto(int minRto) {
  // The cap keeps minRto_ within kRtoMax, which std::clamp in MeasureRtt requires of its bounds.
  if (minRto >= 0) minRto_ = std::min(minRto, kRtoMax);
}

// Callers that build text test Logs first, which saves the work for events that are switched off.
void Session::Log(int mask, const std::string& text) {
  if (Logs(mask)) writeLog_(text.c_str(), this, user_);
}

}  // namespace quillon::kcp
