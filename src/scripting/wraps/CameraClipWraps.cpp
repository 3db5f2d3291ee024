#include "scripting/wraps/CameraClipWraps.h"

#include "gameplay/camera/CameraAnimation.h"
#include "scripting/binders/EngineValueForms.h"

namespace quillon {

void CameraAnimationWrap::Register(lua::Binder& binder) {
  using C = CameraAnimation;
  binder.Class<C, engine::Behaviour>("CameraAnimation")
      .Method("PlayAnim", &C::PlayAnim)
      .Method("OnPlayFinished", &C::OnPlayFinished)
      .Method("SubscribeAnimFinish", &C::SubscribeAnimFinish)
      .Method("UnsubscribeAnimFinish", &C::UnsubscribeAnimFinish)
      .Method("Dctor", &C::Dctor)
      .Variable("anim", &C::anim)
      .End();
}

}  // namespace quillon
