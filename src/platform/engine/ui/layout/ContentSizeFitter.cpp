/*
 * Resizes its own rectangle to the minimum or preferred size reported by LayoutUtility, one axis
 * at a time. Changing a fit mode, enabling, disabling or a change of dimensions leads to SetDirty,
 * which only marks the rectangle for rebuild. The size itself changes in Fit, reached through the
 * SetLayout calls.
 */
#include "platform/engine/ui/layout/ContentSizeFitter.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/layout/LayoutRebuilder.h"
#include "platform/engine/ui/layout/LayoutUtility.h"

namespace quillon::engine {

const TypeInfo& DescribeType(TypeTag<ContentSizeFitter::FitMode>) {
  static const TypeInfo type = EnumBuilder<ContentSizeFitter::FitMode>("Engine.UI.ContentSizeFitter.FitMode")
                                   .Value("Unconstrained", ContentSizeFitter::FitMode::Unconstrained)
                                   .Value("MinSize", ContentSizeFitter::FitMode::MinSize)
                                   .Value("PreferredSize", ContentSizeFitter::FitMode::PreferredSize)
                                   .Build();
  return type;
}

const TypeInfo& ContentSizeFitter::StaticType() {
  static const TypeInfo type =
      ClassBuilder<ContentSizeFitter, UIBehaviour>("Engine.UI.ContentSizeFitter")
          .Field("horizontalFit", &ContentSizeFitter::horizontalFit_, FieldFlags::SerializeField)
          .Field("verticalFit", &ContentSizeFitter::verticalFit_, FieldFlags::SerializeField)
          .Build();
  return type;
}

// Setting the mode it already has returns early and so requests no rebuild.
void ContentSizeFitter::setHorizontalFit(FitMode mode) {
  if (horizontalFit_ == mode) return;
  horizontalFit_ = mode;
  SetDirty();
}

void ContentSizeFitter::setVerticalFit(FitMode mode) {
  if (verticalFit_ == mode) return;
  verticalFit_ = mode;
  SetDirty();
}

// Axis 0 is width and 1 is height. With a minimum of 40 and a preferred size of 120, MinSize sets
// 40 and PreferredSize sets 120, while Unconstrained leaves the rectangle untouched.
void ContentSizeFitter::Fit(int axis) {
  if (Mode(axis) == FitMode::Unconstrained) return;
  Ref<RectTransform> rect = RectTransform::Find(*this);
  if (!rect) return;
  const float size = Mode(axis) == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                                    : LayoutUtility::GetPreferredSize(*rect, axis);
  rect->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

// Does nothing while inactive or when the object has no RectTransform.
void ContentSizeFitter::SetDirty() {
  if (!IsActive()) return;
  if (Ref<RectTransform> rect = RectTransform::Find(*this)) LayoutRebuilder::MarkLayoutForRebuild(rect);
}

}  // namespace quillon::engine
