#include "diagnostics/devtools/TransformDebug.h"

#include "platform/engine/ui/RectTransform.h"

namespace quillon {

const TypeInfo& TransformDebug::StaticType() {
  static const TypeInfo type = ClassBuilder<TransformDebug, engine::Behaviour>("Quillon.TransformDebug")
                                   .Field("target", &TransformDebug::target)
                                   .Build();
  return type;
}

void TransformDebug::Start() {
  if (!target) target = GetTransform();
}

void TransformDebug::Update() {
  if (!target) return;
  position = target->Position();
  localPosition = target->LocalPosition();
  rotation = target->EulerAngles();
  localRotation = target->LocalEulerAngles();
  scale = target->LossyScale();
  localScale = target->LocalScale();
  Ref<engine::RectTransform> rectTransform = engine::RectTransform::Find(*target);
  isRectTransform = static_cast<bool>(rectTransform);
  if (!rectTransform) return;
  anchoredPosition = rectTransform->AnchoredPosition();
  anchoredPosition3D = rectTransform->AnchoredPosition3D();
  anchorMax = rectTransform->AnchorMax();
  anchorMin = rectTransform->AnchorMin();
  offsetMax = rectTransform->OffsetMax();
  offsetMin = rectTransform->OffsetMin();
  pivot = rectTransform->Pivot();
  rect = rectTransform->GetRect();
  sizeDelta = rectTransform->SizeDelta();
}

}  // namespace quillon
