#pragma once
/// Children in one row or one column.

#include "platform/engine/ui/layout/LayoutGroup.h"

namespace quillon::engine {

/// Along the main axis children follow each other with `spacing` between them: between their minimum
/// and preferred sizes as room allows, then sharing what is left by flexible size. Across it each child
/// fills the inner size within its own limits. With a control flag off the child keeps its own size
/// along that axis and is only moved. Main thread only.
class HorizontalOrVerticalLayoutGroup : public Extends<HorizontalOrVerticalLayoutGroup, LayoutGroup> {
 public:
  static const TypeInfo& StaticType();

  float spacing() const { return spacing_; }
  void setSpacing(float spacing) { Change(spacing_, spacing); }
  bool childForceExpandWidth() const { return forceExpandWidth_; }
  bool childForceExpandHeight() const { return forceExpandHeight_; }
  void setChildForceExpandWidth(bool value) { Change(forceExpandWidth_, value); }
  void setChildForceExpandHeight(bool value) { Change(forceExpandHeight_, value); }
  bool childControlWidth() const { return controlWidth_; }
  bool childControlHeight() const { return controlHeight_; }
  void setChildControlWidth(bool value) { Change(controlWidth_, value); }
  void setChildControlHeight(bool value) { Change(controlHeight_, value); }

 protected:
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

  float spacing_ = 0;
  bool forceExpandWidth_ = true;
  bool forceExpandHeight_ = true;
  bool controlWidth_ = true;
  bool controlHeight_ = true;

 private:
  bool Controls(int axis) const { return axis == 0 ? controlWidth_ : controlHeight_; }
  bool ForcesExpand(int axis) const { return axis == 0 ? forceExpandWidth_ : forceExpandHeight_; }
  void ChildSizes(const RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;
};

/// Children in a row, left to right.
class HorizontalLayoutGroup final : public Extends<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
 public:
  static const TypeInfo& StaticType();
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

/// Children in a column, top to bottom.
class VerticalLayoutGroup final : public Extends<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
 public:
  static const TypeInfo& StaticType();
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

}  // namespace quillon::engine
