/*
 * Registers the animation classes, then the animation value types, then the loaders for animation
 * files.
 */
#include "platform/engine/animation/AnimationTypes.h"

#include "platform/engine/animation/Animation.h"
#include "platform/engine/animation/AnimationFiles.h"
#include "platform/engine/animation/AnimationSystem.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/HeadLookController.h"

namespace quillon::engine {

void RegisterAnimationTypes() {
  TypeRegistry::Register<AnimationCurve, AnimationClip, AnimationState, Animation, AnimatorController,
                         StateMachineBehaviour, Animator, AnimationSystem, HeadLookController>();
  // These have their TypeInfo fetched through TypeOf and added one by one, where the classes above
  // go through the Register template.
  for (const TypeInfo* type :
       {&TypeOf<WrapMode>(), &TypeOf<WeightedMode>(), &TypeOf<AnimatorControllerParameterType>()})
    TypeRegistry::Add(*type);
  RegisterAnimationLoaders();
}

}  // namespace quillon::engine
