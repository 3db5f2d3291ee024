#pragma once
/// Children in a grid of equal cells.

#include "platform/engine/ui/layout/LayoutGroup.h"

namespace quillon::engine {

/// Cells of `cellSize` with `spacing` between them, filled from a start corner along a start axis. The
/// number of columns (or rows) follows the width (or height) unless a constraint fixes it. Children keep
/// no size of their own: each becomes one cell. Main thread only.
class GridLayoutGroup final : public Extends<GridLayoutGroup, LayoutGroup> {
 public:
  static const TypeInfo& StaticType();

  enum class Corner : int32_t { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis : int32_t { Horizontal = 0, Vertical = 1 };
  enum class Constraint : int32_t { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Vector2 cellSize{100, 100};
  Vector2 spacing;
  Constraint constraint = Constraint::Flexible;
  /// Columns or rows for a fixed constraint; at least 1.
  int32_t constraintCount = 2;

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
  void SetLayoutVertical() override { SetCellsAlongAxis(1); }

 private:
  void SetCellsAlongAxis(int axis);
};

const TypeInfo& DescribeType(TypeTag<GridLayoutGroup::Corner>);
const TypeInfo& DescribeType(TypeTag<GridLayoutGroup::Axis>);
const TypeInfo& DescribeType(TypeTag<GridLayoutGroup::Constraint>);

}  // namespace quillon::engine
