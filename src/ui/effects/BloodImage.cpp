/*
 * Sets the texture rectangle from a slider's value each time the graphic's dimensions change.
 */
#include "ui/effects/BloodImage.h"

#include "platform/engine/object/Transform.h"

namespace quillon {

const TypeInfo& BloodImage::StaticType() {
  static const TypeInfo type = ClassBuilder<BloodImage, engine::RawImage>("Quillon.BloodImage")
                                   .Field("_BloodSlider", &BloodImage::_BloodSlider)
                                   .Build();
  return type;
}

void BloodImage::OnRectTransformDimensionsChange() {
  engine::RawImage::OnRectTransformDimensionsChange();
  // A slider once found is kept; until then the lookup is repeated at each size change.
  if (!_BloodSlider) {
    Ref<engine::Transform> parent = GetTransform()->Parent();
    Ref<engine::Transform> grandparent = parent ? parent->Parent() : nullptr;
    if (grandparent) _BloodSlider = grandparent->GetGameObject()->GetComponent<engine::Slider>();
  }
  // A value of 0.3 gives (0, 0, 0.3, 1), the left 30 percent of the texture.
  if (_BloodSlider) setUvRect(engine::Rect(0, 0, _BloodSlider->value(), 1));
}

}  // namespace quillon
