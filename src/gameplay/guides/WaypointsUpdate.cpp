/*
 * Draws a line from a moving start to an end, every frame. Update picks the straight line or
 * StepPath, which searches the navigation mesh only after an end has moved far enough and
 * otherwise refits the last path. Both path drawers go through TakeCorners, which puts the current
 * ends on the stored path, so the line follows small moves without a search. Start has to run
 * before Update, since it makes the path object that the search fills.
 */
#include "gameplay/guides/WaypointsUpdate.h"

#include <cmath>

#include "core/tools/MathTool.h"
#include "platform/engine/navigation/NavMesh.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/physics/Physics.h"

namespace quillon {

using engine::Vector3;

const TypeInfo& WaypointsUpdate::StaticType() {
  using W = WaypointsUpdate;
  static const TypeInfo type = ClassBuilder<W, engine::Behaviour>("Quillon.WaypointsUpdate")
                                   .Field("isAutoFinding", &W::isAutoFinding)
                                   .Field("count", &W::count)
                                   .Field("height", &W::height)
                                   .Field("distanceThreshold", &W::distanceThreshold)
                                   .Field("enableSmoothLine", &W::enableSmoothLine)
                                   .Field("splitLength", &W::splitLength)
                                   .Field("terrainMask", &W::terrainMask)
                                   .Build();
  return type;
}

void WaypointsUpdate::SetEndPosition(Vector3 position) {
  endPosition_ = position;
  // The object goes because GetEndPosition prefers it to the fixed point.
  endTransform_ = nullptr;
}

Vector3 WaypointsUpdate::GetEndPosition() const {
  return endTransform_ ? endTransform_->Position() : endPosition_;
}

void WaypointsUpdate::Start() {
  navMeshPath_ = MakeRef<engine::NavMeshPath>();
  lineRenderer_ = GetComponent<engine::LineRenderer>();
  if (terrainMask == 0) terrainMask = engine::LayerMask::GetMask({"Terrain"});
}

void WaypointsUpdate::Update() {
  if (!startTransform_ || !lineRenderer_) return;
  if (isAutoFinding) {
    StepPath(startTransform_->Position(), GetEndPosition());
  } else {
    StraightLine();
  }
}

void WaypointsUpdate::StepPath(Vector3 start, Vector3 end) {
  // Squared once, as the distances below are squared too: 0.5 becomes 0.25.
  const float threshold = distanceThreshold * distanceThreshold;
  if (MathTool::SquareDistance(start, end) < threshold) {
    StraightLine();
    return;
  }
  if (MathTool::SquareDistance(start, lastFindingStart_) < threshold &&
      MathTool::SquareDistance(end, lastFindingEnd_) < threshold) {
    // The smooth line is rebuilt because its end pieces and draping depend on where the ends are
    // now; the simple one only needs its first and last points moved.
    if (enableSmoothLine) {
      SmoothLine();
    } else {
      MoveEnds();
    }
    return;
  }
  if (engine::NavMesh::CalculatePath(start, end, engine::NavMesh::kAllAreas, *navMeshPath_)) {
    if (enableSmoothLine) {
      SmoothLine();
    } else {
      SimpleLine();
    }
  }
  // Recorded after a failed search too, so it is not repeated until an end moves.
  lastFindingStart_ = start;
  lastFindingEnd_ = end;
}

void WaypointsUpdate::StraightLine() {
  lineRenderer_->SetPositionCount(2);
  MoveEnds();
}

void WaypointsUpdate::MoveEnds() {
  const int32_t points = lineRenderer_->PositionCount();
  // StraightLine sets two points and calls back here, so this goes one round at most.
  if (points < 2) {
    StraightLine();
    return;
  }
  const Vector3 lift(0, height, 0);
  lineRenderer_->SetPosition(0, startTransform_->Position() + lift);
  lineRenderer_->SetPosition(points - 1, GetEndPosition() + lift);
}

bool WaypointsUpdate::TakeCorners() {
  corners_ = navMeshPath_->Corners();
  if (corners_.size() < 2) {
    StraightLine();
    return false;
  }
  corners_.front() = startTransform_->Position();
  corners_.back() = GetEndPosition();
  return true;
}

void WaypointsUpdate::SmoothLine() {
  if (!TakeCorners()) return;
  smoothPoints_.clear();
  for (size_t i = 0; i + 1 < corners_.size(); ++i) {
    const Vector3 from = corners_[i];
    smoothPoints_.push_back(from);
    const Vector3 d = corners_[i + 1] - from;
    const float length = d.Magnitude();
    if (!(splitLength > 0) || length < splitLength) continue;
    // Rounding the number of pieces down stretches the step to fit the segment: length 1.7 at 0.5
    // gives 3 pieces of about 0.567, with inner points at 0.567 and 1.133. Length 0.8 gives one
    // piece and no inner point.
    const float step = length / std::floor(length / splitLength);
    if (!(length > step)) continue;
    for (float t = step; t < length; t += step) {
      smoothPoints_.push_back(from + d * (t / length));
      if (t + step == t) break;  // a step too small to advance
    }
  }
  smoothPoints_.push_back(corners_.back());

  count = static_cast<int32_t>(smoothPoints_.size());
  for (Vector3& p : smoothPoints_) {
    engine::RaycastHit hit;
    // The ray starts 1 above the point and is 2 long, so it finds terrain up to 1 above or below
    // the path. A miss leaves the point as it is.
    if (engine::Physics::Raycast(p + Vector3(0, 1, 0), Vector3(0, -1, 0), hit, 2, terrainMask)) {
      p = hit.point + Vector3(0, height, 0);
    }
  }
  lineRenderer_->SetPositions(smoothPoints_);
}

void WaypointsUpdate::SimpleLine() {
  if (!TakeCorners()) return;
  count = static_cast<int32_t>(corners_.size());
  // TakeCorners copies the corners anew on each call, so the lift does not add up.
  for (Vector3& corner : corners_) corner.y += height;
  lineRenderer_->SetPositions(corners_);
}

}  // namespace quillon
