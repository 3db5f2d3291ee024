#include "platform/engine/math/Random.h"

namespace quillon::engine::Random {

namespace {

// xorshift32: small, fast and the same on every platform.
uint32_t& State() {
  static uint32_t state = 0x2545F491u;
  return state;
}

uint32_t Next() {
  uint32_t& x = State();
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  return x;
}

}  // namespace

void InitState(uint32_t seed) { State() = seed == 0 ? 0x2545F491u : seed; }

float value() { return static_cast<float>(Next() >> 8) * (1.0f / 16777215.0f); }

float Range(float min, float max) { return min + (max - min) * value(); }

Vector3 insideUnitSphere() {
  // Rejection from the enclosing cube keeps the distribution uniform; about half the draws are kept.
  while (true) {
    const Vector3 p(Range(-1, 1), Range(-1, 1), Range(-1, 1));
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
  }
}

}  // namespace quillon::engine::Random
