#pragma once
/// The reliable-datagram layer's C-style interface: one control block a conversation, fed with received
/// datagrams and a clock, emitting datagrams through an output callback and whole messages in order.
/// Works in message mode: every `ikcp_send` arrives as one `ikcp_recv`. Times are milliseconds on a 32-bit
/// clock that the caller drives and that may wrap. Nothing here locks: the caller serialises every call
/// on one control block, and the callbacks run synchronously inside the call that caused them; they must
/// not call back into the same control block.

#include <cstdint>

namespace quillon::kcp {
class Session;
}

/// A conversation's control block.
using ikcpcb = quillon::kcp::Session;

/// Carries one datagram to the peer; `user` is the value given to `ikcp_create`. The result is not read.
using ikcp_output_fn = int (*)(const char* data, int length, ikcpcb* kcp, void* user);

/// Receives one log line of the events the log mask selects.
using ikcp_log_fn = void (*)(const char* text, ikcpcb* kcp, void* user);

/// Log mask bits: which events reach the log callback.
enum : int {
  IKCP_LOG_OUTPUT = 1,
  IKCP_LOG_INPUT = 2,
  IKCP_LOG_SEND = 4,
  IKCP_LOG_RECV = 8,
  IKCP_LOG_IN_DATA = 16,
  IKCP_LOG_IN_ACK = 32,
  IKCP_LOG_IN_PROBE = 64,
  IKCP_LOG_IN_WINS = 128,
  IKCP_LOG_OUT_DATA = 256,
  IKCP_LOG_OUT_ACK = 512,
  IKCP_LOG_OUT_PROBE = 1024,
  IKCP_LOG_OUT_WINS = 2048,
};

extern "C" {

/// A new control block for conversation `conv`, or null when memory runs out.
ikcpcb* ikcp_create(uint32_t conv, void* user);
/// Frees a control block and everything it still holds; null is allowed.
void ikcp_release(ikcpcb* kcp);
/// Sets the callback that carries outgoing datagrams.
void ikcp_setoutput(ikcpcb* kcp, ikcp_output_fn output);
/// Sets the callback that receives log lines.
void ikcp_setloghandler(ikcpcb* kcp, ikcp_log_fn writelog);
/// Chooses the events that are logged (`IKCP_LOG_*` bits).
void ikcp_setlogmask(ikcpcb* kcp, int mask);

/// Copies the next whole message into `buffer` and returns its size: -1 when none has arrived, -2 when
/// it is still incomplete, -3 when `length` is too small for it.
int ikcp_recv(ikcpcb* kcp, char* buffer, int length);
/// Size of the next whole message, or -1 when none is complete.
int ikcp_peeksize(const ikcpcb* kcp);
/// Queues one message: 0, or -1 for a negative length, -2 for a message needing more fragments than a
/// receive window holds.
int ikcp_send(ikcpcb* kcp, const char* data, int length);
/// Takes one received datagram: 0, -1 shorter than a header, -2 a segment's data runs past the end, -3 an
/// unknown command, -4 another conversation id. Segments before a rejected one have been taken.
int ikcp_input(ikcpcb* kcp, const char* data, long size);

/// Sets the clock and flushes when the internal interval has passed.
void ikcp_update(ikcpcb* kcp, uint32_t current);
/// Sets the clock without flushing.
void ikcp_setcurrent(ikcpcb* kcp, uint32_t current);
/// The clock at which `ikcp_update` next has work, no later than one interval ahead.
uint32_t ikcp_check(const ikcpcb* kcp, uint32_t current);
/// Emits what is due at the current clock: acknowledgements, window probes, new and resent data.
void ikcp_flush(ikcpcb* kcp);

/// Largest datagram emitted, at least 50 bytes: 0, or -1 when too small.
int ikcp_setmtu(ikcpcb* kcp, int mtu);
/// Send and receive windows in segments; values of 0 or less keep the current ones. The receive window
/// never goes below 128. Returns 0.
int ikcp_wndsize(ikcpcb* kcp, int sndwnd, int rcvwnd);
/// Tuning: no-delay mode (0 off, 1 on, 2 gentler back-off), internal interval in ms (10 to 5000), the
/// number of skipping acknowledgements that resend a segment (0 never), and congestion control off (1).
/// A negative value keeps the current setting. Returns 0.
int ikcp_nodelay(ikcpcb* kcp, int nodelay, int interval, int resend, int nc);
/// Floor of the retransmission time-out, ms; `ikcp_nodelay` resets it, so it is set afterwards.
void ikcp_setminrto(ikcpcb* kcp, int minrto);

/// Segments queued or in flight that the peer has not acknowledged.
int ikcp_waitsnd(const ikcpcb* kcp);
/// 0 while the link lives, 0xFFFFFFFF once one segment has been sent too many times.
uint32_t ikcp_getstate(const ikcpcb* kcp);
/// Smoothed round-trip time, ms; 0 before the first measurement.
int ikcp_getsrtt(const ikcpcb* kcp);
/// Round-trip variation, ms.
int ikcp_getrttval(const ikcpcb* kcp);
/// Current retransmission time-out, ms.
int ikcp_getrto(const ikcpcb* kcp);
/// Floor of the retransmission time-out, ms.
int ikcp_getminrto(const ikcpcb* kcp);
}
