/*
 * Gathers the children a group has to place, keeps the totals a derived group works out, and turns
 * alignment and padding into positions. The horizontal calculation comes first, because it alone
 * refills the child list that the later steps share. Derived groups then store their totals per
 * axis, and the rebuilder reads and places one axis at a time.
 */
#include "platform/engine/ui/layout/LayoutGroup.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/layout/LayoutRebuilder.h"
#include "platform/engine/ui/layout/LayoutUtility.h"

namespace quillon::engine {

const TypeInfo& LayoutGroup::StaticType() {
  static const TypeInfo type =
      ClassBuilder<LayoutGroup, UIBehaviour>("Engine.UI.LayoutGroup")
          .Field("padding", &LayoutGroup::padding_, FieldFlags::SerializeField)
          .Field("childAlignment", &LayoutGroup::childAlignment_, FieldFlags::SerializeField)
          .Build();
  return type;
}

LayoutGroup::LayoutGroup() : padding_(MakeRef<RectOffset>()) {}

void LayoutGroup::setPadding(Ref<RectOffset> padding) {
  // Null becomes a fresh RectOffset, because GetStartOffset reads `padding_` without a check.
  padding_ = padding ? std::move(padding) : MakeRef<RectOffset>();
  // Unlike Change, this queues a rebuild even when the same object is passed again.
  SetDirty();
}

void LayoutGroup::setChildAlignment(TextAnchor alignment) { Change(childAlignment_, alignment); }

Ref<RectTransform> LayoutGroup::OwnRect() const { return RectTransform::Find(*this); }

void LayoutGroup::CalculateLayoutInputHorizontal() {
  rectChildren_.clear();
  for (const auto& child : GetTransform()->Children()) {
    Ref<RectTransform> rect = child->GetGameObject()->GetComponent<RectTransform>();
    if (rect && LayoutUtility::TakesPart(*rect)) rectChildren_.push_back(rect);
  }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
  totalMin_[axis] = totalMin;
  totalPreferred_[axis] = totalPreferred;
  totalFlexible_[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  return axis == 0 ? HorizontalFraction(childAlignment_) : VerticalFractionFromTop(childAlignment_);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  const float padded = requiredSpaceWithoutPadding +
                       static_cast<float>(axis == 0 ? padding_->Horizontal() : padding_->Vertical());
  Ref<RectTransform> rect = OwnRect();
  const float available = rect ? rect->GetRect().Size()[axis] : 0.0f;
  const float surplus = available - padded;
  // With a width of 300, padding of 10 left and 20 right, content of 170 and an alignment fraction
  // of 0.5, the surplus is 100 and the start 10 + 50 = 60. Content that is too large gives a
  // negative surplus, so any fraction above 0 moves the start before the padding.
  return static_cast<float>(axis == 0 ? padding_->left : padding_->top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos,
                                      size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
  SetChildAlongAxis(child, axis, pos, child.SizeDelta()[axis]);
}

void LayoutGroup::SetDirty() {
  if (!IsActive()) return;
  if (Ref<RectTransform> rect = OwnRect()) LayoutRebuilder::MarkLayoutForRebuild(rect);
}

void LayoutGroup::OnDestroyed() {
  rectChildren_.clear();
  UIBehaviour::OnDestroyed();
}

}  // namespace quillon::engine
