/*
 * Implements the box operations that need both corners. The box stores centre and extents, so
 * these methods derive the corners through Min() and Max(), and growth goes back through
 * SetMinMax.
 */
#include "platform/engine/math/Bounds.h"

namespace quillon::engine {

void Bounds::SetMinMax(Vector3 min, Vector3 max) {
  // Extents come first because the centre is derived from them: 2 to 6 gives extents 2, centre 4.
  extents = (max - min) * 0.5f;
  center = min + extents;
}

// A default box is a point at the origin, so growing one keeps the origin inside.
void Bounds::Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point)); }

// The two opposite corners are enough, since the box is axis-aligned.
void Bounds::Encapsulate(const Bounds& other) {
  Encapsulate(other.Min());
  Encapsulate(other.Max());
}

bool Bounds::Contains(Vector3 point) const {
  Vector3 lo = Min();
  Vector3 hi = Max();
  return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
         point.z <= hi.z;
}

// Boxes overlap only if their ranges overlap on all three axes; touching faces count.
bool Bounds::Intersects(const Bounds& other) const {
  Vector3 lo = Min(), hi = Max(), otherLo = other.Min(), otherHi = other.Max();
  return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y &&
         lo.z <= otherHi.z && hi.z >= otherLo.z;
}

std::optional<float> Bounds::IntersectRay(const Ray& ray) const {
  // Slab test: the ray is inside the box between the last entry and the first exit over the three axes.
  float enter = 0.0f;
  float exit = Mathf::Infinity;
  Vector3 lo = Min(), hi = Max();
  for (int axis = 0; axis < 3; ++axis) {
    float origin = ray.origin[axis];
    float direction = ray.direction[axis];
    // A ray parallel to this slab never crosses its planes: it misses if it starts outside them,
    // otherwise the axis sets no limit. This also avoids dividing by zero.
    if (Mathf::Abs(direction) < 1e-12f) {
      if (origin < lo[axis] || origin > hi[axis]) return std::nullopt;
      continue;
    }
    float t0 = (lo[axis] - origin) / direction;
    float t1 = (hi[axis] - origin) / direction;
    // A negative direction meets the high plane first.
    if (t0 > t1) std::swap(t0, t1);
    enter = Mathf::Max(enter, t0);
    exit = Mathf::Min(exit, t1);
    // As enter starts at 0, a box wholly behind the origin has a negative exit and misses here.
    // From x = -5 along +x, a box from -1 to 1 gives enter 4, exit 6.
    if (enter > exit) return std::nullopt;
  }
  return enter;
}

std::string Bounds::ToString() const {
  return "Center: " + center.ToString() + ", Extents: " + extents.ToString();
}

const TypeInfo& DescribeType(TypeTag<Bounds>) {
  static const TypeInfo type = StructBuilder<Bounds>("Engine.Bounds")
                                   .Field("center", &Bounds::center)
                                   .Field("extents", &Bounds::extents)
                                   .Build();
  return type;
}

}  // namespace quillon::engine
