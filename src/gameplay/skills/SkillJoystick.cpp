/*
 * Turns pointer events on a skill button into aim, press and click callbacks. Press and drag both
 * go through UpdateAxis, which measures the pointer with PadPoint, moves the knob and reports the
 * axis; release recentres the knob, reports a zero axis and hides the control.
 */
#include "gameplay/skills/SkillJoystick.h"

#include "platform/engine/input/EventData.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/RectTransformUtility.h"

namespace quillon {

using engine::Vector2;

const TypeInfo& SkillJoystick::StaticType() {
  static const TypeInfo type =
      ClassBuilder<SkillJoystick, engine::Behaviour>("SkillJoystick")
          .Field("movementRange", &SkillJoystick::movementRange, FieldFlags::SerializeField)
          .Field("sphereTransform", &SkillJoystick::sphereTransform, FieldFlags::SerializeField)
          .Field("keyboardTransform", &SkillJoystick::keyboardTransform, FieldFlags::SerializeField)
          .Build();
  return type;
}

void SkillJoystick::OnEnable() { Show(false); }

void SkillJoystick::Show(bool shown) {
  for (const Ref<engine::RectTransform>& rect : {keyboardTransform, sphereTransform}) {
    if (rect) rect->GetGameObject()->SetActive(shown);
  }
}

// False means there is no pad or the pointer could not be projected onto it; callers then leave
// `local` unused.
bool SkillJoystick::PadPoint(const engine::PointerEventData& eventData, Vector2& local) const {
  const Ref<engine::RectTransform> pad = keyboardTransform;
  return pad && engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                    *pad, eventData.position, eventData.pressEventCamera(), local);
}

void SkillJoystick::UpdateAxis(const engine::PointerEventData& eventData) {
  Vector2 local;
  if (!PadPoint(eventData, local)) return;
  // A range of 0 or less has no travel: the knob stays home and the axis reads 0.
  const float range = movementRange > 0 ? movementRange : 0.0f;
  // With range 100, an offset of (150, 200) has length 250 and is cut to (60, 80), giving an axis
  // of (0.6, 0.8).
  local = Vector2::ClampMagnitude(local, range);
  if (const Ref<engine::RectTransform> knob = sphereTransform) knob->SetAnchoredPosition(local);
  const Vector2 axis = range > 0 ? Vector2(local.x / range, local.y / range) : Vector2(0, 0);
  if (const Ref<lua::LuaFunction> callback = onAxis) callback->Invoke(axis.x, axis.y);
}

void SkillJoystick::OnPointerDown(engine::PointerEventData& eventData) {
  const Ref<SkillJoystick> self = RefTo(this);  // a callback may destroy this control
  Show(true);
  // The axis is reported before the press, so the button handler already has an aim to work with.
  UpdateAxis(eventData);
  if (const Ref<lua::LuaFunction> callback = onButton) callback->Invoke(true);
}

void SkillJoystick::OnDrag(engine::PointerEventData& eventData) {
  const Ref<SkillJoystick> self = RefTo(this);
  UpdateAxis(eventData);
}

void SkillJoystick::OnPointerUp(engine::PointerEventData& eventData) {
  // Members are still read after the first callback, so the object has to outlive it.
  const Ref<SkillJoystick> self = RefTo(this);
  if (const Ref<engine::RectTransform> knob = sphereTransform) knob->SetAnchoredPosition({0, 0});
  // The zero axis arrives before the release and click, so a handler that needs the final aim must
  // have kept it from an earlier call.
  if (const Ref<lua::LuaFunction> callback = onAxis) callback->Invoke(0.0f, 0.0f);
  Show(false);
  Vector2 local;
  if (!PadPoint(eventData, local)) return;
  if (const Ref<lua::LuaFunction> callback = onButton) callback->Invoke(false);
  if (const Ref<lua::LuaFunction> callback = onClick) callback->Invoke();
}

void SkillJoystick::OnDestroyed() {
  // Drops the script callbacks before the base class is torn down.
  onAxis = nullptr;
  onButton = nullptr;
  onClick = nullptr;
  Extends::OnDestroyed();
}

}  // namespace quillon
