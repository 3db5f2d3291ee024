/*
 * Feeds the type registry in two ways: four types go in as the descriptions TypeOf returns, six
 * classes as template arguments of one Register call.
 */
#include "platform/tween/TweenTypes.h"

#include "platform/tween/TweenAnimation.h"
#include "platform/tween/TweenDriver.h"
#include "platform/tween/TweenPath.h"

namespace quillon::tween {

void RegisterTweenTypes() {
  TypeRegistry::Add(TypeOf<Ease>());
  TypeRegistry::Add(TypeOf<LoopType>());
  TypeRegistry::Add(TypeOf<UpdateType>());
  TypeRegistry::Add(TypeOf<AnimationType>());
  TypeRegistry::Register<Tween, TweenListeners, TweenComponent, TweenAnimation, TweenPath, TweenDriver>();
}

}  // namespace quillon::tween
