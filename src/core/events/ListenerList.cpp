#include "core/events/ListenerList.h"

namespace quillon {

namespace {
Ref<Dispatcher> RequireRuntimeDispatcher() {
  Ref<Dispatcher> dispatcher = Dispatcher::Runtime();
  if (!dispatcher) throw NullReferenceError("the runtime's dispatcher does not exist yet");
  return dispatcher;
}
}  // namespace

ListenerList::ListenerList() : dispatcher_(RequireRuntimeDispatcher()) {}

ListenerList::ListenerList(Ref<Dispatcher> dispatcher) : dispatcher_(std::move(dispatcher)) {}

ListenerList& ListenerList::Append(const TypeInfo& type, EventCallback callback) {
  list_.push_back({&type, std::move(callback)});
  return *this;
}

ListenerList& ListenerList::Subscribe() {
  Target().Subscribes(*this);
  return *this;
}

void ListenerList::Unsubscribe(bool unload) {
  Target().Unsubscribes(*this);
  if (unload) {
    list_.clear();
    dispatcher_ = nullptr;
  }
}

Dispatcher& ListenerList::Target() const {
  if (!dispatcher_) throw NullReferenceError("the listener list has been unloaded");
  return *dispatcher_;
}

}  // namespace quillon
