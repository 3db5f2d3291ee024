#pragma once
/// The engine's seedable random source for gameplay effects.

#include <cstdint>

#include "platform/engine/math/Vector3.h"

namespace quillon::engine::Random {

/// Restarts the sequence; the same seed gives the same values. Main thread.
void InitState(uint32_t seed);
/// Uniform in [0, 1].
float value();
/// Uniform in [min, max].
float Range(float min, float max);
/// A uniform point inside the ball of radius 1.
Vector3 insideUnitSphere();

}  // namespace quillon::engine::Random
