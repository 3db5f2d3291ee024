#pragma once
/// A progress bar sliding to a value.

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/ui/controls/Slider.h"

namespace quillon {

/// Writes the interpolated value every frame, and the final one on after the end. Main thread.
class ActionProgressTo final : public Extends<ActionProgressTo, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// The slider on the same object when not set.
  Ref<engine::Slider> scrollbar;

  /// Shows `src` now and slides to `dst` over `duration` seconds; 0 or less jumps to `dst`.
  void progressTo(float src, float dst, float duration);

  void Awake() override;
  void Update() override;

 private:
  float elapse_ = 0;
  float duration_ = 1;
  float srcValue_ = 0;
  float dstValue_ = 0;
};

}  // namespace quillon
