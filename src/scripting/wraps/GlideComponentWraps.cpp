/*
 * Publishes the tween components to Lua as three classes and one enum. The TweenComponent wrap
 * registers the shared part: playback control, callback setters and timing fields. The wraps of
 * TweenAnimation and TweenPath name it as their base and add just the members of their own
 * component. No state is kept here; each Register call describes its types to the binder it is
 * handed and returns.
 */
#include "scripting/wraps/GlideComponentWraps.h"

#include "platform/lua/ClassScope.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/TweenPath.h"
#include "scripting/binders/EngineValueForms.h"
#include "scripting/tween/GlideExtensionsForLua.h"

namespace quillon {

using tween::TweenAnimation;
using tween::TweenComponent;
using tween::TweenPath;

void Glide_TweenAnimationWrap::Register(lua::Binder& binder) {
  // Registered in the same call as the class, so scripts that get TweenAnimation get the enum with
  // it.
  binder.Enum<tween::AnimationType>("AnimationType");
  binder.Class<TweenAnimation, TweenComponent>("TweenAnimation")
      .Method("CurrentValue", &TweenAnimation::CurrentValue)
      .Variable("animationType", &TweenAnimation::animationType)
      .Variable("endValueV3", &TweenAnimation::endValueV3)
      .Variable("startValueFloat", &TweenAnimation::startValueFloat)
      .Variable("endValueFloat", &TweenAnimation::endValueFloat)
      .End();
}

void Glide_TweenPathWrap::Register(lua::Binder& binder) {
  // Only the waypoints are listed, since playback and timing come in through the TweenComponent
  // base.
  binder.Class<TweenPath, TweenComponent>("TweenPath").Variable("waypoints", &TweenPath::waypoints).End();
}

void Glide_Core_TweenComponentWrap::Register(lua::Binder& binder) {
  namespace Lua = GlideExtensionsForLua;
  // The callback setters are free functions of the GlideExtensionsForLua namespace, yet they are
  // bound with Method, so scripts call them on a component just as they call Play or Kill.
  binder.Class<TweenComponent, engine::Behaviour>("TweenComponent")
      .Method("SetTweenCreatedCallback", &Lua::SetTweenCreatedCallback)
      .Method("SetStepCompleteCallback", &Lua::SetStepCompleteCallback)
      .Method("SetUpdateCallback", &Lua::SetUpdateCallback)
      .Method("SetPlayCallback", &Lua::SetPlayCallback)
      .Method("SetStartCallback", &Lua::SetStartCallback)
      .Method("SetRewindCallback", &Lua::SetRewindCallback)
      .Method("SetCompleteCallback", &Lua::SetCompleteCallback)
      .Method("CreateTween", &TweenComponent::CreateTween)
      .Method("LiveTween", &TweenComponent::LiveTween)
      .Method("Play", &TweenComponent::Play)
      .Method("Pause", &TweenComponent::Pause)
      .Method("Restart", &TweenComponent::Restart)
      .Method("Rewind", &TweenComponent::Rewind)
      .Method("Complete", &TweenComponent::Complete)
      .Method("Kill", &TweenComponent::Kill)
      .Variable("duration", &TweenComponent::duration)
      .Variable("delay", &TweenComponent::delay)
      .Variable("easeType", &TweenComponent::easeType)
      .Variable("loops", &TweenComponent::loops)
      .Variable("loopType", &TweenComponent::loopType)
      .Variable("isRelative", &TweenComponent::isRelative)
      .Variable("isIndependentUpdate", &TweenComponent::isIndependentUpdate)
      .Variable("autoPlay", &TweenComponent::autoPlay)
      .Variable("autoKill", &TweenComponent::autoKill)
      .End();
}

}  // namespace quillon
