#pragma once
/// The scripts' cursor functions: visibility works, positions are not available here.

#include <cstdint>
#include <vector>

namespace quillon::CursorCtrl {

/// A cursor position in pixels.
struct POINT {
  int32_t x = 0;
  int32_t y = 0;
  POINT() = default;
  POINT(int32_t x, int32_t y) : x(x), y(y) {}
};

/// Shows or hides the system cursor. Main thread.
void cursorVisible(bool visible);
bool visible();
/// Moving the cursor is not available: always -1.
inline int32_t SetCursorPos(int32_t /*x*/, int32_t /*y*/) { return -1; }
/// Reading the cursor's screen position is not available: always a new [0, 0].
inline std::vector<int32_t> GetCursorPosison() { return {0, 0}; }

}  // namespace quillon::CursorCtrl
