#pragma once
/// A view's or manager's (event type, callback) pairs, collected once and subscribed all together.

#include <vector>

#include "core/events/Dispatcher.h"

namespace quillon {

/// Each Add builds its wrapper once and keeps it, so Unsubscribe removes exactly what Subscribe added and
/// a second Subscribe adds nothing twice. The calls chain:
///
///     listeners.Add<EventReboot>(onReboot).AddAny<EventQuit>(onQuit).Subscribe();
///
/// Main thread only.
class ListenerList {
 public:
  struct ListenerPair {
    const TypeInfo* type;
    EventCallback callback;
  };

  /// Bound to the runtime's dispatcher; throws NullReferenceError before the runtime object exists.
  ListenerList();
  explicit ListenerList(Ref<Dispatcher> dispatcher);

  /// A callback taking T: a null record arrives as null, a record of another type throws
  /// InvalidCastError inside the emission.
  template <class T>
  ListenerList& Add(Delegate<void(const Ref<T>&)> callback) {
    return Append(T::StaticType(), EventCallback::FromCallable([callback](const Ref<EventBase>& event) {
                    callback(event.template Cast<T>());
                  }));
  }
  /// A callback that ignores the record.
  template <class T>
  ListenerList& AddAny(Delegate<void()> callback) {
    return Append(T::StaticType(),
                  EventCallback::FromCallable([callback](const Ref<EventBase>&) { callback(); }));
  }

  ListenerList& Subscribe();
  /// With `unload`, also drops the pairs and the dispatcher; the list is not used again.
  void Unsubscribe(bool unload = false);

  const std::vector<ListenerPair>& Pairs() const noexcept { return list_; }

 private:
  ListenerList& Append(const TypeInfo& type, EventCallback callback);
  Dispatcher& Target() const;

  std::vector<ListenerPair> list_;
  Ref<Dispatcher> dispatcher_;
};

}  // namespace quillon
