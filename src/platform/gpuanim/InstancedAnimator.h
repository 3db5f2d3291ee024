#pragma once
/// One object that plays baked animations drawn with GPU instancing: an ordered list of named clips and
/// a cross-fade from the clip playing to another.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/object/Behaviour.h"

namespace quillon::gpuanim {

/// Registers with the manager while enabled. The fade weight rises from 0 to 1 over the fade's seconds
/// of scaled frame time. Main thread.
class InstancedAnimator final : public Extends<InstancedAnimator, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// The baked clips' names, in bake order.
  std::vector<std::string> animations;

  /// The index of the clip named `name`, or -1.
  int32_t FindAnimation(std::string_view name) const;
  /// Fades from the clip playing to clip `index` over `seconds`; 0 or less switches at once. An index
  /// out of range does nothing.
  void CrossFade(int32_t index, float seconds);
  void CrossFade(std::string_view name, float seconds) { CrossFade(FindAnimation(name), seconds); }

  /// The clip faded to last, or -1 before any; the clip it fades from, or -1.
  int32_t CurrentIndex() const noexcept { return current_; }
  int32_t PreviousIndex() const noexcept { return previous_; }
  /// The name of the clip faded to last, or "".
  std::string CurrentAnimation() const;
  /// How far the fade has come, from 0 to 1.
  float FadeWeight() const noexcept { return fadeLength_ <= 0 ? 1.0f : fadeElapsed_ / fadeLength_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  int32_t current_ = -1;
  int32_t previous_ = -1;
  float fadeLength_ = 0;
  float fadeElapsed_ = 0;
};

}  // namespace quillon::gpuanim
