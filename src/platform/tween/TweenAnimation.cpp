/*
 * Builds the tween that a TweenAnimation's saved settings describe. MakeTween picks the property
 * by animationType and starts a tween through a getter and setter, either on the object's
 * transform or on the component's own number. CreateTween in the base class calls it and then adds
 * delay, ease, loops, update settings and target.
 */
#include "platform/tween/TweenAnimation.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/tween/EngineTweenValues.h"
#include "platform/tween/TweenManager.h"

namespace quillon::tween {

const TypeInfo& DescribeType(TypeTag<AnimationType>) {
  static const TypeInfo type = EnumBuilder<AnimationType>("Glide.AnimationType")
                                   .Value("None", AnimationType::None)
                                   .Value("Move", AnimationType::Move)
                                   .Value("LocalMove", AnimationType::LocalMove)
                                   .Value("Rotate", AnimationType::Rotate)
                                   .Value("LocalRotate", AnimationType::LocalRotate)
                                   .Value("Scale", AnimationType::Scale)
                                   .Value("Value", AnimationType::Value)
                                   .Build();
  return type;
}

const TypeInfo& TweenAnimation::StaticType() {
  // Only the fields of this class are listed; duration, isRelative and the other shared settings
  // are registered by TweenComponent.
  static const TypeInfo type = ClassBuilder<TweenAnimation, TweenComponent>("Glide.TweenAnimation")
                                   .Field("animationType", &TweenAnimation::animationType)
                                   .Field("endValueV3", &TweenAnimation::endValueV3)
                                   .Field("startValueFloat", &TweenAnimation::startValueFloat)
                                   .Field("endValueFloat", &TweenAnimation::endValueFloat)
                                   .Build();
  return type;
}

namespace {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// The getter and setter hold the transform, so the tween can outlive neither it nor its object: the tween
// is aimed at the object and ends quietly when the object is destroyed.
template <class T, class Get, class Set>
Ref<Tween> TransformTween(const Ref<Transform>& transform, Get get, Set set, T end, float seconds) {
  // The transform and the member pointers are captured by value, because the delegates run long
  // after this function has returned.
  auto getter = Delegate<T()>::FromCallable([transform, get] { return ((*transform).*get)(); });
  auto setter = Delegate<void(T)>::FromCallable([transform, set](T value) { ((*transform).*set)(value); });
  // To also hands the tween to the manager, so it is already active on return, though it has not
  // been stepped yet.
  return To<T>(getter, setter, end, seconds);
}

}  // namespace

// The end value and duration are passed on by value, so editing the fields later changes nothing
// until CreateTween makes a new tween.
Ref<Tween> TweenAnimation::MakeTween() {
  Ref<Transform> transform = GetTransform();
  Ref<Tween> tween;
  switch (animationType) {
    case AnimationType::Move:
      tween = TransformTween<Vector3>(transform, &Transform::Position, &Transform::SetPosition, endValueV3,
                                      duration);
      break;
    case AnimationType::LocalMove:
      tween = TransformTween<Vector3>(transform, &Transform::LocalPosition, &Transform::SetLocalPosition,
                                      endValueV3, duration);
      break;
    case AnimationType::Rotate:
      // The Euler angles become a quaternion here, since the transform's rotation is read and
      // written as one.
      tween = TransformTween<Quaternion>(transform, &Transform::Rotation, &Transform::SetRotation,
                                         Quaternion::Euler(endValueV3), duration);
      break;
    case AnimationType::LocalRotate:
      tween = TransformTween<Quaternion>(transform, &Transform::LocalRotation, &Transform::SetLocalRotation,
                                         Quaternion::Euler(endValueV3), duration);
      break;
    case AnimationType::Scale:
      tween = TransformTween<Vector3>(transform, &Transform::LocalScale, &Transform::SetLocalScale,
                                      endValueV3, duration);
      break;
    case AnimationType::Value: {
      // Must be set before the tween begins, because its start value is read through ReadValue.
      // With 2 as start and 5 as end it runs from 2 to 5, or to 7 when relative, and CurrentValue
      // already gives 2 during a delay.
      currentValue_ = startValueFloat;
      Ref<TweenAnimation> self = RefTo(this);
      tween =
          To<float>(Delegate<float()>::Bind(self, &TweenAnimation::ReadValue),
                    Delegate<void(float)>::Bind(self, &TweenAnimation::WriteValue), endValueFloat, duration);
      break;
    }
    // None, or a number outside the enum, gives null; CreateTween then stops, so no callbacks are
    // wired and the created listeners are not raised.
    case AnimationType::None:
    default:
      return nullptr;
  }
  // Set before the first step, so it is in place when Begin reads the start value.
  tween->SetRelative(isRelative);
  return tween;
}

}  // namespace quillon::tween
