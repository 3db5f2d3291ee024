#pragma once
/// Offsets of a rectangle's four edges in whole pixels, as layouts and styles give padding and borders.

#include <cstdint>

#include "base/TypeInfo.h"

namespace quillon::engine {

/// Padding or border widths; an object, so a layout and a script can share and change one.
class RectOffset : public Extends<RectOffset, Object> {
 public:
  static const TypeInfo& StaticType();

  RectOffset() = default;
  RectOffset(int32_t left, int32_t right, int32_t top, int32_t bottom)
      : left(left), right(right), top(top), bottom(bottom) {}

  int32_t Horizontal() const { return left + right; }
  int32_t Vertical() const { return top + bottom; }
  std::string ToString() const override;

  int32_t left = 0;
  int32_t right = 0;
  int32_t top = 0;
  int32_t bottom = 0;
};

}  // namespace quillon::engine
