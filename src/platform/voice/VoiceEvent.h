#pragma once
/// A voice service event: handlers added and removed by delegate, each called apart from the others.

#include <exception>
#include <vector>

#include "base/Delegate.h"
#include "platform/engine/log/Debug.h"

namespace quillon::voice {

/// Handlers run in the order added. An exception from one is logged and the others still run, since the
/// handlers of one event belong to unrelated listeners. Handlers may add and remove handlers while the
/// event is raised; the changes take effect at the next raise. Main thread.
template <class... Args>
class VoiceEvent {
 public:
  using Handler = Delegate<void(Args...)>;

  void Add(Handler handler) {
    if (handler) handlers_.push_back(std::move(handler));
  }
  /// Removes the most recently added equal handler; false when none is there.
  bool Remove(const Handler& handler) {
    for (size_t i = handlers_.size(); i-- > 0;) {
      if (handlers_[i] && handlers_[i] == handler) {
        if (raising_ > 0) {
          handlers_[i] = nullptr;
        } else {
          handlers_.erase(handlers_.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return true;
      }
    }
    return false;
  }
  size_t Count() const {
    size_t live = 0;
    for (const Handler& handler : handlers_) live += handler ? 1 : 0;
    return live;
  }

  void Raise(Args... args) {
    ++raising_;
    const size_t count = handlers_.size();
    for (size_t i = 0; i < count; ++i) {
      if (!handlers_[i]) continue;
      Handler handler = handlers_[i];
      try {
        handler(args...);
      } catch (const std::exception& error) {
        engine::Debug::LogException(error);
      }
    }
    if (--raising_ == 0) std::erase_if(handlers_, [](const Handler& handler) { return !handler; });
  }

 private:
  std::vector<Handler> handlers_;
  int raising_ = 0;
};

}  // namespace quillon::voice
