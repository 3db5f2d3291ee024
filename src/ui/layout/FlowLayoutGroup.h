#pragma once
/// A layout group that places its children left to right in rows, wrapping like words in a paragraph.

#include <vector>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/layout/LayoutGroup.h"

namespace quillon {

/// Rows stack top to bottom; lower alignments build them from the last child backwards and stack them
/// from the bottom. Within a row the children align left, centre or right, and the spare width can go to
/// the children or to the gaps. The group reports its height as its vertical layout size, so that a size
/// fitter can grow it. Main thread only.
class FlowLayoutGroup final : public Extends<FlowLayoutGroup, engine::LayoutGroup> {
 public:
  static const TypeInfo& StaticType();

  float SpacingX = 0;
  float SpacingY = 0;
  bool ExpandHorizontalSpacing = false;
  bool ChildForceExpandWidth = false;
  bool ChildForceExpandHeight = false;
  /// Draw the last row's width reduction between the two bounds on every layout pass.
  bool IsRandomSpacingX = false;
  float RandomSpacingX_min = 0;
  float RandomSpacingX_max = 0;

  bool IsCenterAlign() const { return Column() == 1; }
  bool IsRightAlign() const { return Column() == 2; }
  bool IsMiddleAlign() const { return Row() == 1; }
  bool IsLowerAlign() const { return Row() == 2; }

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

  /// The largest minimum width among the children, at least 0.
  float GetGreatestMinimumChildWidth() const;
  float GetRandomSpacingX() const;
  float CalculateRowVerticalOffset(float groupHeight, float yOffset, float rowHeight) const;
  /// Places the rows along `axis` (or only measures them with `layoutInput`) and returns the height they
  /// take; the width argument is not read, the group's own rectangle is.
  float SetLayout(float width, int32_t axis, bool layoutInput);

 private:
  int Column() const { return static_cast<int>(childAlignment_) % 3; }
  int Row() const { return static_cast<int>(childAlignment_) / 3; }
  void LayoutRow(float rowWidth, float rowHeight, float maxWidth, float xOffset, float yOffset, int32_t axis);

  float layoutHeight_ = 0;  // the height the last vertical layout-input pass found
  std::vector<Ref<engine::RectTransform>> rowList_;
};

}  // namespace quillon
