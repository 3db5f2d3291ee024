/*
 * Publishes the skill indicators, joystick, cooldown timer and shortcut keys to Lua. The class
 * wraps open a chain with the script-side name and the engine base, add members by name and close
 * it with End. Members are bound directly by pointer, except the joystick's pointer handlers,
 * which pass through Forward so that the Ref a script supplies becomes the reference they take.
 */
#include "scripting/wraps/SkillWraps.h"

#include "gameplay/skills/SkillCDTimer.h"
#include "gameplay/skills/SkillIndicatorFan.h"
#include "gameplay/skills/SkillIndicatorLine.h"
#include "gameplay/skills/SkillJoystick.h"
#include "gameplay/skills/SkillShortcutKey.h"
#include "scripting/binders/EngineValueForms.h"

namespace quillon {

namespace {
// Handler is a template argument, so each use is a plain function of its own, with the joystick as
// first parameter, that Method can take by address.
template <void (SkillJoystick::*Handler)(engine::PointerEventData&)>
void Forward(SkillJoystick& self, Ref<engine::PointerEventData> eventData) {
  // An empty event is dropped silently: the handler is not called and the script gets no error.
  if (eventData) (self.*Handler)(*eventData);
}
}  // namespace

void SkillIndicatorLineWrap::Register(lua::Binder& binder) {
  using L = SkillIndicatorLine;
  binder.Class<L, engine::Behaviour>("SkillIndicatorLine")
      .Method("setLineLength", &L::setLineLength)
      .Variable("Width", &L::Width)
      .Variable("Length", &L::Length)
      .Variable("SplitUVUp", &L::SplitUVUp)
      .Variable("SplitUVDown", &L::SplitUVDown)
      .End();
}

void SkillIndicatorFanWrap::Register(lua::Binder& binder) {
  using F = SkillIndicatorFan;
  binder.Class<F, engine::Behaviour>("SkillIndicatorFan")
      .Method("setFanInfo", &F::setFanInfo)
      .Variable("material", &F::material)
      .Variable("radius", &F::radius)
      .Variable("angle", &F::angle)
      .End();
}

void SkillJoystickWrap::Register(lua::Binder& binder) {
  using J = SkillJoystick;
  binder.Class<J, engine::Behaviour>("SkillJoystick")
      .Method("OnPointerDown", &Forward<&J::OnPointerDown>)
      .Method("OnPointerUp", &Forward<&J::OnPointerUp>)
      .Method("OnDrag", &Forward<&J::OnDrag>)
      .Variable("movementRange", &J::movementRange)
      .Variable("sphereTransform", &J::sphereTransform)
      .Variable("keyboardTransform", &J::keyboardTransform)
      .Variable("onClick", &J::onClick)
      .Variable("onAxis", &J::onAxis)
      .Variable("onButton", &J::onButton)
      .End();
}

void SkillCDTimerWrap::Register(lua::Binder& binder) {
  using T = SkillCDTimer;
  // The finish callback is handed over by a method call; unlike the joystick's onClick, it is not
  // registered as a variable.
  binder.Class<T, engine::Behaviour>("SkillCDTimer")
      .Method("getRemainTime", &T::getRemainTime)
      .Method("getTotalTime", &T::getTotalTime)
      .Method("isPaused", &T::isPaused)
      .Method("play", &T::play)
      .Method("pause", &T::pause)
      .Method("stop", &T::stop)
      .Method("setFinishCallback", &T::setFinishCallback)
      .Variable("MaskImage", &T::MaskImage)
      .Variable("RemainText", &T::RemainText)
      .Variable("isShowCDTimer", &T::isShowCDTimer)
      .End();
}

void SkillShortcutKeyWrap::Register(lua::Binder& binder) {
  binder.Class<SkillShortcutKey, engine::Behaviour>("SkillShortcutKey")
      .Method("AddShortcutKey", &SkillShortcutKey::AddShortcutKey)
      .End();
}

// An enum takes a single call: no values are listed here and there is no chain to End.
void ShortcutKeyTypeWrap::Register(lua::Binder& binder) { binder.Enum<ShortcutKeyType>("ShortcutKeyType"); }

}  // namespace quillon
