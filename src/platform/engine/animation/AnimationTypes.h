#pragma once
/// Registration of the animation area's types.

namespace quillon::engine {

/// Adds the clips, curves, the clip player and its states, the animator, its controller and state
/// behaviours ("Engine.Animator", "Engine.AnimationState", ...). Safe to call more than once.
void RegisterAnimationTypes();

}  // namespace quillon::engine
