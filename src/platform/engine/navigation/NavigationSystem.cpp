/*
 * Holds the navigation surfaces that have been added and answers point and path queries over them.
 * Add checks the bytes, gives each surface its own Detour mesh and query, and hands out an id that
 * Remove matches later. Sample and Path both start from Nearest, which compares all surfaces and
 * returns the owner of the closest polygon. Polygon references mean something only within the mesh
 * they came from, so they always travel together with their surface.
 */
#include "platform/engine/navigation/NavigationSystem.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <cstring>

#include "base/Error.h"
#include "platform/engine/frame/EngineSystems.h"

namespace quillon::engine {

namespace {

// Search nodes per query; a search that runs out of them ends with the best partial path.
constexpr int kMaxNodes = 4096;
// Capacity for both the polygons and the corners of a path. A longer route is cut off at this
// length and is then reported as partial.
constexpr int kMaxPolygons = 512;
/// How far above and below a path's ends the surface is looked for.
constexpr float kPathReachUp = 2.0f;
// These are half extents: the search box reaches 2 units to each side of the point, 4 in all.
constexpr float kPathReachAcross = 2.0f;

/// Whether bytes hold one whole tile: the library trusts a tile's counts, so they are checked against
/// the size and the polygons' vertex indices against the vertex count before it reads them.
bool IsWholeTile(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < sizeof(dtMeshHeader)) return false;
  dtMeshHeader header;
  // Copying the header out avoids reading it in place from a byte buffer that has no alignment for
  // it.
  std::memcpy(&header, bytes.data(), sizeof(header));
  if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION) return false;
  const int64_t counts[] = {header.vertCount,       header.polyCount,       header.maxLinkCount,
                            header.detailMeshCount, header.detailVertCount, header.detailTriCount,
                            header.bvNodeCount,     header.offMeshConCount};
  // The upper limit of 16777216 keeps the products in the size sum far within 64 bits.
  for (int64_t count : counts) {
    if (count < 0 || count > (1 << 24)) return false;
  }
  // Detour pads each section to a multiple of 4 bytes: 13 becomes 16, while 16 stays.
  const auto aligned = [](int64_t size) { return (size + 3) & ~int64_t{3}; };
  const int64_t size = aligned(sizeof(dtMeshHeader)) + aligned(int64_t{12} * header.vertCount) +
                       aligned(int64_t{sizeof(dtPoly)} * header.polyCount) +
                       aligned(int64_t{sizeof(dtLink)} * header.maxLinkCount) +
                       aligned(int64_t{sizeof(dtPolyDetail)} * header.detailMeshCount) +
                       aligned(int64_t{12} * header.detailVertCount) +
                       aligned(int64_t{4} * header.detailTriCount) +
                       aligned(int64_t{sizeof(dtBVNode)} * header.bvNodeCount) +
                       aligned(int64_t{sizeof(dtOffMeshConnection)} * header.offMeshConCount);
  // The size must match exactly, so both truncated data and trailing bytes are refused.
  if (size != static_cast<int64_t>(bytes.size())) return false;
  // The polygons follow the header and the vertices, at three 4-byte floats per vertex.
  const size_t polygons = aligned(sizeof(dtMeshHeader)) + aligned(int64_t{12} * header.vertCount);
  for (int i = 0; i < header.polyCount; ++i) {
    dtPoly poly;
    std::memcpy(&poly, bytes.data() + polygons + sizeof(dtPoly) * static_cast<size_t>(i), sizeof(poly));
    // Has to come before the inner loop, which would otherwise read past the fixed `verts` array.
    if (poly.vertCount > DT_VERTS_PER_POLYGON) return false;
    for (int v = 0; v < poly.vertCount; ++v) {
      if (poly.verts[v] >= header.vertCount) return false;
    }
  }
  return true;
}

dtQueryFilter FilterFor(int32_t areaMask) {
  dtQueryFilter filter;
  // Polygon flags are 16 bits wide, so only the low half of the mask counts; -1 becomes 0xFFFF and
  // matches any flag. Built data carries flag 1, so a mask of 2 finds nothing in it.
  filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xFFFF));
  filter.setExcludeFlags(0);
  return filter;
}

}  // namespace

/// One added piece of data: the library's mesh and a query over it.
struct NavigationSystem::Surface {
  int32_t id = 0;
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  ~Surface() {
    // The query refers to the mesh and goes first. Both calls accept null, so a half-filled
    // Surface can be destroyed when Add throws.
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }
};

const TypeInfo& NavigationSystem::StaticType() {
  static const TypeInfo type = ClassBuilder<NavigationSystem, Behaviour>("Engine.NavigationSystem").Build();
  return type;
}

// Both are defined below Surface because destroying the owned surfaces needs the complete type.
NavigationSystem::NavigationSystem() = default;
NavigationSystem::~NavigationSystem() = default;

NavigationSystem& NavigationSystem::Current() { return *EngineSystems::Get<NavigationSystem>(); }

NavMeshDataInstance NavigationSystem::Add(const NavMeshData& data) {
  const std::vector<uint8_t>& bytes = data.Bytes();
  if (!IsWholeTile(bytes)) throw ArgumentError("the navigation data '" + data.Name() + "' does not read");
  auto surface = std::make_unique<Surface>();
  surface->mesh = dtAllocNavMesh();
  // The mesh releases its tile with dtFree and writes links into it, so it needs its own dtAlloc
  // buffer instead of the asset's bytes. The same asset can therefore be added more than once.
  auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(bytes.size()), DT_ALLOC_PERM));
  std::memcpy(copy, bytes.data(), bytes.size());
  // The mesh owns the copy from here, also when it refuses it.
  if (dtStatusFailed(surface->mesh->init(copy, static_cast<int>(bytes.size()), DT_TILE_FREE_DATA))) {
    throw ArgumentError("the navigation data '" + data.Name() + "' does not read");
  }
  surface->query = dtAllocNavMeshQuery();
  if (dtStatusFailed(surface->query->init(surface->mesh, kMaxNodes))) {
    throw InvalidOperationError("no memory for a navigation query");
  }
  // The id is taken only after both inits succeed, so a failed Add leaves no surface behind.
  surface->id = nextId_++;
  surfaces_.push_back(std::move(surface));
  return NavMeshDataInstance{surfaces_.back()->id};
}

void NavigationSystem::Remove(NavMeshDataInstance instance) {
  std::erase_if(surfaces_, [&](const auto& surface) { return surface->id == instance.id; });
}

void NavigationSystem::RemoveAll() { surfaces_.clear(); }

// Finds the closest surface point inside the box around `point`. On null, `polygon` and `nearest`
// are left untouched. The returned pointer holds until that surface is removed.
const NavigationSystem::Surface* NavigationSystem::Nearest(Vector3 point, Vector3 reach, int32_t areaMask,
                                                           uint64_t& polygon, Vector3& nearest) const {
  const dtQueryFilter filter = FilterFor(areaMask);
  const Surface* best = nullptr;
  float bestDistance = Mathf::Infinity;
  for (const auto& surface : surfaces_) {
    dtPolyRef ref = 0;
    float at[3];
    const float center[3] = {point.x, point.y, point.z};
    const float extents[3] = {reach.x, reach.y, reach.z};
    // An empty box is no failure: the call succeeds with reference 0 and `at` unset, so both must
    // be checked before `at` is read.
    if (dtStatusFailed(surface->query->findNearestPoly(center, extents, &filter, &ref, at)) || ref == 0)
      continue;
    const Vector3 candidate(at[0], at[1], at[2]);
    const float distance = Vector3::Distance(candidate, point);
    // The strict comparison lets the surface added first win a tie.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = surface.get();
      polygon = ref;
      nearest = candidate;
    }
  }
  return best;
}

bool NavigationSystem::Sample(Vector3 source, float maxDistance, int32_t areaMask, NavMeshHit& hit) const {
  // Clearing first means every false return leaves an empty hit.
  hit = NavMeshHit();
  if (!(maxDistance > 0.0f)) return false;
  uint64_t polygon = 0;
  Vector3 nearest;
  if (Nearest(source, {maxDistance, maxDistance, maxDistance}, areaMask, polygon, nearest) == nullptr)
    return false;
  const float distance = Vector3::Distance(nearest, source);
  // The search box reaches farther at its corners than the radius: with maxDistance 1, a point
  // offset by 0.9 on each axis is inside the box but about 1.56 away.
  if (distance > maxDistance) return false;
  hit = NavMeshHit{nearest, distance, true};
  return true;
}

bool NavigationSystem::Path(Vector3 source, Vector3 target, int32_t areaMask, NavMeshPath& path) const {
  const Vector3 reach(kPathReachAcross, kPathReachUp, kPathReachAcross);
  uint64_t startPolygon = 0, endPolygon = 0;
  Vector3 start, end;
  const Surface* surface = Nearest(source, reach, areaMask, startPolygon, start);
  const Surface* other = Nearest(target, reach, areaMask, endPolygon, end);
  if (surface == nullptr || other == nullptr) {
    path.status_ = NavMeshPathStatus::PathInvalid;
    return false;
  }
  const dtQueryFilter filter = FilterFor(areaMask);
  const float from[3] = {start.x, start.y, start.z};
  float to[3] = {end.x, end.y, end.z};
  dtPolyRef polygons[kMaxPolygons];
  int count = 0;
  // Different surfaces do not connect: the path runs as far as the start's surface allows.
  const dtPolyRef goal = surface == other ? endPolygon : startPolygon;
  if (dtStatusFailed(
          surface->query->findPath(startPolygon, goal, from, to, &filter, polygons, &count, kMaxPolygons)) ||
      count == 0) {
    path.status_ = NavMeshPathStatus::PathInvalid;
    return false;
  }
  // Surfaces number their polygons independently, so equal references prove arrival only when both
  // ends share one surface.
  const bool complete = polygons[count - 1] == endPolygon && surface == other;
  // Moves the end onto the last polygon reached, so the final corner lies where the route stops.
  if (!complete) surface->query->closestPointOnPoly(polygons[count - 1], to, to, nullptr);
  float corners[kMaxPolygons * 3];
  int cornerCount = 0;
  // Pulls the route taut through the polygons, leaving corners only where it has to bend.
  if (dtStatusFailed(surface->query->findStraightPath(from, to, polygons, count, corners, nullptr, nullptr,
                                                      &cornerCount, kMaxPolygons))) {
    path.status_ = NavMeshPathStatus::PathInvalid;
    return false;
  }
  // The old corners are replaced only now, after the last step that can fail.
  path.corners_.clear();
  for (int i = 0; i < cornerCount; ++i)
    path.corners_.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
  path.status_ = complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
  return true;
}

void NavigationSystem::OnDestroyed() {
  // Frees the meshes and queries on destruction; handles given out earlier then match nothing.
  surfaces_.clear();
  Behaviour::OnDestroyed();
}

}  // namespace quillon::engine
