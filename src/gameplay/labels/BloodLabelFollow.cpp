/*
 * Moves a label up the screen from a world point until its life is over, then calls a Lua
 * function. OnEnable restarts the clock and places the label at once; Update then repeats the same
 * Step.
 */
#include "gameplay/labels/BloodLabelFollow.h"

#include "platform/engine/frame/Time.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/render/camera/Camera.h"

namespace quillon {

const TypeInfo& BloodLabelFollow::StaticType() {
  static const TypeInfo type = ClassBuilder<BloodLabelFollow, engine::Behaviour>("Quillon.BloodLabelFollow")
                                   .Field("labelTransform", &BloodLabelFollow::labelTransform)
                                   .Field("worldPosition", &BloodLabelFollow::worldPosition)
                                   .Field("life", &BloodLabelFollow::life)
                                   .Field("speed", &BloodLabelFollow::speed)
                                   .Build();
  return type;
}

void BloodLabelFollow::OnEnable() {
  elapse_ = 0;
  if (!labelTransform) labelTransform = engine::RectTransform::Find(*this);
  Step();
}

void BloodLabelFollow::Step() {
  // Tested before the time is added, so the frame that passes the end still moves the label and
  // the next Step reports it: with life 1 and frames of 0.4 s, three steps reach 0.4, 0.8 and 1.2,
  // and the fourth calls back.
  if (elapse_ >= life) {
    // Taken and cleared before the call: one set inside it is kept, and a raising one runs only once.
    const Ref<lua::LuaFunction> callback = std::move(finishCallback_);
    finishCallback_ = nullptr;
    if (callback) callback->Invoke();
    return;
  }
  // Time runs even without a camera or label, so the callback still comes.
  elapse_ += engine::Time::DeltaTime();
  const Ref<engine::Camera> camera = engine::Camera::Main();
  if (!labelTransform || !camera) return;
  labelTransform->GetTransform()->SetPosition(camera->WorldToScreenPoint(worldPosition) +
                                              engine::Vector3(0, elapse_ * speed, 0));
}

void BloodLabelFollow::OnDestroyed() {
  finishCallback_ = nullptr;
  labelTransform = nullptr;
  engine::Behaviour::OnDestroyed();
}

}  // namespace quillon
