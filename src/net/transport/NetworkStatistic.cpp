/*
 * Counts traffic in atomics that are updated without a lock: totals by adding, maxima through a
 * compare-and-swap loop. Packets feed the byte totals, while messages feed just their count and
 * largest size. Describe formats the counters into one text, and LogDebugData sends that to the
 * log.
 */
#include "net/transport/NetworkStatistic.h"

#include "base/Text.h"
#include "net/transport/NetServices.h"

namespace quillon {
namespace {

// A failed exchange reloads `seen`, so the larger value wins. With a maximum of 100 and a value of
// 150, if another thread stores 200 first, the loop sees 200 and stops.
void RaiseTo(std::atomic<int32_t>& maximum, int32_t value) {
  int32_t seen = maximum.load(std::memory_order_relaxed);
  while (value > seen && !maximum.compare_exchange_weak(seen, value, std::memory_order_relaxed)) {
  }
}

}  // namespace

const TypeInfo& NetworkStatistic::StaticType() {
  static const TypeInfo type = ClassBuilder<NetworkStatistic, Object>("Quillon.NetworkStatistic").Build();
  return type;
}

void NetworkStatistic::Reset() {
  // Two loops, because the byte totals are 64-bit atomics and the others 32-bit, and one braced
  // list holds one pointer type.
  for (auto* counter : {&sendDataSize, &receiveDataSize}) counter->store(0);
  for (auto* counter :
       {&sendPacketCount, &receivePacketCount, &sendMessageCount, &receiveMessageCount, &sendMaxPacketSize,
        &receiveMaxPacketSize, &sendMaxMessageSize, &receiveMaxMessageSize})
    counter->store(0);
}

void NetworkStatistic::SendMessage(int32_t length) {
  sendMessageCount.fetch_add(1, std::memory_order_relaxed);
  RaiseTo(sendMaxMessageSize, length);
}

void NetworkStatistic::ReceiveMessage(int32_t length) {
  receiveMessageCount.fetch_add(1, std::memory_order_relaxed);
  RaiseTo(receiveMaxMessageSize, length);
}

void NetworkStatistic::SendPacket(int32_t length) {
  // Relaxed order is enough: no counter tells a reader that other data is ready.
  sendDataSize.fetch_add(length, std::memory_order_relaxed);
  sendPacketCount.fetch_add(1, std::memory_order_relaxed);
  RaiseTo(sendMaxPacketSize, length);
}

void NetworkStatistic::ReceivePacket(int32_t length) {
  receiveDataSize.fetch_add(length, std::memory_order_relaxed);
  receivePacketCount.fetch_add(1, std::memory_order_relaxed);
  RaiseTo(receiveMaxPacketSize, length);
}

// Each counter is loaded separately, so a text made during traffic may include a packet's bytes
// but not yet its count.
std::string NetworkStatistic::Describe(const std::string& key) const {
  return Format(
      "[{0}] send bytes: {1}, receive bytes: {2}\nsend packet: {3}, receive packet: {4}\nsend message: {5}, "
      "receive message: {6}\nsend max packet size: {7}, receive max packet size: {8}\nsend max message size: "
      "{9}, receive max message size: {10}",
      key, sendDataSize.load(), receiveDataSize.load(), sendPacketCount.load(), receivePacketCount.load(),
      sendMessageCount.load(), receiveMessageCount.load(), sendMaxPacketSize.load(),
      receiveMaxPacketSize.load(), sendMaxMessageSize.load(), receiveMaxMessageSize.load());
}

void NetworkStatistic::LogDebugData(std::string key) const {
  NetServices::Log(LogSeverity::Info, Describe(key));
}

}  // namespace quillon
