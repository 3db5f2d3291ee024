/*
 * Lays children out in a row or a column with one shared algorithm, where isVertical and axis
 * together tell whether sizes add up or only the largest counts. CalcAlongAxis sums up what the
 * children ask for and stores the totals. SetChildrenAlongAxis reads those totals back to share
 * out the real size, so the calculation for an axis must come before its placement. Both get each
 * child's numbers from ChildSizes, which keeps them consistent.
 */
#include "platform/engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/layout/LayoutUtility.h"

namespace quillon::engine {

const TypeInfo& HorizontalOrVerticalLayoutGroup::StaticType() {
  // The registered names differ from the members they point to, so renaming a member does not
  // change its registered name.
  static const TypeInfo type =
      ClassBuilder<HorizontalOrVerticalLayoutGroup, LayoutGroup>("Engine.UI.HorizontalOrVerticalLayoutGroup")
          .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing_, FieldFlags::SerializeField)
          .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::forceExpandWidth_,
                 FieldFlags::SerializeField)
          .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::forceExpandHeight_,
                 FieldFlags::SerializeField)
          .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::controlWidth_,
                 FieldFlags::SerializeField)
          .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::controlHeight_,
                 FieldFlags::SerializeField)
          .Build();
  return type;
}

const TypeInfo& HorizontalLayoutGroup::StaticType() {
  static const TypeInfo type =
      ClassBuilder<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup>("Engine.UI.HorizontalLayoutGroup")
          .Build();
  return type;
}

const TypeInfo& VerticalLayoutGroup::StaticType() {
  static const TypeInfo type =
      ClassBuilder<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup>("Engine.UI.VerticalLayoutGroup")
          .Build();
  return type;
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  // Width runs across a column, so the widest child decides it.
  CalcAlongAxis(0, true);
}

void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis, float& min,
                                                 float& preferred, float& flexible) const {
  if (Controls(axis)) {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  } else {
    // A child whose size is not controlled counts with its current size delta as both minimum and
    // preferred size.
    min = child.SizeDelta()[axis];
    preferred = min;
    flexible = 0;
  }
  // Applies to uncontrolled children too: their slot grows although their own size does not.
  if (ForcesExpand(axis)) flexible = Mathf::Max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  const float combinedPadding = static_cast<float>(axis == 0 ? padding_->Horizontal() : padding_->Vertical());
  float totalMin = combinedPadding;
  float totalPreferred = combinedPadding;
  float totalFlexible = 0;
  // True when the axis is perpendicular to the direction of stacking: height for a row, width for
  // a column.
  const bool across = isVertical != (axis == 1);
  for (const auto& child : rectChildren()) {
    float min = 0, preferred = 0, flexible = 0;
    ChildSizes(*child, axis, min, preferred, flexible);
    // With minimums 50 and 30, padding 20 and spacing 10, the total across is 70 and the total
    // along is 20 + 60 + 40 - 10 = 110.
    if (across) {
      totalMin = Mathf::Max(min + combinedPadding, totalMin);
      totalPreferred = Mathf::Max(preferred + combinedPadding, totalPreferred);
      totalFlexible = Mathf::Max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing_;
      totalPreferred += preferred + spacing_;
      totalFlexible += flexible;
    }
  }
  // Each child added a spacing, one more than there are gaps. An empty group added none and keeps
  // just its padding.
  if (!across && !rectChildren().empty()) {
    totalMin -= spacing_;
    totalPreferred -= spacing_;
  }
  SetLayoutInputForAxis(totalMin, Mathf::Max(totalMin, totalPreferred), totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  Ref<RectTransform> own = OwnRect();
  if (!own) return;
  const float size = own->GetRect().Size()[axis];
  const bool across = isVertical != (axis == 1);
  const float alignment = GetAlignmentOnAxis(axis);
  if (across) {
    const float inner = size - static_cast<float>(axis == 0 ? padding_->Horizontal() : padding_->Vertical());
    for (const auto& child : rectChildren()) {
      float min = 0, preferred = 0, flexible = 0;
      ChildSizes(*child, axis, min, preferred, flexible);
      // With inner 200, minimum 50 and preferred 120, a child gets 120, or 200 if it is flexible.
      // A minimum above inner wins, so the child may overflow.
      const float required = Mathf::Clamp(inner, min, flexible > 0 ? size : preferred);
      const float start = GetStartOffset(axis, required);
      if (Controls(axis)) {
        SetChildAlongAxis(*child, axis, start, required);
      } else {
        // Only the position is set; the unused part of the slot is split by alignment. A child of
        // 80 in a slot of 200 at alignment 0.5 moves by 60.
        SetChildAlongAxis(*child, axis, start + (required - child->SizeDelta()[axis]) * alignment);
      }
    }
    return;
  }
  float pos = static_cast<float>(axis == 0 ? padding_->left : padding_->top);
  float flexibleShare = 0;
  const float surplus = size - TotalPreferred(axis);
  if (surplus > 0) {
    if (TotalFlexible(axis) == 0) {
      // Nobody takes the surplus, so the whole run is shifted by alignment. The stored total
      // includes padding, which is taken off before asking for the offset.
      pos = GetStartOffset(axis, TotalPreferred(axis) - static_cast<float>(axis == 0 ? padding_->Horizontal()
                                                                                     : padding_->Vertical()));
    } else {
      // Space per unit of flexibility: size 400, preferred 300 and a flexible total of 2 give 50.
      flexibleShare = surplus / TotalFlexible(axis);
    }
  }
  float minToPreferred = 0;
  // Equal totals would divide by zero; the fraction then stays 0 and children start from their
  // minimum. Otherwise size 250 between 200 and 300 gives 0.5, halfway for each child, and a size
  // below the minimum gives 0.
  if (TotalMin(axis) != TotalPreferred(axis))
    minToPreferred = Mathf::Clamp01((size - TotalMin(axis)) / (TotalPreferred(axis) - TotalMin(axis)));
  for (const auto& child : rectChildren()) {
    float min = 0, preferred = 0, flexible = 0;
    ChildSizes(*child, axis, min, preferred, flexible);
    const float childSize = Mathf::Lerp(min, preferred, minToPreferred) + flexible * flexibleShare;
    if (Controls(axis)) {
      SetChildAlongAxis(*child, axis, pos, childSize);
    } else {
      SetChildAlongAxis(*child, axis, pos + (childSize - child->SizeDelta()[axis]) * alignment);
    }
    // Advances by the slot, not by the child's own size, so uncontrolled children keep the
    // computed spacing of slots.
    pos += childSize + spacing_;
  }
}

}  // namespace quillon::engine
