#pragma once
/// Keeps the running tweens alive and steps them once a pass.

#include <vector>

#include "base/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweener.h"

namespace quillon::tween {

/// The process's running tweens. A tween made during a step runs from the next one. Main thread only.
class TweenManager {
 public:
  static TweenManager& Instance();

  /// Takes a new tween; it runs until killed.
  void Add(const Ref<Tween>& tween);

  /// Steps the tweens of one update type by the frame's scaled and unscaled seconds.
  void Update(UpdateType type, float scaledSeconds, float unscaledSeconds);

  /// Each returns how many tweens it reached; a null target reaches none.
  int Kill(const Ref<Object>& target, bool complete = false);
  int Pause(const Ref<Object>& target);
  int Play(const Ref<Object>& target);
  int Complete(const Ref<Object>& target);
  int KillAll(bool complete = false);

  /// Tweens not yet killed.
  int ActiveCount() const;
  /// Running tweens aimed at `target`.
  std::vector<Ref<Tween>> TweensOf(const Ref<Object>& target) const;

 private:
  template <class Action>
  int ForTarget(const Ref<Object>& target, Action action);
  void Compact();

  std::vector<Ref<Tween>> tweens_;
  int stepping_ = 0;
};

/// Starts a tween of a value through its getter and setter, to `end` over `seconds`.
template <class T>
Ref<Tweener<T>> To(typename Tweener<T>::Getter getter, typename Tweener<T>::Setter setter, T end,
                   float seconds) {
  auto tween = MakeRef<Tweener<T>>(std::move(getter), std::move(setter), std::move(end), seconds);
  TweenManager::Instance().Add(tween);
  return tween;
}

}  // namespace quillon::tween
