#pragma once
/// The frame-stepped mover's arithmetic written out step by step from its rules, in a file built without
/// optimisation, so that the optimised movers can be held against it frame by frame.

#include <cstdint>
#include <vector>

namespace quillon::testing {

/// One logic frame of a recorded input stream: the stick's yaw (or -1000 at rest) and the frame's length.
struct RecordedFrame {
  int32_t yaw;
  float deltaTime;
};

/// Positions in thousandths of a unit after each frame.
struct FixedPosition {
  int32_t x;
  int32_t z;
};

/// Replays `frames` from (x, z) at `speed`, the input turned by the camera's whole yaw `cameraYaw`.
std::vector<FixedPosition> ReplayFixedSteps(FixedPosition start, int32_t speed, int32_t cameraYaw,
                                            const std::vector<RecordedFrame>& frames);

}  // namespace quillon::testing
