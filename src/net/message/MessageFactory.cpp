#include "net/message/MessageFactory.h"

#include <typeinfo>
#include <vector>

#include "core/pools/ObjectPool.h"
#include "core/pools/ThreadSafeCache.h"

namespace quillon::MessageFactory {
namespace {

/// Messages of one class released on this thread, handed out again first on it, so that a thread that
/// both parses and dispatches (the main thread, without the background loop) takes no lock a message.
/// Past its size, releases go to the shared pool, and a thread that only takes draws from it.
template <class T>
class LocalStack {
 public:
  static Ref<T> Get() {
    std::vector<Ref<T>>& stack = Stack();
    if (stack.empty()) return ThreadSafeCache<T>::Get();
    Ref<T> message = std::move(stack.back());
    stack.pop_back();
    message->idleInPool = false;
    return message;
  }
  static void Release(Ref<T> message) {
    if (message->idleInPool) return detail::ReportDoubleRelease();
    std::vector<Ref<T>>& stack = Stack();
    if (stack.size() >= kSize) return ThreadSafeCache<T>::Release(std::move(message));
    message->idleInPool = true;
    stack.push_back(std::move(message));
  }

 private:
  static constexpr size_t kSize = 1024;
  static std::vector<Ref<T>>& Stack() {
    thread_local std::vector<Ref<T>> stack = [] {
      std::vector<Ref<T>> made;
      made.reserve(kSize);
      return made;
    }();
    return stack;
  }
};

}  // namespace

Ref<AbstractMessage> Create(int16_t header) {
  switch (header) {
    case AbstractMessage::KEEP_ALIVE_FLAG:
      return LocalStack<GenericKeepAliveMessage>::Get();
    case AbstractMessage::GENERIC_HEADER_FLAG:
      return LocalStack<GenericMessage>::Get();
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
    LocalStack<GenericKeepAliveMessage>::Release(
        Ref<GenericKeepAliveMessage>(static_cast<GenericKeepAliveMessage*>(object)));
  } else if (typeid(*object) == typeid(GenericMessage)) {
    LocalStack<GenericMessage>::Release(Ref<GenericMessage>(static_cast<GenericMessage*>(object)));
  }
}

}  // namespace quillon::MessageFactory
