#pragma once
/// A skill's cooldown: a shrinking radial mask, a seconds counter, and a call when it ends.

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/text/Text.h"
#include "platform/engine/ui/Image.h"
#include "platform/lua/LuaRef.h"

namespace quillon {

/// Counts down by the frame time unless paused. The frame after the remaining time fell below 0 the timer
/// pauses itself, hides mask and text and calls its finish callback, once. A timer that is merely enabled
/// counts down 5 seconds. Main thread.
class SkillCDTimer final : public Extends<SkillCDTimer, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// The filled mask whose fill amount is the remaining share.
  Ref<engine::Image> MaskImage;
  /// Shows the remaining whole seconds as "{0}s".
  Ref<engine::Text> RemainText;
  bool isShowCDTimer = true;

  /// Starts a cooldown of `totalTime` seconds with `remainTime` left.
  void play(float totalTime, float remainTime);
  void pause(bool paused) { paused_ = paused; }
  /// Ends the cooldown in the next frame.
  void stop();
  float getRemainTime() const { return remainTime_; }
  float getTotalTime() const { return totalTime_; }
  bool isPaused() const { return paused_; }
  void setFinishCallback(Ref<lua::LuaFunction> callback) { finishCB_ = std::move(callback); }

  void Update() override;

 protected:
  void OnDestroyed() override;

 private:
  void Show(bool shown);
  void Finish();

  float remainTime_ = 5;
  float totalTime_ = 5;
  bool paused_ = false;
  Ref<lua::LuaFunction> finishCB_;
};

}  // namespace quillon
