#include "net/message/MessageFactory.h"

#include "core/pools/ThreadSafeCache.h"

namespace quillon::MessageFactory {

Ref<AbstractMessage> Create(int16_t header) {
  switch (header) {
    case AbstractMessage::KEEP_ALIVE_FLAG:
      return ThreadSafeCache<GenericKeepAliveMessage>::Get();
    case AbstractMessage::GENERIC_HEADER_FLAG:
      return ThreadSafeCache<GenericMessage>::Get();
    default:
      return nullptr;
  }
}

void Release(Ref<AbstractMessage> message) {
  if (!message) return;
  message->clear();
  if (auto keepAlive = message.As<GenericKeepAliveMessage>()) {
    ThreadSafeCache<GenericKeepAliveMessage>::Release(std::move(keepAlive));
  } else if (auto generic = message.As<GenericMessage>()) {
    ThreadSafeCache<GenericMessage>::Release(std::move(generic));
  }
}

}  // namespace quillon::MessageFactory
