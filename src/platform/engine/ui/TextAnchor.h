#pragma once
/// Nine places in a rectangle, for aligning text and a layout's children.

#include <cstdint>

#include "base/TypeInfo.h"

namespace quillon::engine {

/// Rows top to bottom, columns left to right.
enum class TextAnchor : int32_t {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

/// 0 for the left column, 0.5 centre, 1 right.
inline float HorizontalFraction(TextAnchor anchor) {
  return static_cast<float>(static_cast<int>(anchor) % 3) * 0.5f;
}
/// 0 for the top row, 0.5 middle, 1 bottom: the fraction of free space above.
inline float VerticalFractionFromTop(TextAnchor anchor) {
  return static_cast<float>(static_cast<int>(anchor) / 3) * 0.5f;
}

const TypeInfo& DescribeType(TypeTag<TextAnchor>);

}  // namespace quillon::engine
