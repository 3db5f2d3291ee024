#pragma once
/// What readers and writers of byte windows share: the origins of a seek.

#include <algorithm>
#include <cstdint>

namespace quillon {

/// Where a seek counts from.
enum class SeekOrigin { Begin = 0, Current = 1, End = 2 };

/// The position a seek lands on, clamped to 0 … `length`.
inline int32_t SeekPosition(int32_t offset, SeekOrigin origin, int32_t current, int32_t length) {
  int64_t target = offset;
  if (origin == SeekOrigin::Current) target += current;
  if (origin == SeekOrigin::End) target += length;
  return static_cast<int32_t>(std::clamp<int64_t>(target, 0, length));
}

}  // namespace quillon
