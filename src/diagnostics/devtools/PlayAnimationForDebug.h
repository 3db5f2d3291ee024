#pragma once
/// A key press sets an animator bool parameter for one frame.

#include <string>
#include <vector>

#include "platform/engine/animation/Animator.h"
#include "platform/engine/input/KeyCode.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"

namespace quillon {

/// Placed in a test scene beside an animator. Main thread only.
class PlayAnimationForDebug final : public Extends<PlayAnimationForDebug, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// A key and the bool parameter it raises.
  struct KeyPair {
    engine::KeyCode keyCode = engine::KeyCode::None;
    std::string animationParameter;
  };

  std::vector<KeyPair> shortcuts;
  /// The animator on the same object unless one is set.
  Ref<engine::Animator> animator;

  void Start() override;
  /// Lowers last frame's parameter, then raises the first pair's whose key went down this frame.
  void Update() override;

 private:
  std::string lastPlayedName_;
};

}  // namespace quillon
