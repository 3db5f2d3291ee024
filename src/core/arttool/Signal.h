#pragma once
/// The art tools' minimal observer: one ordered list of listeners fired with the signal's arguments.

#include <utility>
#include <vector>

#include "base/Delegate.h"

namespace quillon::ArtTool {

/// One-shot by default: a firing disconnects every listener before calling them, so a listener that
/// wants the next firing connects again. A persistent signal keeps its listeners. A listener's exception
/// ends the firing and reaches the caller of Call. One thread.
template <class... Args>
class Signal : public Object {
 public:
  using Callback = Delegate<void(Args...)>;

  explicit Signal(bool keepConnect = false) : keepConnect_(keepConnect) {}

  /// Appends the listener; the same one may be connected more than once.
  void Connect(Callback callback) {
    if (callback) callbacks_.push_back(std::move(callback));
  }
  /// Removes the last occurrence of the listener; nothing when it is not connected.
  void Remove(const Callback& callback) {
    for (size_t i = callbacks_.size(); i-- > 0;) {
      if (callbacks_[i] == callback) {
        callbacks_.erase(callbacks_.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  }
  bool Empty() const noexcept { return callbacks_.empty(); }
  void Clear() { callbacks_.clear(); }
  bool KeepConnect() const noexcept { return keepConnect_; }

  /// Calls the listeners connected when the firing began, in connection order.
  void Call(Args... args) {
    if (callbacks_.empty()) return;
    std::vector<Callback> taken = keepConnect_ ? callbacks_ : std::exchange(callbacks_, {});
    for (const Callback& callback : taken) callback(args...);
  }

 private:
  std::vector<Callback> callbacks_;
  bool keepConnect_;
};

}  // namespace quillon::ArtTool
