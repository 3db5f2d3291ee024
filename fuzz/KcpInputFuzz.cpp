// Feeds arbitrary datagrams to a session that is itself sending, and lets it answer: nothing a peer sends
// may crash it or make it read or write outside its buffers.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/kcp/Kcp.h"

namespace {

int Discard(const char*, int length, ikcpcb*, void*) { return length; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first four bytes choose the conversation id so that the fuzzer can reach past the id check.
  uint32_t conv = 0;
  if (size >= 4) std::memcpy(&conv, data, 4);
  ikcpcb* kcp = ikcp_create(conv, nullptr);
  ikcp_setoutput(kcp, &Discard);
  ikcp_nodelay(kcp, 1, 10, 5, 1);
  ikcp_setmtu(kcp, 400);
  ikcp_setminrto(kcp, 80);
  ikcp_wndsize(kcp, 64, 64);
  const char message[1000] = {};
  ikcp_send(kcp, message, sizeof(message));
  uint32_t now = 0;
  ikcp_update(kcp, now);
  // Cut the input into datagrams at every 0xFF 0xFF pair; each is fed, then time moves on.
  size_t start = 0;
  for (size_t i = 0; i <= size; ++i) {
    if (i < size && !(i + 1 < size && data[i] == 0xFF && data[i + 1] == 0xFF)) continue;
    ikcp_input(kcp, reinterpret_cast<const char*>(data + start), static_cast<long>(i - start));
    now += 10;
    ikcp_update(kcp, now);
    char buffer[64 * 1024];
    while (ikcp_recv(kcp, buffer, sizeof(buffer)) >= 0) {
    }
    start = i + 2;
    ++i;
  }
  ikcp_release(kcp);
  return 0;
}
