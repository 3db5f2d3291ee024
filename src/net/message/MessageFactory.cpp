#include "net/message/MessageFactory.h"

#include <typeinfo>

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
  // Both classes are final, so the exact type tells them apart without a cast that searches.
  AbstractMessage* object = message.Get();
  if (typeid(*object) == typeid(GenericKeepAliveMessage)) {
    ThreadSafeCache<GenericKeepAliveMessage>::Release(
        Ref<GenericKeepAliveMessage>(static_cast<GenericKeepAliveMessage*>(object)));
  } else if (typeid(*object) == typeid(GenericMessage)) {
    ThreadSafeCache<GenericMessage>::Release(Ref<GenericMessage>(static_cast<GenericMessage*>(object)));
  }
}

}  // namespace quillon::MessageFactory
