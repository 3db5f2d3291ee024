/*
 * Runs a cooldown display from play to a finish callback. Update lowers `remainTime_` and
 * refreshes mask and text; once the time is negative, the next Update calls Finish, which pauses
 * the timer and hides both.
 */
#include "gameplay/skills/SkillCDTimer.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"
#include "base/Text.h"
#include "platform/engine/frame/Time.h"
#include "platform/engine/object/GameObject.h"

namespace quillon {

const TypeInfo& SkillCDTimer::StaticType() {
  static const TypeInfo type =
      ClassBuilder<SkillCDTimer, engine::Behaviour>("SkillCDTimer")
          .Field("MaskImage", &SkillCDTimer::MaskImage, FieldFlags::SerializeField)
          .Field("RemainText", &SkillCDTimer::RemainText, FieldFlags::SerializeField)
          .Field("isShowCDTimer", &SkillCDTimer::isShowCDTimer, FieldFlags::SerializeField)
          .Build();
  return type;
}

void SkillCDTimer::play(float totalTime, float remainTime) {
  paused_ = false;
  totalTime_ = totalTime;
  remainTime_ = remainTime;
  Show(true);
}

// Unpausing matters: Update returns early while paused, so a paused timer would otherwise not
// reach Finish.
void SkillCDTimer::stop() {
  paused_ = false;
  remainTime_ = -1;
}

void SkillCDTimer::Show(bool shown) {
  if (const Ref<engine::Text> text = RemainText) text->GetGameObject()->SetActive(shown && isShowCDTimer);
  if (const Ref<engine::Image> mask = MaskImage) mask->GetGameObject()->SetActive(shown);
}

void SkillCDTimer::Update() {
  if (paused_) return;
  // Tested before subtracting, so the empty mask and "0s" are set for a frame before the finish.
  // Exactly 0 is not yet over.
  if (remainTime_ < 0) {
    Finish();
    return;
  }
  remainTime_ -= engine::Time::DeltaTime();
  // A cooldown of no length shows as done rather than as 0/0.
  const float share = totalTime_ > 0 ? std::max(0.0f, remainTime_ / totalTime_) : 0.0f;
  if (const Ref<engine::Image> mask = MaskImage) mask->setFillAmount(share);
  if (isShowCDTimer) {
    if (const Ref<engine::Text> text = RemainText) {
      // Halves round to even: 2.5 s shows "2s", 3.5 s "4s".
      const float seconds = std::nearbyint(std::max(0.0f, remainTime_));
      text->setText(Format("{0}s", SaturatingCast<int32_t>(seconds)));
    }
  }
}

void SkillCDTimer::Finish() {
  // Paused before the callback runs, so a callback that calls play restarts the timer and its
  // state is not overwritten here.
  paused_ = true;
  Show(false);
  if (const Ref<lua::LuaFunction> callback = finishCB_) callback->Invoke();
}

void SkillCDTimer::OnDestroyed() {
  finishCB_ = nullptr;
  Extends::OnDestroyed();
}

}  // namespace quillon
