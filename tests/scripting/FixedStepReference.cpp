/*
 * Replays recorded stick input in whole thousandths of a unit, rounding and truncating at fixed
 * points so that every frame has one exact result.
 */
#include "scripting/FixedStepReference.h"

#include <cmath>

namespace quillon::testing {

namespace {

// To three decimals, halves to even, kept as a float.
float ThreeDecimals(float value) {
  return static_cast<float>(std::nearbyint(static_cast<double>(value) * 1000.0) / 1000.0);
}

}  // namespace

std::vector<FixedPosition> ReplayFixedSteps(FixedPosition start, int32_t speed, int32_t cameraYaw,
                                            const std::vector<RecordedFrame>& frames) {
  std::vector<FixedPosition> positions;
  FixedPosition at = start;
  for (const RecordedFrame& frame : frames) {
    if (frame.yaw != -1000) {
      const int32_t yaw = frame.yaw + cameraYaw;
      const float angle = (90.0f - static_cast<float>(yaw)) * 0.017453292f;
      const float dx = ThreeDecimals(std::cos(angle));
      const float dz = ThreeDecimals(std::sin(angle));
      // Cuts to whole milliseconds: 0.0169 s counts as 16. At yaw 45 and speed 5, 0.707 * 5 * 16 =
      // 56.56 then adds 56.
      const auto ms = static_cast<float>(static_cast<int32_t>(frame.deltaTime * 1000.0f));
      const auto s = static_cast<float>(speed);
      at.x += static_cast<int32_t>((dx * s) * ms);
      at.z += static_cast<int32_t>((dz * s) * ms);
    }
    // Resting frames are recorded too, keeping positions and frames index for index.
    positions.push_back(at);
  }
  return positions;
}

}  // namespace quillon::testing
