#pragma once
/// Puts a clip's curves, at one time, onto the objects below an animated root.

#include "platform/engine/animation/AnimationClip.h"
#include "platform/engine/object/GameObject.h"

namespace quillon::engine::ClipSampler {

/// Evaluates each curve at `seconds` and writes it: a transform's "localPosition", "localScale" and
/// "localEulerAngles" components (".x", ".y", ".z"), or a float field of the bound component type.
/// Bindings whose object, component or property is missing are skipped. With a `weight` below 1 each value
/// moves only that far from the one in place, angles the shorter way round, so that poses blend. Main
/// thread.
void Sample(GameObject& root, const AnimationClip& clip, float seconds, float weight = 1);

}  // namespace quillon::engine::ClipSampler
