/*
 * Drives a KCP session and turns its C-style callbacks into delegates. The session is given this
 * object as its user pointer, and the static callbacks use that to find their way back. Outgoing
 * messages are queued by sendMessage and leave through onWriteToNetwork when the session sends;
 * incoming datagrams enter through onReadFromNetwork and come out as whole messages in update.
 * Delegates run inside these calls and may close the peer or release it, which is why several
 * methods hold a reference and test the session again.
 */
#include "net/PeerKcp.h"

#include <chrono>
#include <ctime>

#include "base/Error.h"
#include "base/Text.h"
#include "platform/kcp/Kcp.h"

namespace quillon {
namespace {

constexpr uint32_t kPickConv = 0xFFFFFFFF;
constexpr size_t kInitialReceiveBuffer = 1024;

// The settings the game server runs with.
constexpr int kNoDelay = 1;
constexpr int kIntervalMs = 10;
constexpr int kFastResend = 5;
constexpr int kNoCongestionControl = 1;
constexpr int kMtu = 400;
constexpr int kMinRtoMs = 80;
constexpr int kWindow = 64;

int64_t MonotonicMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t LocalSecondsSinceYearOne() {
  constexpr int64_t kYearOneToUnixEpoch = 62135596800;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // `tm_gmtoff` is the offset east of UTC in seconds, so a zone one hour ahead adds 3600.
  return kYearOneToUnixEpoch + static_cast<int64_t>(now) + local.tm_gmtoff;
}

// The session receives a bare pointer and a length, so this is where the length is held against
// the real size of the data.
void CheckLength(std::span<const uint8_t> bytes, int32_t length, const char* what) {
  if (length < 0 || static_cast<size_t>(length) > bytes.size()) {
    throw ArgumentError(std::string(what) + ": length " + ToText(length) + " outside the " +
                        ToText(bytes.size()) + " bytes given");
  }
}

}  // namespace

const TypeInfo& PeerKcp::StaticType() {
  static const TypeInfo type = ClassBuilder<PeerKcp, Object>("PeerKcp").Build();
  return type;
}

PeerKcp::Clocks PeerKcp::SystemClocks() {
  return {Delegate<int64_t()>::Bind(&MonotonicMilliseconds),
          Delegate<int64_t()>::Bind(&LocalSecondsSinceYearOne)};
}

PeerKcp::PeerKcp(Clocks clocks) : clocks_(std::move(clocks)), receiveSteam_(kInitialReceiveBuffer) {}

PeerKcp::~PeerKcp() { close(); }

bool PeerKcp::connect(uint32_t defaultConv) {
  // Releases an earlier session first, so a failed create leaves the peer unconnected rather than
  // on its old conversation.
  close();
  // The mask keeps the low 31 bits, so a picked id can never equal kPickConv. For example,
  // 62135596800 seconds gives 2006054656.
  conv_ = defaultConv == kPickConv ? static_cast<uint32_t>(clocks_.seconds() & 0x7FFFFFFF) : defaultConv;
  session_ = ikcp_create(conv_, this);
  if (session_ == nullptr) {
    Log(LogSeverity::Error, "Create kcp failed. conv: " + ToText(conv_));
    return false;
  }
  Log(LogSeverity::Info, "Create kcp success. conv:" + ToText(conv_));
  ikcp_setoutput(session_, &onWriteToNetwork);
  ikcp_setloghandler(session_, &onWriteLog);
  // Has to follow the create, since setLogMask does nothing without a session.
  setLogMask(verbose ? LOG_ALL : LOG_NONE);
  ikcp_nodelay(session_, kNoDelay, kIntervalMs, kFastResend, kNoCongestionControl);
  ikcp_setmtu(session_, kMtu);
  ikcp_setminrto(session_, kMinRtoMs);  // after the no-delay setting, which resets the floor
  ikcp_wndsize(session_, kWindow, kWindow);
  // Makes the conversation's clock start near 0 for each new session.
  startTime_ = clocks_.milliseconds();
  return true;
}

void PeerKcp::close() {
  if (session_ == nullptr) return;
  ikcp_release(session_);
  session_ = nullptr;
}

void PeerKcp::update() {
  if (session_ == nullptr) return;
  const Ref<PeerKcp> keepAlive = RefTo(this);  // a callback may drop the last other reference
  ikcp_update(session_, getCurrentTime());
  // KCP sets its state to this value, -1 as unsigned, once a segment has been resent too many
  // times.
  if (ikcp_getstate(session_) == 0xFFFFFFFF) {
    // The handler runs before the release, so `connected()` is still true when it is called.
    if (onDisconnect) onDisconnect();
    close();
    return;
  }
  // The session is tested on each round because the receive handler may have called close. A
  // peeked size of 0 or less means no whole message is waiting.
  for (int size; session_ != nullptr && (size = ikcp_peeksize(session_)) > 0;) {
    // Must come before the receive, as KCP refuses to deliver a message into a buffer smaller than
    // it.
    resizeReceiveStream(size);
    const int received = ikcp_recv(session_, reinterpret_cast<char*>(receiveSteam_.data()),
                                   static_cast<int>(receiveSteam_.size()));
    if (received <= 0) {
      Log(LogSeverity::Info, "PeerKcp recv error: " + ToText(received));
      break;
    }
    // The span points into the shared receive buffer, which the next round overwrites.
    if (onReceiveData)
      onReceiveData(std::span<const uint8_t>(receiveSteam_.data(), static_cast<size_t>(received)));
  }
}

void PeerKcp::updateTime() {
  if (session_ != nullptr) ikcp_setcurrent(session_, getCurrentTime());
}

void PeerKcp::flush() {
  if (session_ == nullptr) return;
  // Flushing calls `onSendData`, whose handler may drop the last other reference.
  const Ref<PeerKcp> keepAlive = RefTo(this);
  updateTime();
  ikcp_flush(session_);
}

PeerKcp::SendResult PeerKcp::sendMessage(std::span<const uint8_t> data, int32_t length) {
  // Checked before the session, so a bad length throws even when the peer is not connected.
  CheckLength(data, length, "PeerKcp.sendMessage");
  if (session_ == nullptr) return SendResult::NotConnected;
  const int result = ikcp_send(session_, reinterpret_cast<const char*>(data.data()), length);
  return result < 0 ? SendResult::Refused : SendResult::Queued;
}

void PeerKcp::onReadFromNetwork(std::span<const uint8_t> buffer, int32_t length) {
  CheckLength(buffer, length, "PeerKcp.onReadFromNetwork");
  if (session_ == nullptr) return;
  // A rejected datagram can lead to `onDisconnect`, and the peer must outlive that handler.
  const Ref<PeerKcp> keepAlive = RefTo(this);
  const int result = ikcp_input(session_, reinterpret_cast<const char*>(buffer.data()), length);
  if (result != 0) ReportRejectedDatagram(result);
}

void PeerKcp::ReportRejectedDatagram(int result) {
  switch (result) {
    case -1:
      Log(LogSeverity::Error, "kcp(-1) 包头长度不足");
      break;
    case -2:
      Log(LogSeverity::Error, "kcp(-2) 数据长度不足");
      break;
    case -3:
      // A peer that speaks another protocol: the link is over.
      Log(LogSeverity::Warning, "kcp(-3) 协议号不匹配");
      if (onDisconnect) {
        // Here the release comes first, so the handler already finds `connected()` false and may
        // connect again without the new session being closed afterwards.
        close();
        onDisconnect();
      }
      break;
    case -4:
      Log(LogSeverity::Error, "kcp(-4) conv不匹配");
      break;
    default:
      Log(LogSeverity::Error, "kcp unknown error: " + ToText(result));
      break;
  }
}

int32_t PeerKcp::getPingTime() const { return session_ != nullptr ? ikcp_getsrtt(session_) : -1; }

uint32_t PeerKcp::getCurrentTime() const {
  // Narrowing keeps the low 32 bits: 4294967301 ms after connect reads as 5.
  return static_cast<uint32_t>(clocks_.milliseconds() - startTime_);
}

void PeerKcp::resizeReceiveStream(int32_t dataSize) {
  if (dataSize <= 0 || static_cast<size_t>(dataSize) <= receiveSteam_.size()) return;
  const size_t roundedUp = (static_cast<size_t>(dataSize) + 7) / 8 * 8;
  // At least doubles, so that slowly growing messages do not each cause a new allocation. From
  // 1024 bytes, a message of 1500 gives 2048 and one of 3001 gives 3008.
  const size_t length = std::max(roundedUp, receiveSteam_.size() * 2);
  Log(LogSeverity::Info, "PeerKcp: resize receive steam to size: " + ToText(length));
  receiveSteam_.assign(length, 0);
}

void PeerKcp::setLogMask(int32_t mask) {
  if (session_ != nullptr) ikcp_setlogmask(session_, mask);
}

int PeerKcp::onWriteToNetwork(const char* data, int length, kcp::Session*, void* user) {
  auto* peer = static_cast<PeerKcp*>(user);
  if (peer == nullptr || !peer->onSendData) return length;
  // Keeps a standard exception from a send handler from unwinding through the session while it is
  // in the middle of sending.
  try {
    peer->onSendData(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(data), static_cast<size_t>(length)));
  } catch (const std::exception& error) {
    // The layer counts the datagram as sent either way; its resend covers a datagram that got lost here.
    peer->Log(LogSeverity::Exception, DescribeException(error));
  }
  return length;
}

void PeerKcp::onWriteLog(const char* text, kcp::Session*, void* user) {
  if (auto* peer = static_cast<PeerKcp*>(user)) peer->Log(LogSeverity::Info, text);
}

void PeerKcp::Log(LogSeverity severity, const std::string& text) {
  if (onLog) onLog(severity, text);
}

}  // namespace quillon
