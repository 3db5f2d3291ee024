#pragma once
/// The events UI controls raise: saved listeners that come with a scene, and listeners added in code.

#include "base/Event.h"

namespace quillon::engine {

/// Raising calls the saved (persistent) listeners first, then the added ones, each in order. Removing
/// all listeners removes only the added ones; the saved ones stay, as a scene set them. Changes made
/// during a raise take effect at the next one. Main thread only.
template <class... Args>
class UiEvent {
 public:
  using Listener = Delegate<void(Args...)>;

  void AddListener(Listener listener) { added_.Add(std::move(listener)); }
  void RemoveListener(const Listener& listener) { added_.Remove(listener); }
  /// Every added listener; the saved ones stay.
  void RemoveAllListeners() { added_.Clear(); }
  /// Every listener, saved and added. A destroyed control lets go of them all: a script's listener often
  /// holds the control it listens to, and a control that held it back would keep them both for ever.
  void Clear() {
    saved_.Clear();
    added_.Clear();
  }

  void AddPersistentListener(Listener listener) { saved_.Add(std::move(listener)); }
  bool RemovePersistentListener(const Listener& listener) { return saved_.Remove(listener); }
  size_t GetPersistentEventCount() const { return saved_.Count(); }
  /// Saved and added listeners together.
  size_t ListenerCount() const { return saved_.Count() + added_.Count(); }

  void Invoke(Args... args) const {
    saved_.Invoke(args...);
    added_.Invoke(args...);
  }

 private:
  Event<Args...> saved_;
  Event<Args...> added_;
};

}  // namespace quillon::engine
