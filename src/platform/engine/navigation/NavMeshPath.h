#pragma once
/// A path over the navigation mesh, reused from query to query.

#include <vector>

#include "base/TypeInfo.h"
#include "platform/engine/math/Vector3.h"

namespace quillon::engine {

enum class NavMeshPathStatus : int32_t { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

/// The corners of the straightened path, both ends included. They are handed out as a copy; a query
/// that fails marks the path invalid and leaves the corners as they were. Main thread.
class NavMeshPath final : public Extends<NavMeshPath, Object> {
 public:
  static const TypeInfo& StaticType();

  NavMeshPathStatus Status() const noexcept { return status_; }
  std::vector<Vector3> Corners() const { return corners_; }
  int32_t CornerCount() const noexcept { return static_cast<int32_t>(corners_.size()); }
  void ClearCorners() { corners_.clear(); }

 private:
  friend class NavigationSystem;
  NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
  std::vector<Vector3> corners_;
};

const TypeInfo& DescribeType(TypeTag<NavMeshPathStatus>);

}  // namespace quillon::engine
