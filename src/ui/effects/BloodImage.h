#pragma once
/// A bar that shows its filled part through the texture rectangle, following a slider.

#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/controls/Slider.h"

namespace quillon {

/// Whenever its rectangle changes size the texture rectangle becomes (0, 0, slider value, 1); the slider
/// is the one set, or the one on the parent of its parent. Main thread only.
class BloodImage final : public Extends<BloodImage, engine::RawImage> {
 public:
  static const TypeInfo& StaticType();

  Ref<engine::Slider> _BloodSlider;

  void OnRectTransformDimensionsChange() override;
};

}  // namespace quillon
