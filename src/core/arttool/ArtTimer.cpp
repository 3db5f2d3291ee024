#include "core/arttool/ArtTimer.h"

#include <iterator>

#include "platform/engine/frame/Time.h"

namespace quillon::ArtTool {

std::function<void()> TimerNode::Start(float duration, std::function<void()> callback) {
  countDown_ = duration;
  isRunning_ = true;
  if (signal_->Empty() && callback) signal_->Connect(Delegate<void()>::FromCallable(std::move(callback)));
  return [self = RefTo(this)] { self->Clear(); };
}

bool TimerNode::Update(float delta) {
  if (!isRunning_) return true;
  countDown_ -= delta;
  if (countDown_ > 0.0f) return false;
  countDown_ = 0.0f;
  isRunning_ = false;
  signal_->Call();
  return true;
}

void TimerNode::Clear() {
  countDown_ = 0.0f;
  isRunning_ = false;
  signal_->Clear();
}

Ref<TimerNode> Timer::Start(float t, std::function<void()> callback) {
  auto node = MakeRef<TimerNode>();
  timerList_.push_front(node);
  node->Start(t, std::move(callback));
  return node;
}

void Timer::Advance(TimerNode& node, float step) {
  if (node.Update(step)) node.finished_ = true;
}

void Timer::Update(float dt) {
  Ref<Timer> keep = RefTo(this);
  Ref<Signal<>> signal = signal_;
  signal->Call();
  if (timerList_.empty()) return;
  // Nothing is erased while any update runs, so this walk's iterators survive an update started by a
  // callback; a node that finished leaves the list with the outermost update, also when a callback threw.
  ++updateDepth_;
  struct Sweep {
    Timer& timer;
    ~Sweep() {
      if (--timer.updateDepth_ > 0) return;
      timer.timerList_.remove_if([](const Ref<TimerNode>& node) { return node->finished_; });
    }
  } sweep{*this};
  const auto front = timerList_.begin();
  const float step = timeScale_ * dt;
  // Oldest first, up to but not including the node that was in front when the update began: nodes
  // started by callbacks go in front of it and wait for the next update.
  for (auto at = std::prev(timerList_.end()); at != front; --at) {
    Ref<TimerNode> node = *at;
    Advance(*node, step);
  }
  Ref<TimerNode> first = *front;
  Advance(*first, step);
}

void Timer::Update() { Update(engine::Time::DeltaTime()); }

}  // namespace quillon::ArtTool
