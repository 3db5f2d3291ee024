/*
 * Lays children out in equal cells, in two stages. The CalculateLayoutInput methods turn the child
 * count and constraint into the sizes the grid asks for, and SetCellsAlongAxis then places the
 * children inside the size the grid really has. A flexible grid derives its row count from its
 * current width, so the width must be settled before the vertical input is calculated. Each
 * placement pass works out the whole grid again but writes only one axis.
 */
#include "platform/engine/ui/layout/GridLayoutGroup.h"

#include <cmath>
#include "platform/engine/object/GameObject.h"

namespace quillon::engine {

namespace {

// Rounds up, so a partly filled row still counts: 10 children by 4 give 3 rows. A divisor of zero
// or less returns count instead of dividing.
int CeilDiv(int count, int by) { return by <= 0 ? count : (count + by - 1) / by; }

}  // namespace

const TypeInfo& DescribeType(TypeTag<GridLayoutGroup::Corner>) {
  static const TypeInfo type = EnumBuilder<GridLayoutGroup::Corner>("Engine.UI.GridLayoutGroup.Corner")
                                   .Value("UpperLeft", GridLayoutGroup::Corner::UpperLeft)
                                   .Value("UpperRight", GridLayoutGroup::Corner::UpperRight)
                                   .Value("LowerLeft", GridLayoutGroup::Corner::LowerLeft)
                                   .Value("LowerRight", GridLayoutGroup::Corner::LowerRight)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<GridLayoutGroup::Axis>) {
  static const TypeInfo type = EnumBuilder<GridLayoutGroup::Axis>("Engine.UI.GridLayoutGroup.Axis")
                                   .Value("Horizontal", GridLayoutGroup::Axis::Horizontal)
                                   .Value("Vertical", GridLayoutGroup::Axis::Vertical)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<GridLayoutGroup::Constraint>) {
  static const TypeInfo type =
      EnumBuilder<GridLayoutGroup::Constraint>("Engine.UI.GridLayoutGroup.Constraint")
          .Value("Flexible", GridLayoutGroup::Constraint::Flexible)
          .Value("FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount)
          .Value("FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount)
          .Build();
  return type;
}

const TypeInfo& GridLayoutGroup::StaticType() {
  static const TypeInfo type = ClassBuilder<GridLayoutGroup, LayoutGroup>("Engine.UI.GridLayoutGroup")
                                   .Field("startCorner", &GridLayoutGroup::startCorner)
                                   .Field("startAxis", &GridLayoutGroup::startAxis)
                                   .Field("cellSize", &GridLayoutGroup::cellSize)
                                   .Field("spacing", &GridLayoutGroup::spacing)
                                   .Field("constraint", &GridLayoutGroup::constraint)
                                   .Field("constraintCount", &GridLayoutGroup::constraintCount)
                                   .Build();
  return type;
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  const int count = static_cast<int>(rectChildren().size());
  // A constraintCount below 1 is treated as 1, which keeps the later divisions valid.
  const int fixed = std::max(1, constraintCount);
  int minColumns = 1, preferredColumns = 1;
  if (constraint == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = fixed;
  } else if (constraint == Constraint::FixedRowCount) {
    minColumns = preferredColumns = CeilDiv(count, fixed);
  } else {
    // A flexible grid can shrink to one column but prefers a roughly square shape: 10 children ask
    // for 4 columns.
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  }
  const float padding = static_cast<float>(padding_->Horizontal());
  // n columns have n - 1 gaps, hence the one spacing taken off. Three cells of 100 with spacing 10
  // and padding 20 need 20 + 330 - 10 = 340.
  auto width = [&](int columns) { return padding + (cellSize.x + spacing.x) * columns - spacing.x; };
  SetLayoutInputForAxis(width(minColumns), width(preferredColumns), -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  const int count = static_cast<int>(rectChildren().size());
  const int fixed = std::max(1, constraintCount);
  int rows = 1;
  if (constraint == Constraint::FixedColumnCount) {
    rows = CeilDiv(count, fixed);
  } else if (constraint == Constraint::FixedRowCount) {
    rows = fixed;
  } else {
    Ref<RectTransform> own = OwnRect();
    const float width = own ? own->GetRect().width : 0.0f;
    // The added spacing makes up for the last column having no gap after it, and 0.001 keeps an
    // exact fit from rounding down. A width of 320 without padding, cells of 100 and spacing 10
    // give 330.001 / 110, so 3 columns. At least one column is used however narrow the grid is.
    const int columns =
        std::max(1, static_cast<int>(std::floor((width - padding_->Horizontal() + spacing.x + 0.001f) /
                                                (cellSize.x + spacing.x))));
    rows = CeilDiv(count, columns);
  }
  const float height = static_cast<float>(padding_->Vertical()) + (cellSize.y + spacing.y) * rows - spacing.y;
  // Minimum and preferred height are equal, because the row count is already decided.
  SetLayoutInputForAxis(height, height, -1, 1);
}

// Finds how many columns and rows are in use, aligns that block within the rectangle, then gives
// each child its cell on the requested axis.
void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  const int count = static_cast<int>(rectChildren().size());
  Ref<RectTransform> own = OwnRect();
  if (!own || count == 0) return;
  const Vector2 size = own->GetRect().Size();
  const int fixed = std::max(1, constraintCount);
  auto fits = [&](int i) {
    const float inner = size[i] - static_cast<float>(i == 0 ? padding_->Horizontal() : padding_->Vertical());
    return std::max(1,
                    static_cast<int>(std::floor((inner + spacing[i] + 0.001f) / (cellSize[i] + spacing[i]))));
  };
  int columns = fits(0), rows = fits(1);
  if (constraint == Constraint::FixedColumnCount) {
    columns = fixed;
    rows = CeilDiv(count, columns);
  } else if (constraint == Constraint::FixedRowCount) {
    rows = fixed;
    columns = CeilDiv(count, rows);
  }
  // The corner's numeric value encodes both sides: the remainder is 1 for right and the quotient
  // is 1 for lower, so LowerRight (3) gives 1 and 1. Renumbering the enum would break this.
  const int cornerX = static_cast<int>(startCorner) % 2;
  const int cornerY = static_cast<int>(startCorner) / 2;
  // Number of cells filled before moving to the next row or column, capped at count so that a
  // short run does not reserve empty cells.
  const int along = startAxis == Axis::Horizontal ? std::min(columns, count) : std::min(rows, count);
  int actualColumns = startAxis == Axis::Horizontal ? along : CeilDiv(count, along);
  int actualRows = startAxis == Axis::Horizontal ? CeilDiv(count, along) : along;
  actualColumns = std::max(1, std::min(actualColumns, count));
  actualRows = std::max(1, actualRows);
  // Size of the occupied block without padding, so alignment acts on the cells in use and not on
  // all that would fit.
  const Vector2 required((cellSize.x + spacing.x) * actualColumns - spacing.x,
                         (cellSize.y + spacing.y) * actualRows - spacing.y);
  const Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
  for (int i = 0; i < count; ++i) {
    // With 4 columns filled horizontally, child 5 lands in column 1, row 1. Starting from a right
    // corner mirrors the column to 4 - 1 - 1 = 2.
    int column = startAxis == Axis::Horizontal ? i % along : i / along;
    int row = startAxis == Axis::Horizontal ? i / along : i % along;
    if (cornerX == 1) column = actualColumns - 1 - column;
    if (cornerY == 1) row = actualRows - 1 - row;
    RectTransform& child = *rectChildren()[static_cast<size_t>(i)];
    if (axis == 0) {
      SetChildAlongAxis(child, 0, start.x + (cellSize.x + spacing.x) * column, cellSize.x);
    } else {
      SetChildAlongAxis(child, 1, start.y + (cellSize.y + spacing.y) * row, cellSize.y);
    }
  }
}

}  // namespace quillon::engine
