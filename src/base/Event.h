#pragma once
/// An ordered list of listeners that may add and remove themselves, or drop the list's owner, while it
/// is being raised.

#include <vector>

#include "base/Delegate.h"

namespace quillon {

/// Listeners called in the order they were added; duplicates are allowed, as each Add is one listener.
/// Changes made while the event is raised take effect at the next raise. Main thread only.
template <class... Args>
class Event {
 public:
  using Listener = Delegate<void(Args...)>;

  Event() : list_(MakeRef<List>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  void Add(Listener listener) {
    if (listener) list_->items.push_back(std::move(listener));
  }
  Event& operator+=(Listener listener) {
    Add(std::move(listener));
    return *this;
  }

  /// Removes the most recently added equal listener; false when none is there.
  bool Remove(const Listener& listener) {
    auto& items = list_->items;
    for (size_t i = items.size(); i-- > 0;) {
      if (items[i] && items[i] == listener) {
        RemoveAt(i);
        return true;
      }
    }
    return false;
  }
  Event& operator-=(const Listener& listener) {
    Remove(listener);
    return *this;
  }

  void Clear() {
    if (list_->walkers == 0) {
      list_->items.clear();
    } else {
      for (auto& item : list_->items) item = nullptr;
      list_->holes = true;
    }
  }

  /// Live listeners.
  size_t Count() const {
    size_t live = 0;
    for (const auto& item : list_->items) live += item ? 1 : 0;
    return live;
  }
  bool Empty() const { return Count() == 0; }

  /// Calls every listener present when the raise began and still present when its turn comes. An
  /// exception from a listener stops the raise and reaches the caller.
  void Invoke(Args... args) const {
    Ref<List> keep = list_;
    Walk walk(*keep);
    const size_t count = keep->items.size();
    for (size_t i = 0; i < count && i < keep->items.size(); ++i) {
      if (!keep->items[i]) continue;
      Listener listener = keep->items[i];
      listener(args...);
    }
  }
  void operator()(Args... args) const { Invoke(args...); }

 private:
  struct List final : Object {
    std::vector<Listener> items;
    int walkers = 0;
    bool holes = false;
  };

  // Counts the raises in progress; the last to finish closes the holes that removals left.
  struct Walk {
    explicit Walk(List& list) : list(list) { ++list.walkers; }
    ~Walk() {
      if (--list.walkers == 0 && list.holes) {
        std::erase_if(list.items, [](const Listener& item) { return !item; });
        list.holes = false;
      }
    }
    List& list;
  };

  void RemoveAt(size_t index) {
    auto& items = list_->items;
    if (list_->walkers == 0) {
      items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
    } else {
      items[index] = nullptr;
      list_->holes = true;
    }
  }

  Ref<List> list_;
};

}  // namespace quillon
