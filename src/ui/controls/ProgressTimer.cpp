/*
 * Counts the remaining time down in Update while isPause is false, mirrors it as a fill amount,
 * and at zero pauses itself and calls the Lua function.
 */
#include "ui/controls/ProgressTimer.h"

#include <algorithm>

#include "platform/engine/frame/Time.h"

namespace quillon {

const TypeInfo& ProgressTimer::StaticType() {
  static const TypeInfo type = ClassBuilder<ProgressTimer, engine::Behaviour>("Quillon.ProgressTimer")
                                   .Field("MaskImage", &ProgressTimer::MaskImage)
                                   .Build();
  return type;
}

void ProgressTimer::playRadial(float totalTime, float remainTime, bool isOneToZero,
                               Ref<lua::LuaFunction> fun) {
  totalTime_ = totalTime;
  remainTime_ = remainTime;
  isOneToZero_ = isOneToZero;
  callback = std::move(fun);
  isPause = false;
}

void ProgressTimer::stop() {
  callback = nullptr;
  isPause = true;
}

void ProgressTimer::Update() {
  if (isPause) return;
  remainTime_ -= engine::Time::DeltaTime();
  // With 2.5 of 10 seconds left the ratio is 0.25, giving a fill of 0.25, or 0.75 when filling up.
  // The lower bound absorbs the last frame's overshoot below zero.
  float ratio = std::max(0.0f, remainTime_ / totalTime_);
  if (MaskImage) MaskImage->setFillAmount(isOneToZero_ ? ratio : 1 - ratio);
  if (remainTime_ > 0) return;
  // Set before the callback, so that a playRadial made inside it can clear the flag and keep its
  // new run.
  isPause = true;
  // Called once: the reference is taken before the call, which may start another run.
  Ref<lua::LuaFunction> done = std::move(callback);
  if (done && done->IsLive()) done->Invoke();
}

void ProgressTimer::OnDestroyed() {
  MaskImage = nullptr;
  callback = nullptr;
  engine::Behaviour::OnDestroyed();
}

}  // namespace quillon
