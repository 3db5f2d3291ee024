/*
 * Holds the running tweens and steps those of one update type per pass. Callbacks may add or kill
 * tweens at any point, so dead entries stay in the list until Compact runs with no pass under way,
 * and the group commands work on copies of it.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>

#include "platform/tween/TweenDriver.h"

namespace quillon::tween {

TweenManager& TweenManager::Instance() {
  static TweenManager manager;
  return manager;
}

void TweenManager::Add(const Ref<Tween>& tween) {
  if (!tween || !tween->IsActive()) return;
  tweens_.push_back(tween);
  TweenDriver::EnsureRunning();
}

void TweenManager::Update(UpdateType type, float scaledSeconds, float unscaledSeconds) {
  // A depth rather than a flag: a callback may call Update again, and the inner pass must not
  // compact the list the outer one is indexing.
  ++stepping_;
  // Fixed up front, so tweens added by callbacks wait for the next pass.
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    // A copy, because a callback that adds a tween can make the vector move its elements.
    Ref<Tween> tween = tweens_[i];
    if (!tween->IsActive() || tween->GetUpdateType() != type) continue;
    tween->Step(tween->IgnoresTimeScale() ? unscaledSeconds : scaledSeconds);
  }
  --stepping_;
  Compact();
}

template <class Action>
int TweenManager::ForTarget(const Ref<Object>& target, Action action) {
  // Without this, a null target would match the tweens that have no target.
  if (!target.Get()) return 0;
  int reached = 0;
  for (const Ref<Tween>& tween : TweensOf(target)) {
    action(*tween);
    ++reached;
  }
  Compact();
  return reached;
}

int TweenManager::Kill(const Ref<Object>& target, bool complete) {
  return ForTarget(target, [complete](Tween& tween) { tween.Kill(complete); });
}

int TweenManager::Pause(const Ref<Object>& target) {
  return ForTarget(target, [](Tween& tween) { tween.Pause(); });
}

int TweenManager::Play(const Ref<Object>& target) {
  return ForTarget(target, [](Tween& tween) { tween.Play(); });
}

int TweenManager::Complete(const Ref<Object>& target) {
  return ForTarget(target, [](Tween& tween) { tween.Complete(); });
}

int TweenManager::KillAll(bool complete) {
  // Tweens that callbacks add meanwhile are not in this copy and live on.
  std::vector<Ref<Tween>> all = tweens_;
  int reached = 0;
  for (const Ref<Tween>& tween : all) {
    // An earlier tween's callback may already have killed this one, which then is not counted.
    if (!tween->IsActive()) continue;
    tween->Kill(complete);
    ++reached;
  }
  Compact();
  return reached;
}

int TweenManager::ActiveCount() const {
  return static_cast<int>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const Ref<Tween>& t) { return t->IsActive(); }));
}

std::vector<Ref<Tween>> TweenManager::TweensOf(const Ref<Object>& target) const {
  std::vector<Ref<Tween>> found;
  for (const Ref<Tween>& tween : tweens_) {
    if (tween->IsActive() && tween->Target().Get() == target.Get()) found.push_back(tween);
  }
  return found;
}

void TweenManager::Compact() {
  if (stepping_ > 0) return;
  std::erase_if(tweens_, [](const Ref<Tween>& tween) { return !tween->IsActive(); });
}

}  // namespace quillon::tween
