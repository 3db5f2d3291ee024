/*
 * Wraps the children into rows and places them one axis at a time. Measuring and both placing
 * passes share the walk in SetLayout, so they break rows by the same rule. The walk collects a row
 * in rowList_, and LayoutRow positions it once the next child no longer fits or the children run
 * out. The vertical input pass must run before the vertical placing pass, because middle alignment
 * uses the height it stored.
 */
#include "ui/layout/FlowLayoutGroup.h"

#include <algorithm>
#include <random>

#include "platform/engine/ui/layout/LayoutUtility.h"

namespace quillon {

using engine::LayoutUtility::GetMinSize;
using engine::LayoutUtility::GetPreferredSize;

const TypeInfo& FlowLayoutGroup::StaticType() {
  static const TypeInfo type =
      ClassBuilder<FlowLayoutGroup, engine::LayoutGroup>("Quillon.FlowLayoutGroup")
          .Field("SpacingX", &FlowLayoutGroup::SpacingX)
          .Field("SpacingY", &FlowLayoutGroup::SpacingY)
          .Field("ExpandHorizontalSpacing", &FlowLayoutGroup::ExpandHorizontalSpacing)
          .Field("ChildForceExpandWidth", &FlowLayoutGroup::ChildForceExpandWidth)
          .Field("ChildForceExpandHeight", &FlowLayoutGroup::ChildForceExpandHeight)
          .Field("IsRandomSpacingX", &FlowLayoutGroup::IsRandomSpacingX)
          .Field("RandomSpacingX_min", &FlowLayoutGroup::RandomSpacingX_min)
          .Field("RandomSpacingX_max", &FlowLayoutGroup::RandomSpacingX_max)
          .Build();
  return type;
}

void FlowLayoutGroup::CalculateLayoutInputHorizontal() {
  engine::LayoutGroup::CalculateLayoutInputHorizontal();
  // The widest minimum still has to fit in a row of its own: minimums of 50 and 80 with padding 10
  // on each side give 100.
  float minWidth = GetGreatestMinimumChildWidth() + static_cast<float>(padding_->left + padding_->right);
  SetLayoutInputForAxis(minWidth, -1, -1, 0);
}

void FlowLayoutGroup::CalculateLayoutInputVertical() {
  layoutHeight_ = SetLayout(OwnRect()->GetRect().width, 1, true);
}

void FlowLayoutGroup::SetLayoutHorizontal() { SetLayout(OwnRect()->GetRect().width, 0, false); }

void FlowLayoutGroup::SetLayoutVertical() { SetLayout(OwnRect()->GetRect().width, 1, false); }

float FlowLayoutGroup::GetGreatestMinimumChildWidth() const {
  float greatest = 0;
  for (const auto& child : rectChildren()) greatest = std::max(greatest, GetMinSize(*child, 0));
  return greatest;
}

float FlowLayoutGroup::GetRandomSpacingX() const {
  if (!IsRandomSpacingX) return SpacingX;
  // One generator with a fixed seed serves every group, so the values depend on the order of
  // layout passes across groups.
  static std::mt19937 random(0x6165);
  // Ordering the bounds lets them be set either way round; the distribution requires low not to
  // exceed high.
  float low = std::min(RandomSpacingX_min, RandomSpacingX_max),
        high = std::max(RandomSpacingX_min, RandomSpacingX_max);
  return std::uniform_real_distribution<float>(low, high)(random);
}

float FlowLayoutGroup::CalculateRowVerticalOffset(float groupHeight, float yOffset, float rowHeight) const {
  // Lower alignment counts yOffset from the bottom, so it is turned into a distance from the top:
  // height 100, offset 10 and row 30 give 60. Middle alignment centres the whole block: height
  // 100, measured height 60 and offset 10 give 50 - 30 + 10 = 30.
  if (IsLowerAlign()) return groupHeight - yOffset - rowHeight;
  if (IsMiddleAlign()) return groupHeight * 0.5f - layoutHeight_ * 0.5f + yOffset;
  return yOffset;
}

float FlowLayoutGroup::SetLayout(float /*width*/, int32_t axis, bool layoutInput) {
  float extra = GetRandomSpacingX();
  engine::Rect own = OwnRect()->GetRect();
  float groupHeight = own.height;
  float workingWidth = own.width - static_cast<float>(padding_->left + padding_->right);
  float yOffset = static_cast<float>(IsLowerAlign() ? padding_->bottom : padding_->top);
  float rowWidth = 0, rowHeight = 0;
  const auto& children = rectChildren();
  const size_t count = children.size();
  rowList_.clear();
  for (size_t i = 0; i < count; ++i) {
    // With children A to E and two per row, lower alignment collects E D, then C B, then A.
    // LayoutRow reverses each row again, so the bottom row reads D E.
    const auto& child = children[IsLowerAlign() ? count - 1 - i : i];
    // The cap lets an oversized child fit an empty row, so a wrap never closes a row without
    // children.
    float childWidth = std::min(GetPreferredSize(*child, 0), workingWidth);
    float childHeight = GetPreferredSize(*child, 1);
    // With width 100, gap 10 and children 40 wide, two children bring rowWidth to 100 including
    // the trailing gap; the third wraps, and the closed row is passed on as 90.
    if (rowWidth + childWidth > workingWidth) {
      // The row's width carries the gap after its last child.
      if (!layoutInput) {
        LayoutRow(rowWidth - SpacingX, rowHeight, workingWidth, static_cast<float>(padding_->left),
                  CalculateRowVerticalOffset(groupHeight, yOffset, rowHeight), axis);
      }
      rowList_.clear();
      yOffset += rowHeight + SpacingY;
      rowWidth = rowHeight = 0;
    }
    rowWidth += childWidth;
    rowList_.push_back(child);
    rowHeight = std::max(rowHeight, childHeight);
    if (i < count - 1) rowWidth += SpacingX;
  }
  if (!layoutInput && !rowList_.empty()) {
    // No gap follows the last child: a lone child's true width is the row's. Longer last rows keep the
    // width they always had, one gap short.
    bool alone = rowList_.size() == 1;
    // With random spacing off, extra equals SpacingX and the two reductions cancel in the spare
    // width. For width 100, gap 10 and two children of 40, it is 90 - 80 = 10; a random extra of 4
    // makes it 16.
    LayoutRow(alone ? rowWidth : rowWidth - SpacingX, rowHeight, workingWidth - (alone ? 0 : extra),
              static_cast<float>(padding_->left), CalculateRowVerticalOffset(groupHeight, yOffset, rowHeight),
              axis);
  }
  rowList_.clear();
  yOffset += rowHeight + static_cast<float>(IsLowerAlign() ? padding_->top : padding_->bottom);
  if (layoutInput && axis == 1) SetLayoutInputForAxis(yOffset, yOffset, -1, 1);
  return yOffset;
}

void FlowLayoutGroup::LayoutRow(float rowWidth, float rowHeight, float maxWidth, float xOffset, float yOffset,
                                int32_t axis) {
  float xPos = xOffset, extraWidth = 0, extraSpacing = 0;
  const size_t k = rowList_.size();
  if (ChildForceExpandWidth) {
    // Both callers pass at least one child, so k is not zero here.
    extraWidth = (maxWidth - rowWidth) / static_cast<float>(k);
  } else {
    if (IsCenterAlign()) xPos += (maxWidth - rowWidth) * 0.5f;
    if (IsRightAlign()) xPos += maxWidth - rowWidth;
    if (ExpandHorizontalSpacing && k > 1) {
      extraSpacing = (maxWidth - rowWidth) / static_cast<float>(k - 1);
      // Wider gaps use up all the spare width, so the alignment shift is undone and the row starts
      // at xOffset again. With three children and 20 spare, each gap grows by 10.
      if (IsCenterAlign()) xPos -= extraSpacing * 0.5f * static_cast<float>(k - 1);
      if (IsRightAlign()) xPos -= extraSpacing * static_cast<float>(k - 1);
    }
  }
  for (size_t j = 0; j < k; ++j) {
    engine::RectTransform& child = *rowList_[IsLowerAlign() ? k - 1 - j : j];
    float w = std::min(GetPreferredSize(child, 0) + extraWidth, maxWidth);
    float h = ChildForceExpandHeight ? rowHeight : GetPreferredSize(child, 1);
    float yPos = yOffset;
    if (IsMiddleAlign()) yPos += (rowHeight - h) * 0.5f;
    if (IsLowerAlign()) yPos += rowHeight - h;
    if (ExpandHorizontalSpacing && j > 0) xPos += extraSpacing;
    if (axis == 0) {
      SetChildAlongAxis(child, 0, xPos, w);
    } else {
      SetChildAlongAxis(child, 1, yPos, h);
    }
    if (j < k - 1) xPos += w + SpacingX;
  }
}

}  // namespace quillon
