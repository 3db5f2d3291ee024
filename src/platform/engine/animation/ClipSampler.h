#pragma once
/// Puts a clip's curves, at one time, onto the objects below an animated root.

#include <cstdint>
#include <vector>

#include "platform/engine/animation/AnimationClip.h"
#include "platform/engine/object/GameObject.h"

namespace quillon::engine {
class Transform;
}

namespace quillon::engine::ClipSampler {

/// Evaluates each curve at `seconds` and writes it: a transform's "localPosition", "localScale" and
/// "localEulerAngles" components (".x", ".y", ".z"), or a float field of the bound component type.
/// Bindings whose object, component or property is missing are skipped. With a `weight` below 1 each value
/// moves only that far from the one in place, angles the shorter way round, so that poses blend. Main
/// thread.
void Sample(GameObject& root, const AnimationClip& clip, float seconds, float weight = 1);

/// What a curve writes: one axis of a transform's vector, or a float field of a component.
enum class Write : uint8_t { Nothing, Position, Scale, Angles, Field };

/// One clip bound to the objects below one root, for sampling it every frame: each curve's object,
/// component and property are looked up once and kept. A kept object that has been destroyed, and one
/// that was missing, are looked up again at the next sample; a renamed or moved one needs Clear. Writes
/// exactly what Sample writes. Main thread.
class Binding {
 public:
  /// Samples `clip` below `root` as Sample does, binding it first when the clip, its curves or the root
  /// differ from the last call's.
  void Sample(GameObject& root, const Ref<AnimationClip>& clip, float seconds, float weight = 1);
  /// Forgets the looked-up objects; the next sample looks them up again.
  void Clear();

 private:
  struct Target {
    Write write = Write::Nothing;
    int8_t axis = -1;
    const FieldInfo* field = nullptr;
    Ref<Transform> transform;
    Ref<Component> component;
  };

  void Bind(GameObject& root, const Ref<AnimationClip>& clip);
  /// Looks the curve's object (and component) up again when it is missing or destroyed; false when
  /// there is still none.
  static bool Resolve(GameObject& root, const AnimationClip::Binding& curve, Target& target);

  Ref<AnimationClip> clip_;
  uint32_t revision_ = 0;
  const GameObject* root_ = nullptr;
  std::vector<Target> targets_;
};

}  // namespace quillon::engine::ClipSampler
