#pragma once
/// Typed in-process events: a record is delivered to the callbacks subscribed to its exact type.

#include <cstdint>
#include <vector>

#include "base/Delegate.h"
#include "base/OrderedMap.h"
#include "core/events/EventBase.h"

namespace quillon {

class ListenerList;

/// A callback of any event type; the record may be null.
using EventCallback = Delegate<void(const Ref<EventBase>&)>;

/// Matching is by exact type: a record derived from another reaches only the callbacks of its own type.
/// Callbacks may emit, subscribe and unsubscribe while an emission runs, and may drop the dispatcher's
/// owner: the walked list stays alive until the emission ends. Main thread only.
class Dispatcher : public Extends<Dispatcher, Object> {
 public:
  static const TypeInfo& StaticType();

  Dispatcher();

  /// The process's one dispatcher, owned by the root runtime object, which installs it when it is made;
  /// null before that.
  static Ref<Dispatcher> Runtime();
  static void SetRuntime(Ref<Dispatcher> dispatcher);

  /// Appends the callback unless the type's list already holds it.
  void Subscribe(const TypeInfo& eventType, const EventCallback& callback);
  /// Removes the callback; inside an emission of that type its slot is only emptied until the outermost
  /// emission ends.
  void Unsubscribe(const TypeInfo& eventType, const EventCallback& callback);

  /// Delivers the record to the callbacks of `eventType`, or of the record's own type when that is null;
  /// true when at least one callback was called (one that threw counts). Throws NullReferenceError when
  /// both are null. A callback's exception is logged and the others still run.
  bool Emit(const Ref<EventBase>& eventArg, const TypeInfo* eventType = nullptr);
  /// The callbacks of T with a null record.
  template <class T>
  bool Emit() {
    return Emit(nullptr, &T::StaticType());
  }

  void Subscribes(const ListenerList& listeners);
  void Unsubscribes(const ListenerList& listeners);

  /// Removes every type's callbacks.
  void Clear();
  void RemoveListeners(const TypeInfo& eventType);
  /// The length of the type's list, slots emptied by a running emission included.
  int32_t GetListenerCount(const TypeInfo& eventType) const;

 private:
  struct ListenerNode final : Object {
    std::vector<EventCallback> callbacks;
    int32_t lockCounter = 0;
    bool dirty = false;
  };
  // Kept alive by every running emission, so that the dispatcher's owner may go away inside a callback.
  struct Table final : Object {
    OrderedMap<const TypeInfo*, Ref<ListenerNode>> listeners;
  };

  static void Deliver(ListenerNode& node, const Ref<EventBase>& eventArg, bool& called);
  static void FinishEmission(Table& table, const TypeInfo* type, const Ref<ListenerNode>& node);

  Ref<Table> table_;
};

}  // namespace quillon
