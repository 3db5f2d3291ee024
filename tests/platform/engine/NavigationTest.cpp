/*
 * Bakes a navigation mesh from a small scene, a floor with a wall across it, and checks sampling,
 * path finding and the loading of baked data. The fixture builds the solids first and then
 * collects, bakes and adds the mesh, so each test starts with a usable surface. Positions are
 * compared with tolerances because baking approximates the geometry, while status values and
 * failures are checked exactly.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "platform/engine/navigation/NavMesh.h"
#include "platform/engine/navigation/NavMeshBuilder.h"
#include "platform/engine/render/mesh/MeshFilter.h"
#include "platform/engine/render/renderer/MeshRenderer.h"

namespace quillon::engine::testing {
namespace {

/// A closed box between two corners, every face wound to face outward.
Ref<Mesh> BoxMesh(Vector3 low, Vector3 high) {
  auto mesh = MakeRef<Mesh>("box");
  std::vector<Vector3> corners;
  for (int i = 0; i < 8; ++i) {
    // The three low bits of i choose low or high for x, y and z. Corner 5 is binary 101: high x,
    // low y, high z.
    corners.emplace_back(i & 1 ? high.x : low.x, i & 2 ? high.y : low.y, i & 4 ? high.z : low.z);
  }
  mesh->SetVertices(corners);
  const Vector3 middle = (low + high) * 0.5f;
  // Each row walks round one face, so it splits along the diagonal from its first to its third
  // entry. The direction of the walk is not uniform and is settled per triangle below.
  const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                           {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
  std::vector<uint32_t> indices;
  for (const auto& face : faces) {
    for (const auto& [a, b, c] :
         {std::array{face[0], face[1], face[2]}, std::array{face[0], face[2], face[3]}}) {
      const Vector3 normal = Vector3::Cross(corners[b] - corners[a], corners[c] - corners[a]);
      // A normal facing the middle means the triangle is wound inward, so b and c are swapped. In
      // a unit box the first triangle 0, 1, 3 has normal (0, 0, 1), which points inward from the
      // low z face, and is stored as 0, 3, 1.
      const bool outward = Vector3::Dot(normal, corners[a] - middle) > 0;
      indices.insert(indices.end(), {uint32_t(a), uint32_t(outward ? b : c), uint32_t(outward ? c : b)});
    }
  }
  mesh->SetTriangles(indices, 0);
  return mesh;
}

// The handle is dropped on return, but the object stays in the world, where CollectSources can
// find it.
void AddSolid(const std::string& name, Vector3 low, Vector3 high) {
  Ref<GameObject> object = GameObject::Create(name);
  object->AddComponent<MeshFilter>()->SetSharedMesh(BoxMesh(low, high));
  object->AddComponent<MeshRenderer>();
}

class Navigation : public EngineTest {
 protected:
  Navigation() {
    // The solids must exist before CollectSources runs. The floor's top is at y = 0 and reaches 10
    // units each way; the wall ends at x = -6 and 6, which leaves a gap of 4 units at either end.
    AddSolid("floor", {-10, -1, -10}, {10, 0, 10});
    AddSolid("wall", {-6, 0, -0.5f}, {6, 3, 0.5f});  // across the middle, open at both ends
    NavMesh::AddNavMeshData(NavMeshBuilder::BuildNavMeshData({}, NavMeshBuilder::CollectSources()));
  }
};

TEST_F(Navigation, SamplingFindsTheNearestSurfacePointWithinTheDistance) {
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition({3, 1, 5}, hit, 2));
  EXPECT_NEAR(hit.position.x, 3, 0.2f);
  EXPECT_NEAR(hit.position.y, 0, 0.25f);
  EXPECT_NEAR(hit.position.z, 5, 0.2f);
  // The query point is 1 above the floor, so that is the distance, give or take the height error
  // of the bake.
  EXPECT_NEAR(hit.distance, 1, 0.25f);
  EXPECT_FALSE(NavMesh::SamplePosition({3, 5, 5}, hit, 2));  // the surface is farther than that
  // The same variable held a successful result before, so this shows that a failed query resets
  // the flag.
  EXPECT_FALSE(hit.hit);
  EXPECT_FALSE(NavMesh::SamplePosition({0, 4, 0}, hit, 1));  // on the wall's top: too small, eroded away
}

TEST_F(Navigation, PathsRoundObstaclesIntoAReusablePath) {
  NavMeshPath path;
  // The straight line between these points runs into the wall, so the route needs at least one
  // corner between its ends.
  ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -4}, {0, 0, 4}, NavMesh::kAllAreas, path));
  EXPECT_EQ(path.Status(), NavMeshPathStatus::PathComplete);
  const std::vector<Vector3> corners = path.Corners();
  ASSERT_GE(corners.size(), 3u);
  EXPECT_NEAR(corners.front().z, -4, 0.2f);
  EXPECT_NEAR(corners.back().z, 4, 0.2f);
  // Straightened: the corners between the ends sit at the wall's end, clear of it by the agent's radius.
  for (size_t i = 1; i + 1 < corners.size(); ++i) EXPECT_GT(Mathf::Abs(corners[i].x), 6.0f) << i;
  float length = 0;
  for (size_t i = 1; i < corners.size(); ++i) length += Vector3::Distance(corners[i - 1], corners[i]);
  // The ideal detour is two equal legs, 6.7 sideways and 4 forward, about 7.8 each. The limit of
  // roughly 17.1 leaves 1.5 for inaccuracy and rules out a longer way round.
  EXPECT_LT(length, 2 * std::sqrt(6.7f * 6.7f + 4 * 4) + 1.5f);

  path.ClearCorners();
  EXPECT_EQ(path.Corners().size(), 0u);
  ASSERT_TRUE(NavMesh::CalculatePath({-3, 0, -3}, {3, 0, -3}, NavMesh::kAllAreas, path));
  EXPECT_EQ(path.CornerCount(), 2);  // nothing in the way: just the ends

  const std::vector<Vector3> before = path.Corners();
  // The target lies far outside the floor. The failure changes the status but leaves the corners
  // of the previous path in place, so callers must check the result before using them.
  EXPECT_FALSE(NavMesh::CalculatePath({-3, 0, -3}, {50, 0, 50}, NavMesh::kAllAreas, path));
  EXPECT_EQ(path.Status(), NavMeshPathStatus::PathInvalid);
  EXPECT_EQ(path.Corners(), before);
  EXPECT_FALSE(NavMesh::CalculatePath({-3, 0, -3}, {3, 0, 3}, 0, path));  // no area selected
}

TEST_F(Navigation, DataComesAndGoesWithTheWorld) {
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 5}, hit, 1));
  NavMesh::RemoveAllNavMeshData();
  // The position that was found a moment ago now fails, so the earlier success came from the data
  // just removed.
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 5}, hit, 1));
  EXPECT_THROW(NavMesh::AddNavMeshData(MakeRef<NavMeshData>(std::vector<uint8_t>{1, 2, 3})), ArgumentError);

  // Baked bytes load as they are; cut short, they are refused rather than read past their end.
  std::vector<uint8_t> baked =
      NavMeshBuilder::BuildNavMeshData({}, NavMeshBuilder::CollectSources())->Bytes();
  NavMesh::AddNavMeshData(MakeRef<NavMeshData>(baked));
  EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 5}, hit, 1));
  baked.resize(baked.size() - 4);
  EXPECT_THROW(NavMesh::AddNavMeshData(MakeRef<NavMeshData>(baked)), ArgumentError);
  // An empty list of sources is refused with an error rather than baked into empty data.
  EXPECT_THROW(NavMeshBuilder::BuildNavMeshData({}, {}), ArgumentError);
}

}  // namespace
}  // namespace quillon::engine::testing
