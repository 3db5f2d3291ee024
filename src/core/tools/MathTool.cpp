/*
 * Converts between directions and headings, steps angles and values toward a target without
 * overshooting, and measures or intersects points, segments and rectangles. FormatDegree is the
 * base of the angle code: Dir2Yaw and the two stepping functions for angles wrap their sums
 * through it. Both segment tests share one solver, SegmentsMeet, and differ only in which two
 * coordinates they pass. No state is kept between calls.
 */
#include "core/tools/MathTool.h"

#include <cmath>

#include "base/Numbers.h"
#include "platform/engine/math/Mathf.h"

namespace quillon::MathTool {

namespace {
constexpr float kDeg2Rad = 0.017453292f;
constexpr float kRad2Deg = 57.29578f;

float Min(float a, float b) { return a < b ? a : b; }
float Max(float a, float b) { return a > b ? a : b; }

// Solves t * r = q + u * s with cross products, where r and s are the segment vectors and q leads
// from the first start to the second. With r (2, 0), s (0, 2) and q (1, -1), den is 4 and both t
// and u are 0.5, so they meet halfway.
bool SegmentsMeet(float rx, float ry, float sx, float sy, float qx, float qy) {
  const float den = rx * sy - ry * sx;
  // Parallel or zero-length segments give no usable divisor, so even overlapping collinear ones
  // count as not meeting.
  if (engine::Mathf::Approximately(den, 0.0f)) return false;
  const float t = (qx * sy - qy * sx) / den;
  const float u = (qx * ry - qy * rx) / den;
  return t >= 0.0f && t <= 1.0f && u >= 0.0f && u <= 1.0f;
}
}  // namespace

float FormatDegree(float d) {
  // Adds or removes whole turns: -30 gives ceil(0.083) = 1 turn and 330, 750 loses 2 turns and
  // gives 30.
  const float wrapped = d < 0.0f ? d + std::ceil(d / -360.0f) * 360.0f : d - std::floor(d / 360.0f) * 360.0f;
  // A tiny negative angle rounds up to exactly 360, which is outside the range.
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

// The shift moves the wrap point to 180: 190 becomes 370, wraps to 10 and ends as -170.
float FormatDegree2(float d) { return FormatDegree(d + 180.0f) - 180.0f; }

float Dir2Angle(float dx, float dz) { return std::atan2(dz, dx) * kRad2Deg; }

float Dir2Yaw(float dx, float dz) { return FormatDegree(90.0f - std::atan2(dz, dx) * kRad2Deg); }

Vector3 Yaw2Dir(float yaw) {
  const float r = (90.0f - yaw) * kDeg2Rad;
  return {std::cos(r), 0.0f, std::sin(r)};
}

float AdvanceAngle(float src, float dst, float delta) {
  const float apart = std::fabs(src - dst);
  // A target within reach is returned as given, not normalised.
  if (delta >= apart) return dst;
  // From 350 to 10 by 15, dst becomes 370 and the step to 365 wraps to 5. One lift is enough only
  // while both ends lie within one turn of each other.
  if (apart > 180.0f) {
    // Step the shorter way round by lifting the smaller end past 360.
    if (src < dst) {
      src += 360.0f;
    } else {
      dst += 360.0f;
    }
  }
  return dst > src ? FormatDegree(Min(src + delta, dst)) : FormatDegree(Max(src - delta, dst));
}

float AdvanceYaw(float src, float dst, float delta) {
  const float apart = std::fabs(src - dst);
  const float step = std::fabs(delta);
  if (apart <= step) return dst;
  if (!engine::Mathf::Approximately(apart, 180.0f)) return AdvanceAngle(src, dst, step);
  // Exactly opposite: the sign of delta says which way to turn.
  if (delta > 0.0f) {
    // Puts the target on the side of the turn, so that the clamp works: from 270 to 90 it is 450,
    // and a delta of 30 gives 300.
    const float target = src > dst ? dst + 360.0f : dst;
    return FormatDegree(Min(src + delta, target));
  }
  const float target = src < dst ? dst - 360.0f : dst;
  return FormatDegree(Max(src + delta, target));
}

float AdvanceValue(float src, float dst, float delta) {
  if (src < dst) return Min(src + delta, dst);
  if (src > dst) return Max(src - delta, dst);
  return dst;
}

float SquareDistance(Vector3 a, Vector3 b) {
  const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
  return x * x + y * y + z * z;
}

float SquareDistance(Vector2 a, Vector2 b) {
  const float x = a.x - b.x, y = a.y - b.y;
  return x * x + y * y;
}

float SquareDistance2D(Vector3 a, Vector3 b) {
  const float x = a.x - b.x, z = a.z - b.z;
  return x * x + z * z;
}

float MaxComponent(Vector3 v) { return Max(v.x, Max(v.y, v.z)); }
float MinComponent(Vector3 v) { return Min(v.x, Min(v.y, v.z)); }

int32_t MinAxis(Vector3 v) {
  if (v.x < v.y) return v.x < v.z ? 0 : 2;
  return v.y < v.z ? 1 : 2;
}

int32_t MaxAxis(Vector3 v) {
  if (v.x > v.y) return v.x > v.z ? 0 : 2;
  return v.y > v.z ? 1 : 2;
}

float Div(int64_t a, int64_t b) {
  if (b == 0) return 0.0f;
  return RoundToFloat(static_cast<double>(a) / static_cast<double>(b));
}

bool RaycastRect(Vector2 start, Vector2 end, const Rect& rect, Vector2& hit) {
  const Vector2 dir = end - start;
  const Vector2 min = rect.Min();
  const Vector2 max = rect.Max();
  float tEnter = 0.0f;
  float tExit = 1.0f;
  for (int axis = 0; axis < 2; ++axis) {
    // No division is possible along this axis, so the segment either stays within the slab for its
    // whole length or misses.
    if (engine::Mathf::Approximately(dir[axis], 0.0f)) {
      if (start[axis] < min[axis] || start[axis] > max[axis]) {
        hit = Vector2();
        return false;
      }
      continue;
    }
    const float t1 = (min[axis] - start[axis]) / dir[axis];
    const float t2 = (max[axis] - start[axis]) / dir[axis];
    // The sign of the direction decides which edge is crossed first.
    if (dir[axis] > 0.0f) {
      tEnter = Max(tEnter, t1);
      tExit = Min(tExit, t2);
    } else {
      tEnter = Max(tEnter, t2);
      tExit = Min(tExit, t1);
    }
  }
  // The slabs do not overlap: the segment passes beside the rectangle.
  if (tEnter > tExit) {
    hit = Vector2();
    return false;
  }
  // When both ends lie inside, tExit is still 1 and hit is the end point.
  hit = start + dir * (rect.Contains(start) ? tExit : tEnter);
  return true;
}

Vector3 GetNearstPoint(Vector3 o, Vector3 a, Vector3 b) {
  const Vector3 ab = b - a;
  const Vector3 ao = o - a;
  const float lengthSq = ab.SqrMagnitude();
  // Guards the division below when a and b practically coincide.
  if (lengthSq <= engine::Mathf::Epsilon) return a;
  const float t = Vector3::Dot(ab, ao) / lengthSq;
  if (t < 0.0f) return a;
  if (t > 1.0f) return b;
  return a + ab * t;
}

bool Segment2DIntersect(Vector3 a1, Vector3 a2, Vector3 b1, Vector3 b2) {
  return SegmentsMeet(a2.x - a1.x, a2.z - a1.z, b2.x - b1.x, b2.z - b1.z, b1.x - a1.x, b1.z - a1.z);
}

bool Segment2DIntersect(Vector2 a1, Vector2 a2, Vector2 b1, Vector2 b2) {
  return SegmentsMeet(a2.x - a1.x, a2.y - a1.y, b2.x - b1.x, b2.y - b1.y, b1.x - a1.x, b1.y - a1.y);
}

}  // namespace quillon::MathTool
