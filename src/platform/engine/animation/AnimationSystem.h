#pragma once
/// The animation pass: evaluates every enabled animator and clip player once a frame.

#include <vector>

#include "platform/engine/object/Behaviour.h"

namespace quillon::engine {

class Animator;
class Animation;

/// Lives on the engine's hidden system object; its pass runs after Update, the timed calls and the
/// routines, before LateUpdate, with the frame's delta time. Components join while enabled, in the order
/// they were enabled. Main thread.
class AnimationSystem final : public Extends<AnimationSystem, Behaviour> {
 public:
  static const TypeInfo& StaticType();

  ~AnimationSystem() override;

  static void Add(Animator& animator);
  static void Remove(Animator& animator);
  static void Add(Animation& animation);
  static void Remove(Animation& animation);

  void Awake() override;
  void OnDestroy() override;

 private:
  /// Evaluates the components; one that joins during the pass waits for the next frame.
  void Evaluate();
  template <class T>
  static void Drop(std::vector<Ref<T>>& list, T& component);
  template <class T>
  void Run(std::vector<Ref<T>>& list, float deltaSeconds);

  std::vector<Ref<Animator>> animators_;
  std::vector<Ref<Animation>> animations_;
};

}  // namespace quillon::engine
