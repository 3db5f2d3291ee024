#pragma once
/// Queries against the navigation meshes added to the scene.

#include <cstdint>

#include "platform/engine/navigation/NavMeshData.h"
#include "platform/engine/navigation/NavMeshPath.h"

namespace quillon::engine {

/// The nearest point of a sampling query.
struct NavMeshHit {
  Vector3 position;
  float distance = 0;
  bool hit = false;
};

/// A handle to added data; 0 is none.
struct NavMeshDataInstance {
  int32_t id = 0;
  bool Valid() const noexcept { return id != 0; }
};

/// Every query looks at all data added in this world, the nearest surface winning. Area masks pick
/// areas by bit; the builder makes all walkable surface area 0. Main thread.
namespace NavMesh {
inline constexpr int32_t kAllAreas = -1;

/// Adds data to the scene's navigation; throws ArgumentError for data that does not read.
NavMeshDataInstance AddNavMeshData(const Ref<NavMeshData>& data);
void RemoveNavMeshData(NavMeshDataInstance instance);
void RemoveAllNavMeshData();
/// The point of the surface nearest to `source` within `maxDistance`; false (and a cleared hit) when
/// there is none that near.
bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int32_t areaMask = kAllAreas);
/// The path from the surface near `source` to the surface near `target` into `path`: complete, or partial
/// up to the reachable point nearest the target. False when either end is off the surface; then the
/// path's corners stay as they were.
bool CalculatePath(Vector3 source, Vector3 target, int32_t areaMask, NavMeshPath& path);
}  // namespace NavMesh

const TypeInfo& DescribeType(TypeTag<NavMeshHit>);

}  // namespace quillon::engine
