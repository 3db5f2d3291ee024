/*
 * Exposes Session through plain C functions. The control block is the Session itself, so each call
 * goes straight to a method on the pointer, with byte pointers cast where needed. Apart from
 * ikcp_release, the functions dereference kcp without a check, so it must not be null.
 */
#include "platform/kcp/Kcp.h"

#include <new>

#include "platform/kcp/Session.h"

using quillon::kcp::Session;

namespace {

const uint8_t* Bytes(const char* data) { return reinterpret_cast<const uint8_t*>(data); }

}  // namespace

extern "C" {

// The nothrow form gives null when the block itself cannot be allocated, instead of throwing to a
// C-style caller.
ikcpcb* ikcp_create(uint32_t conv, void* user) { return new (std::nothrow) Session(conv, user); }

// Deleting null does nothing, and after the call the pointer must not be used again.
void ikcp_release(ikcpcb* kcp) { delete kcp; }

void ikcp_setoutput(ikcpcb* kcp, ikcp_output_fn output) { kcp->SetOutput(output); }

void ikcp_setloghandler(ikcpcb* kcp, ikcp_log_fn writelog) { kcp->SetLogHandler(writelog); }

void ikcp_setlogmask(ikcpcb* kcp, int mask) { kcp->SetLogMask(mask); }

int ikcp_recv(ikcpcb* kcp, char* buffer, int length) {
  return kcp->Receive(reinterpret_cast<uint8_t*>(buffer), length);
}

int ikcp_peeksize(const ikcpcb* kcp) { return kcp->PeekSize(); }

int ikcp_send(ikcpcb* kcp, const char* data, int length) { return kcp->Send(Bytes(data), length); }

int ikcp_input(ikcpcb* kcp, const char* data, long size) { return kcp->Input(Bytes(data), size); }

void ikcp_update(ikcpcb* kcp, uint32_t current) { kcp->Update(current); }

void ikcp_setcurrent(ikcpcb* kcp, uint32_t current) { kcp->SetCurrent(current); }

uint32_t ikcp_check(const ikcpcb* kcp, uint32_t current) { return kcp->Check(current); }

void ikcp_flush(ikcpcb* kcp) { kcp->Flush(); }

int ikcp_setmtu(ikcpcb* kcp, int mtu) { return kcp->SetMtu(mtu); }

// SetWindows reports nothing, so the result is 0 even for values that it ignores.
int ikcp_wndsize(ikcpcb* kcp, int sndwnd, int rcvwnd) {
  kcp->SetWindows(sndwnd, rcvwnd);
  return 0;
}

int ikcp_nodelay(ikcpcb* kcp, int nodelay, int interval, int resend, int nc) {
  kcp->SetNoDelay(nodelay, interval, resend, nc);
  return 0;
}

void ikcp_setminrto(ikcpcb* kcp, int minrto) { kcp->SetMinRto(minrto); }

int ikcp_waitsnd(const ikcpcb* kcp) { return kcp->WaitingToSend(); }

uint32_t ikcp_getstate(const ikcpcb* kcp) { return kcp->State(); }

int ikcp_getsrtt(const ikcpcb* kcp) { return kcp->SmoothedRtt(); }

int ikcp_getrttval(const ikcpcb* kcp) { return kcp->RttVariation(); }

int ikcp_getrto(const ikcpcb* kcp) { return kcp->Rto(); }

int ikcp_getminrto(const ikcpcb* kcp) { return kcp->MinRto(); }
}
