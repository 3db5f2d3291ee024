/*
 * Moves an object along its waypoints by tweening one float from 0 to 1 and turning each value
 * into a position. MakeTween fixes the start and the route, then WriteProgress maps every step
 * through PointAt. Editing the waypoints during a run therefore changes nothing until MakeTween
 * runs again.
 */
#include "platform/tween/TweenPath.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/tween/TweenManager.h"

namespace quillon::tween {

using engine::Vector3;

const TypeInfo& TweenPath::StaticType() {
  static const TypeInfo type = ClassBuilder<TweenPath, TweenComponent>("Glide.TweenPath")
                                   .Field("waypoints", &TweenPath::waypoints)
                                   .Build();
  return type;
}

Vector3 TweenPath::PointAt(Vector3 start, const std::vector<Vector3>& points, float progress) {
  if (points.empty()) return start;
  float total = 0;
  Vector3 from = start;
  for (const Vector3& point : points) {
    total += Vector3::Distance(from, point);
    from = point;
  }
  // Tested before the zero-length case, so a finished path yields its last point; an overshooting
  // ease stays at the ends.
  if (progress >= 1.0f) return points.back();
  if (total <= 0 || progress <= 0) return start;
  float wanted = total * progress;
  from = start;
  for (const Vector3& point : points) {
    float length = Vector3::Distance(from, point);
    // From x=0 through x=3 and x=4, progress 0.875 wants 3.5: the first leg uses 3, leaving 0.5 of
    // the second, so x=3.5. Zero-length legs are passed over, which avoids dividing by zero.
    if (wanted <= length && length > 0) return Vector3::LerpUnclamped(from, point, wanted / length);
    wanted -= length;
    from = point;
  }
  return points.back();
}

Ref<Tween> TweenPath::MakeTween() {
  if (waypoints.empty()) return nullptr;
  start_ = GetTransform()->Position();
  route_ = waypoints;
  if (isRelative) {
    // Each waypoint is offset from the start, not from the waypoint before it.
    for (Vector3& point : route_) point += start_;
  }
  progress_ = 0;
  Ref<TweenPath> self = RefTo(this);
  return To<float>(Delegate<float()>::Bind(self, &TweenPath::ReadProgress),
                   Delegate<void(float)>::Bind(self, &TweenPath::WriteProgress), 1.0f, duration);
}

void TweenPath::WriteProgress(float progress) {
  progress_ = progress;
  GetTransform()->SetPosition(PointAt(start_, route_, progress));
}

}  // namespace quillon::tween
