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
  bool childForceExpandWidth() const { return forceExpand_[0]; }
  bool childForceExpandHeight() const { return forceExpand_[1]; }
  void setChildForceExpandWidth(bool value) { Change(forceExpand_[0], value); }
  void setChildForceExpandHeight(bool value) { Change(forceExpand_[1], value); }
  bool childControlWidth() const { return control_[0]; }
  bool childControlHeight() const { return control_[1]; }
  void setChildControlWidth(bool value) { Change(control_[0], value); }
  void setChildControlHeight(bool value) { Change(control_[1], value); }

 protected:
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

  float spacing_ = 0;
  bool forceExpand_[2] = {true, true};
  bool control_[2] = {true, true};

 private:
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
