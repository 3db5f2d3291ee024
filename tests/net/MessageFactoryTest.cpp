#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <unordered_set>
#include <vector>

#include "net/message/MessageFactory.h"
#include "support/NetLogCapture.h"

namespace quillon {
namespace {

// A message given back twice is reported and kept once, so that the next two takers get two objects.
TEST(MessageFactory, ADoubleReleaseIsReportedAndKeptOnce) {
  testing::NetLogCapture log;
  const Ref<AbstractMessage> message = MessageFactory::Create(AbstractMessage::GENERIC_HEADER_FLAG);
  MessageFactory::Release(message);
  MessageFactory::Release(message);
  EXPECT_TRUE(log.Has(LogSeverity::Error, "already released to pool"));
  const Ref<AbstractMessage> first = MessageFactory::Create(AbstractMessage::GENERIC_HEADER_FLAG);
  const Ref<AbstractMessage> second = MessageFactory::Create(AbstractMessage::GENERIC_HEADER_FLAG);
  EXPECT_NE(first.Get(), second.Get());
  MessageFactory::Release(first);
  MessageFactory::Release(second);
}

// As with the background loop: one thread makes messages and another gives them back, many times over,
// while the giving thread also makes its own. No object is ever held by two at once.
TEST(MessageFactory, MessagesMadeOnOneThreadAndGivenBackOnAnotherAreNeverShared) {
  std::mutex lock;
  std::unordered_set<const AbstractMessage*> held;
  std::atomic<bool> shared{false};
  const auto take = [&] {
    Ref<AbstractMessage> message = MessageFactory::Create(AbstractMessage::GENERIC_HEADER_FLAG);
    std::lock_guard guard(lock);
    if (!held.insert(message.Get()).second) shared = true;
    return message;
  };
  const auto giveBack = [&](Ref<AbstractMessage> message) {
    {
      std::lock_guard guard(lock);
      held.erase(message.Get());
    }
    MessageFactory::Release(std::move(message));
  };
  std::vector<Ref<AbstractMessage>> handOver;
  std::mutex handOverLock;
  std::thread maker([&] {
    for (int round = 0; round < 500; ++round) {
      std::vector<Ref<AbstractMessage>> made;
      for (int i = 0; i < 64; ++i) made.push_back(take());
      std::lock_guard guard(handOverLock);
      for (Ref<AbstractMessage>& message : made) handOver.push_back(std::move(message));
    }
  });
  for (int round = 0; round < 2000; ++round) {
    std::vector<Ref<AbstractMessage>> taken;
    {
      std::lock_guard guard(handOverLock);
      taken.swap(handOver);
    }
    Ref<AbstractMessage> own = take();
    for (Ref<AbstractMessage>& message : taken) giveBack(std::move(message));
    giveBack(std::move(own));
  }
  maker.join();
  for (Ref<AbstractMessage>& message : handOver) giveBack(std::move(message));
  EXPECT_FALSE(shared);
}

}  // namespace
}  // namespace quillon
