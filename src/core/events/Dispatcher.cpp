#include "core/events/Dispatcher.h"

#include <algorithm>

#include "core/containers/ListExtension.h"
#include "core/events/ListenerList.h"
#include "platform/engine/log/Debug.h"

namespace quillon {

namespace {
Ref<Dispatcher>& RuntimeSlot() {
  static Ref<Dispatcher> dispatcher;
  return dispatcher;
}
}  // namespace

const TypeInfo& Dispatcher::StaticType() {
  static const TypeInfo type = ClassBuilder<Dispatcher, Object>("Quillon.Dispatcher").Build();
  return type;
}

Dispatcher::Dispatcher() : table_(MakeRef<Table>()) {}

Ref<Dispatcher> Dispatcher::Runtime() { return RuntimeSlot(); }
void Dispatcher::SetRuntime(Ref<Dispatcher> dispatcher) { RuntimeSlot() = std::move(dispatcher); }

void Dispatcher::Subscribe(const TypeInfo& eventType, const EventCallback& callback) {
  Ref<ListenerNode>& node = table_->listeners[&eventType];
  if (!node) node = MakeRef<ListenerNode>();
  ListExtension::AddUnique(node->callbacks, callback);
}

void Dispatcher::Unsubscribe(const TypeInfo& eventType, const EventCallback& callback) {
  auto found = table_->listeners.find(&eventType);
  if (found == table_->listeners.end()) return;
  ListenerNode& node = *found->second;
  auto slot = std::find(node.callbacks.begin(), node.callbacks.end(), callback);
  if (slot == node.callbacks.end()) return;
  if (node.lockCounter != 0) {
    *slot = nullptr;
    node.dirty = true;
    return;
  }
  node.callbacks.erase(slot);
  if (node.callbacks.empty()) table_->listeners.erase(&eventType);
}

bool Dispatcher::Emit(const Ref<EventBase>& eventArg, const TypeInfo* eventType) {
  if (eventType == nullptr) {
    if (!eventArg) throw NullReferenceError("an event needs a record or a type");
    eventType = &eventArg->GetType();
  }
  Ref<Table> table = table_;
  auto found = table->listeners.find(eventType);
  if (found == table->listeners.end()) return false;
  Ref<ListenerNode> node = found->second;
  bool called = false;
  ++node->lockCounter;
  Deliver(*node, eventArg, called);
  --node->lockCounter;
  FinishEmission(*table, eventType, node);
  return called;
}

void Dispatcher::Deliver(ListenerNode& node, const Ref<EventBase>& eventArg, bool& called) {
  // The length is read before every step, so callbacks subscribed meanwhile are called too.
  for (size_t i = 0; i < node.callbacks.size(); ++i) {
    if (!node.callbacks[i]) continue;
    const EventCallback callback = node.callbacks[i];
    called = true;
    try {
      callback(eventArg);
    } catch (const std::exception& error) {
      engine::Debug::LogException(error);
    }
  }
}

void Dispatcher::FinishEmission(Table& table, const TypeInfo* type, const Ref<ListenerNode>& node) {
  if (!node->dirty || node->lockCounter != 0) return;
  ListExtension::RemoveNull(node->callbacks);
  node->dirty = false;
  // The node may have been removed, or replaced by a new one, while the emission ran.
  auto found = table.listeners.find(type);
  if (node->callbacks.empty() && found != table.listeners.end() && found->second == node) {
    table.listeners.erase(type);
  }
}

void Dispatcher::Subscribes(const ListenerList& listeners) {
  for (const auto& pair : listeners.Pairs()) Subscribe(*pair.type, pair.callback);
}

void Dispatcher::Unsubscribes(const ListenerList& listeners) {
  for (const auto& pair : listeners.Pairs()) Unsubscribe(*pair.type, pair.callback);
}

void Dispatcher::Clear() { table_->listeners.clear(); }

void Dispatcher::RemoveListeners(const TypeInfo& eventType) { table_->listeners.erase(&eventType); }

int32_t Dispatcher::GetListenerCount(const TypeInfo& eventType) const {
  auto found = table_->listeners.find(&eventType);
  return found == table_->listeners.end() ? 0 : static_cast<int32_t>(found->second->callbacks.size());
}

}  // namespace quillon
