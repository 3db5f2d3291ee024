/*
 * Turns scene meshes into one navigation tile. CollectSources walks the scene and lists meshes
 * with their matrices; BuildNavMeshData merges them into one world-space triangle list and runs it
 * through the Recast stages, from voxels to regions, contours and polygons, before Detour packs
 * the result into bytes. Each stage reads what the previous one produced, so their order is fixed.
 * A failed stage throws, and the owning pointers release the intermediate results.
 */
#include "platform/engine/navigation/NavMeshBuilder.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <cmath>
#include <memory>

#include "base/Error.h"
#include "platform/engine/math/LayerMask.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/World.h"
#include "platform/engine/physics/Colliders.h"
#include "platform/engine/render/mesh/MeshFilter.h"
#include "platform/engine/render/renderer/Renderer.h"

namespace quillon::engine {

namespace {

/// Every triangle of the sources in world space.
struct Soup {
  // Three floats per vertex; `triangles` holds three vertex indices per triangle, counted in
  // vertices and not in floats.
  std::vector<float> vertices;
  std::vector<int> triangles;
};

// Merges the sources into one list, passing over missing meshes and those whose data cannot be
// read.
Soup Gather(const std::vector<NavMeshBuildSource>& sources) {
  Soup soup;
  for (const NavMeshBuildSource& source : sources) {
    if (!source.mesh || !source.mesh->IsReadable()) continue;
    // Indices in a mesh start at 0, so they are shifted by the vertices gathered before it: after
    // a mesh of 24 vertices, index 0 of the next becomes 24.
    const int first = static_cast<int>(soup.vertices.size() / 3);
    for (const Vector3& vertex : source.mesh->Vertices()) {
      const Vector3 world = source.transform.MultiplyPoint3x4(vertex);
      soup.vertices.insert(soup.vertices.end(), {world.x, world.y, world.z});
    }
    for (uint32_t index : source.mesh->Triangles()) soup.triangles.push_back(first + static_cast<int>(index));
  }
  return soup;
}

// Makes a library free function part of the deleter's type, so each owning pointer below releases
// its object with the matching call.
template <class T, void (*Free)(T*)>
struct Freer {
  void operator()(T* item) const { Free(item); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Turns a failed library step into an exception; `step` completes the sentence of the message.
void Require(bool done, const char* step) {
  if (!done) throw InvalidOperationError(std::string("the navigation build failed at ") + step);
}

}  // namespace

const TypeInfo& DescribeType(TypeTag<NavMeshBuildSettings>) {
  using S = NavMeshBuildSettings;
  static const TypeInfo type = StructBuilder<S>("Engine.NavMeshBuildSettings")
                                   .Field("agentRadius", &S::agentRadius)
                                   .Field("agentHeight", &S::agentHeight)
                                   .Field("agentSlope", &S::agentSlope)
                                   .Field("agentClimb", &S::agentClimb)
                                   .Field("voxelSize", &S::voxelSize)
                                   .Field("voxelHeight", &S::voxelHeight)
                                   .Field("minRegionArea", &S::minRegionArea)
                                   .Build();
  return type;
}

std::vector<NavMeshBuildSource> NavMeshBuilder::CollectSources(int32_t includedLayers) {
  std::vector<NavMeshBuildSource> sources;
  for (const Ref<GameObject>& root : World::Current().Roots()) {
    for (const Ref<Transform>& transform : root->GetTransform()->SelfAndDescendants()) {
      const Ref<GameObject> object = transform->GetGameObject();
      // The list is already flat, so skipping an object does not skip its children; each is tested
      // for its own layer.
      if (!object->ActiveInHierarchy() || !LayerMask(includedLayers).Contains(object->Layer())) continue;
      const Matrix4x4 matrix = transform->LocalToWorldMatrix();
      Ref<MeshFilter> filter = object->GetComponent<MeshFilter>();
      Ref<Renderer> renderer = object->GetComponent<Renderer>();
      if (filter && filter->SharedMesh() && renderer && renderer->Enabled()) {
        sources.push_back({filter->SharedMesh(), matrix});
      }
      Ref<MeshCollider> collider = object->GetComponent<MeshCollider>();
      if (collider && collider->Enabled() && collider->SharedMesh() &&
          !(filter && collider->SharedMesh() == filter->SharedMesh())) {
        sources.push_back({collider->SharedMesh(), matrix});
      }
    }
  }
  return sources;
}

Ref<NavMeshData> NavMeshBuilder::BuildNavMeshData(const NavMeshBuildSettings& settings,
                                                  const std::vector<NavMeshBuildSource>& sources) {
  const Soup soup = Gather(sources);
  if (soup.triangles.empty()) throw ArgumentError("a navigation mesh needs geometry to build from");
  // Written as a negated comparison so that NaN is refused too; both sizes are divisors below.
  if (!(settings.voxelSize > 0.0f) || !(settings.voxelHeight > 0.0f)) {
    throw ArgumentError("navigation voxels need a positive size");
  }
  const int vertexCount = static_cast<int>(soup.vertices.size() / 3);
  const int triangleCount = static_cast<int>(soup.triangles.size() / 3);

  rcConfig config{};
  config.cs = settings.voxelSize;
  config.ch = settings.voxelHeight;
  config.walkableSlopeAngle = settings.agentSlope;
  // Recast wants these limits in whole voxels. Height and radius round up and climb rounds down,
  // so the grid never grants an agent more than its settings allow. With the defaults, height is 2
  // / 0.1 = 20, climb 0.4 / 0.1 = 4 and radius 0.5 / 0.1666667, just under 3, rounds up to 3.
  config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config.ch));
  config.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / config.ch));
  config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs));
  config.maxEdgeLen = static_cast<int>(12.0f / config.cs);
  config.maxSimplificationError = 1.3f;
  // Converts square units to grid cells: 2 divided by 0.1666667 squared is just under 72 and
  // truncates to 71.
  config.minRegionArea = static_cast<int>(settings.minRegionArea / (config.cs * config.cs));
  config.mergeRegionArea = 20 * 20;
  config.maxVertsPerPoly = 6;
  config.detailSampleDist = config.cs * 6.0f;
  config.detailSampleMaxError = config.ch;
  // The grid size follows from the bounds, so the bounds have to be computed first.
  rcCalcBounds(soup.vertices.data(), vertexCount, config.bmin, config.bmax);
  rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);

  // False turns off the library's logging and timers.
  rcContext context(false);
  Heightfield solid(rcAllocHeightfield());
  Require(solid && rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin,
                                       config.bmax, config.cs, config.ch),
          "the height field");
  // Marking only touches triangles within the slope limit; the rest keep 0, which Recast reads as
  // not walkable.
  std::vector<unsigned char> areas(static_cast<size_t>(triangleCount), 0);
  rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, soup.vertices.data(), vertexCount,
                          soup.triangles.data(), triangleCount, areas.data());
  Require(rcRasterizeTriangles(&context, soup.vertices.data(), vertexCount, soup.triangles.data(),
                               areas.data(), triangleCount, *solid, config.walkableClimb),
          "rasterising");
  // The filters work on the solid field and must run before the compact one is built from it. The
  // first lets agents step onto low obstacles, the second removes spans beside drops, and the
  // third removes spans without headroom.
  rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
  rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

  CompactHeightfield compact(rcAllocCompactHeightfield());
  Require(compact && rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid,
                                               *compact),
          "the compact height field");
  // The compact field holds all that later stages need, so the large solid one is freed early.
  solid.reset();
  // Shrinks the surface by the agent's radius, so later queries can treat the agent as a point.
  Require(rcErodeWalkableArea(&context, config.walkableRadius, *compact), "eroding");
  // The region step partitions the surface by this field and needs it in place.
  Require(rcBuildDistanceField(&context, *compact), "the distance field");
  Require(rcBuildRegions(&context, *compact, 0, config.minRegionArea, config.mergeRegionArea), "regions");
  ContourSet contours(rcAllocContourSet());
  Require(contours && rcBuildContours(&context, *compact, config.maxSimplificationError, config.maxEdgeLen,
                                      *contours),
          "contours");
  PolyMesh polygons(rcAllocPolyMesh());
  Require(polygons && rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polygons), "polygons");
  PolyMeshDetail detail(rcAllocPolyMeshDetail());
  // Samples heights from the compact field again, which is why that field has to live until here.
  Require(detail && rcBuildPolyMeshDetail(&context, *polygons, *compact, config.detailSampleDist,
                                          config.detailSampleMaxError, *detail),
          "the detail mesh");
  // Steep, cramped or narrow geometry can pass every stage and still leave no polygon.
  if (polygons->npolys == 0) throw InvalidOperationError("no walkable surface is left for such an agent");

  // All walkable surface is area 0, which queries select with bit 0 of their mask.
  for (int i = 0; i < polygons->npolys; ++i) {
    if (polygons->areas[i] == RC_WALKABLE_AREA) polygons->areas[i] = 0;
    // Query filters test these flags, not the area number; a polygon with flags 0 would never be
    // found.
    polygons->flags[i] = 1;
  }
  // The parameters only point into `polygons` and `detail`, so both must outlive the packing call,
  // which copies from them.
  dtNavMeshCreateParams params{};
  params.verts = polygons->verts;
  params.vertCount = polygons->nverts;
  params.polys = polygons->polys;
  params.polyAreas = polygons->areas;
  params.polyFlags = polygons->flags;
  params.polyCount = polygons->npolys;
  params.nvp = polygons->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  // Here the agent's size is in world units, unlike the voxel counts in `config`.
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.agentClimb;
  rcVcopy(params.bmin, polygons->bmin);
  rcVcopy(params.bmax, polygons->bmax);
  params.cs = config.cs;
  params.ch = config.ch;
  // The bounding volume tree lets queries find nearby polygons without testing each one.
  params.buildBvTree = true;
  unsigned char* bytes = nullptr;
  int size = 0;
  Require(dtCreateNavMeshData(&params, &bytes, &size), "the navigation data");
  std::vector<uint8_t> data(bytes, bytes + size);
  // The library allocated this buffer, so it goes back through dtFree once its contents are
  // copied.
  dtFree(bytes);
  auto result = MakeRef<NavMeshData>(std::move(data));
  // These bounds enclose all gathered triangles, including those that turned out not to be
  // walkable.
  result->sourceBounds.SetMinMax({config.bmin[0], config.bmin[1], config.bmin[2]},
                                 {config.bmax[0], config.bmax[1], config.bmax[2]});
  return result;
}

}  // namespace quillon::engine
