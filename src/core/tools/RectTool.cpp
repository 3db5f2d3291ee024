#include "core/tools/RectTool.h"

#include <cmath>
#include <limits>

namespace quillon::RectTool {

namespace {
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// A rectangle kept as position and size cannot hold the bounds +infinity and -infinity (their sum is
// NaN), so an empty axis is marked by a position of +infinity and a size of -infinity instead.
bool AxisEmpty(float position, float size) { return position == kInfinity && size == -kInfinity; }

float Min(float a, float b) { return a < b ? a : b; }
float Max(float a, float b) { return a > b ? a : b; }
}  // namespace

void SetEmpty(engine::Rect& rc) { rc = engine::Rect(kInfinity, kInfinity, -kInfinity, -kInfinity); }

bool IsEmpty(const engine::Rect& rc) {
  if (AxisEmpty(rc.x, rc.width) || AxisEmpty(rc.y, rc.height)) return true;
  return rc.XMax() < rc.XMin() || rc.YMax() < rc.YMin();
}

void AddPoint(engine::Rect& rc, engine::Vector3 position) { AddPoint(rc, position.x, position.z); }

void AddPoint(engine::Rect& rc, float x, float z) {
  if (AxisEmpty(rc.x, rc.width)) {
    rc.x = x;
    rc.width = 0.0f;
  } else {
    rc.SetXMin(Min(rc.XMin(), x));
    rc.SetXMax(Max(rc.XMax(), x));
  }
  if (AxisEmpty(rc.y, rc.height)) {
    rc.y = z;
    rc.height = 0.0f;
  } else {
    rc.SetYMin(Min(rc.YMin(), z));
    rc.SetYMax(Max(rc.YMax(), z));
  }
}

}  // namespace quillon::RectTool
