#pragma once
/// Making navigation meshes from scene geometry.

#include <cstdint>
#include <vector>

#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/navigation/NavMeshData.h"
#include "platform/engine/render/mesh/Mesh.h"

namespace quillon::engine {

/// The agent the surface is made for, and how finely it is sampled.
struct NavMeshBuildSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2;
  float agentSlope = 45;    ///< degrees: steeper surfaces are not walkable
  float agentClimb = 0.4f;  ///< the highest ledge an agent steps up
  float voxelSize = 0.1666667f;
  float voxelHeight = 0.1f;
  float minRegionArea = 2;  ///< square units: smaller islands are dropped
};

/// One piece of geometry to build from: a mesh's triangles placed by a matrix.
struct NavMeshBuildSource {
  Ref<Mesh> mesh;
  Matrix4x4 transform = Matrix4x4::Identity();
};

namespace NavMeshBuilder {
/// The readable meshes of active mesh filters (with an enabled renderer) and of enabled mesh colliders,
/// on the included layers, in scene order.
std::vector<NavMeshBuildSource> CollectSources(int32_t includedLayers = -1);
/// The walkable surface of the sources; throws ArgumentError when there is no geometry and
/// InvalidOperationError when no surface is left for such an agent.
Ref<NavMeshData> BuildNavMeshData(const NavMeshBuildSettings& settings,
                                  const std::vector<NavMeshBuildSource>& sources);
}  // namespace NavMeshBuilder

const TypeInfo& DescribeType(TypeTag<NavMeshBuildSettings>);

}  // namespace quillon::engine
