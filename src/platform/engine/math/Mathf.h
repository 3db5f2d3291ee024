#pragma once
/// Single-precision scalar helpers with the engine's conventions: angles in degrees unless a name says
/// radians, interpolation factors clamped to [0, 1] unless the name says unclamped.

#include <cmath>
#include <cstdint>
#include <limits>

namespace quillon::engine::Mathf {

inline constexpr float PI = 3.14159274f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
/// The smallest positive float, a denormal: the engine's convention for "epsilon".
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

inline float Abs(float value) { return std::fabs(value); }
inline float Min(float a, float b) { return a < b ? a : b; }
inline float Max(float a, float b) { return a > b ? a : b; }
/// 1 for zero and positive values, -1 for negative ones.
inline float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }
inline float Sqrt(float value) { return std::sqrt(value); }
inline float Pow(float value, float power) { return std::pow(value, power); }
inline float Sin(float radians) { return std::sin(radians); }
inline float Cos(float radians) { return std::cos(radians); }
inline float Tan(float radians) { return std::tan(radians); }
inline float Asin(float value) { return std::asin(value); }
inline float Acos(float value) { return std::acos(value); }
inline float Atan(float value) { return std::atan(value); }
inline float Atan2(float y, float x) { return std::atan2(y, x); }
inline float Floor(float value) { return std::floor(value); }
inline float Ceil(float value) { return std::ceil(value); }
/// Rounds halves to the even neighbour, as the engine does.
inline float Round(float value) { return std::nearbyint(value); }
/// Integer forms saturate and map NaN to 0, like every float-to-integer conversion here.
int32_t FloorToInt(float value);
int32_t CeilToInt(float value);
int32_t RoundToInt(float value);

inline float Clamp(float value, float min, float max) {
  return value < min ? min : (value > max ? max : value);
}
inline int32_t Clamp(int32_t value, int32_t min, int32_t max) {
  return value < min ? min : (value > max ? max : value);
}
inline float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
/// Where `value` lies between a and b, clamped to [0, 1]; 0 when a equals b.
float InverseLerp(float a, float b, float value);

/// `t` wrapped into [0, length).
float Repeat(float t, float length);
/// `t` bounced back and forth in [0, length].
float PingPong(float t, float length);
/// The shortest signed difference from one angle to another, in (-180, 180].
float DeltaAngle(float current, float target);
/// Interpolates between angles along the shorter way round.
float LerpAngle(float a, float b, float t);

/// Steps toward the target by at most maxDelta, never past it.
float MoveTowards(float current, float target, float maxDelta);
float MoveTowardsAngle(float current, float target, float maxDelta);
/// Hermite ease between from and to.
float SmoothStep(float from, float to, float t);
/// Critically damped approach to a target; `velocity` carries state between calls. deltaTime is the
/// frame time in seconds (callers pass the frame's scaled delta).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = Infinity);

/// Equality within a tolerance that grows with the magnitude of the operands.
bool Approximately(float a, float b);

bool IsPowerOfTwo(int32_t value);
int32_t NextPowerOfTwo(int32_t value);
int32_t ClosestPowerOfTwo(int32_t value);

}  // namespace quillon::engine::Mathf
