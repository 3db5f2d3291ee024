/*
 * Slides a progress bar by interpolating between two stored values with a clock that progressTo
 * resets and Update advances.
 */
#include "gameplay/actions/ActionProgressTo.h"

#include <algorithm>

#include "platform/engine/frame/Time.h"
#include "platform/engine/math/Mathf.h"

namespace quillon {

const TypeInfo& ActionProgressTo::StaticType() {
  static const TypeInfo type = ClassBuilder<ActionProgressTo, engine::Behaviour>("ActionProgressTo")
                                   .Field("scrollbar", &ActionProgressTo::scrollbar)
                                   .Build();
  return type;
}

void ActionProgressTo::Awake() {
  if (!scrollbar) scrollbar = GetComponent<engine::Slider>();
}

void ActionProgressTo::progressTo(float src, float dst, float duration) {
  if (scrollbar) scrollbar->setValue(src);
  duration_ = duration;
  srcValue_ = src;
  dstValue_ = dst;
  elapse_ = 0;
}

// Going from 20 to 80 over 2 seconds shows 35 after 0.5 seconds. The value is written every frame,
// so one set on the slider elsewhere is overwritten.
void ActionProgressTo::Update() {
  elapse_ += engine::Time::DeltaTime();
  // The clock has already advanced, so a slider assigned late joins mid-slide.
  if (!scrollbar) return;
  // A zero span counts as finished rather than dividing by it.
  const float t = duration_ > 0 ? std::min(elapse_ / duration_, 1.0f) : 1.0f;
  scrollbar->setValue(engine::Mathf::Lerp(srcValue_, dstValue_, t));
}

}  // namespace quillon
