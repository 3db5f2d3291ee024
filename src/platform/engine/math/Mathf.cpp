/*
 * Implements the longer scalar helpers, many built on one another: the angle functions rest on
 * DeltaAngle, which rests on Repeat, and integer results go through SaturatingCast.
 */
#include "platform/engine/math/Mathf.h"

#include "base/Numbers.h"

namespace quillon::engine::Mathf {

int32_t FloorToInt(float value) { return SaturatingCast<int32_t>(std::floor(value)); }
int32_t CeilToInt(float value) { return SaturatingCast<int32_t>(std::ceil(value)); }
// Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
int32_t RoundToInt(float value) { return SaturatingCast<int32_t>(Round(value)); }

float InverseLerp(float a, float b, float value) {
  // Avoids dividing zero by zero.
  if (a == b) return 0.0f;
  return Clamp01((value - a) / (b - a));
}

// Floor, not truncation, lets negative input wrap upwards: -30 with length 360 gives 330. The
// clamp absorbs rounding error.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

float PingPong(float t, float length) {
  // One period is up and back, twice the length: t = 4 with length 3 gives 3 - |4 - 3| = 2.
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target) {
  // From 350 to 10, -340 wraps to 20; from 10 to 350, 340 becomes -20 below.
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  // Aims at current + delta rather than target, to take the short way; the result may leave [0,
  // 360): 350 towards 10 by 15 gives 365.
  return MoveTowards(current, current + delta, maxDelta);
}

float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  // A second-order approximation of a critically damped spring (Game Programming Gems 4, 1.10).
  smoothTime = Max(0.0001f, smoothTime);
  // Raising smoothTime to at least 0.0001 keeps this division finite.
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTarget = target;
  float maxChange = maxSpeed * smoothTime;
  // Limiting the distance to cover caps the speed; the default infinite maxSpeed leaves it
  // unchanged.
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Never overshoot: arriving past the target snaps onto it and stops.
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    velocity = 0.0f;
  }
  return output;
}

bool Approximately(float a, float b) {
  // The Epsilon term keeps the tolerance above zero, so two zeros pass the strict comparison.
  return std::fabs(b - a) < Max(0.000001f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

bool IsPowerOfTwo(int32_t value) { return value > 0 && (value & (value - 1)) == 0; }

int32_t NextPowerOfTwo(int32_t value) {
  if (value <= 1) return value < 0 ? 0 : 1;
  // Subtracting 1 keeps exact powers unchanged. The shifts then fill every bit below the highest:
  // 5 becomes 4, then 7, and adding 1 gives 8.
  uint32_t v = static_cast<uint32_t>(value) - 1;
  v |= v >> 1;
  v |= v >> 2;
  v |= v >> 4;
  v |= v >> 8;
  v |= v >> 16;
  // Widened to 64 bits because values above 2^30 reach 2^31, which the cast then saturates.
  return SaturatingCast<int32_t>(static_cast<int64_t>(v) + 1);
}

int32_t ClosestPowerOfTwo(int32_t value) {
  if (value <= 1) return value < 0 ? 0 : 1;
  int32_t next = NextPowerOfTwo(value);
  int32_t previous = next == value ? value : next / 2;
  if (next < 0) return previous;  // saturated past the largest power
  // Ties go up: 6 is 2 away from both 4 and 8 and gives 8, while 5 gives 4.
  return next - value <= value - previous ? next : previous;
}

}  // namespace quillon::engine::Mathf
