#include <gtest/gtest.h>

#include "core/support/CoreTest.h"
#include "gameplay/guides/WaypointsUpdate.h"
#include "platform/engine/navigation/NavMesh.h"
#include "platform/engine/navigation/NavMeshBuilder.h"
#include "platform/engine/physics/Colliders.h"
#include "platform/engine/render/mesh/Mesh.h"

namespace quillon {
namespace {

using engine::Vector3;

class WaypointsTest : public testing::CoreTest {
 protected:
  WaypointsTest() {
    // Two fields joined only along their far edge: from one to the other the way goes round the gap.
    auto floor = MakeRef<engine::Mesh>("fields");
    std::vector<Vector3> vertices;
    std::vector<uint32_t> triangles;
    const auto quad = [&](float x0, float z0, float x1, float z1) {
      const auto base = static_cast<uint32_t>(vertices.size());
      vertices.insert(vertices.end(),
                      {Vector3(x0, 0, z0), Vector3(x1, 0, z0), Vector3(x0, 0, z1), Vector3(x1, 0, z1)});
      triangles.insert(triangles.end(), {base, base + 2, base + 3, base, base + 3, base + 1});
    };
    quad(-10, -10, -2, 8);
    quad(2, -10, 10, 8);
    quad(-10, 8, 10, 12);
    floor->SetVertices(vertices);
    floor->SetTriangles(triangles, 0);
    engine::NavMesh::AddNavMeshData(engine::NavMeshBuilder::BuildNavMeshData({}, {{floor}}));
    line = guide->AddComponent<engine::LineRenderer>();
    waypoints = guide->AddComponent<WaypointsUpdate>();
    waypoints->SetStartTransform(player->GetTransform());
  }
  ~WaypointsTest() override { engine::NavMesh::RemoveAllNavMeshData(); }

  Ref<engine::GameObject> player = engine::GameObject::Create("player");
  Ref<engine::GameObject> guide = engine::GameObject::Create("guide");
  Ref<engine::LineRenderer> line;
  Ref<WaypointsUpdate> waypoints;
};

TEST_F(WaypointsTest, ThePathRoundsTheGapAndCloseEndsDrawStraight) {
  player->GetTransform()->SetPosition(Vector3(-6, 0, -6));
  waypoints->SetEndPosition(Vector3(6, 0, -6));
  Step();
  ASSERT_GE(line->PositionCount(), 4);
  EXPECT_EQ(waypoints->count, line->PositionCount());
  float farthest = -10;
  for (const Vector3& p : line->Positions()) farthest = std::max(farthest, p.z);
  EXPECT_GT(farthest, 7.5f);  // up to the bridge and back
  EXPECT_NEAR(line->Positions().front().y, 0.2f, 1e-4f);
  EXPECT_EQ(line->Positions().back(), Vector3(6, 0.2f, -6));

  // A small move of the start reuses the path and only moves the ends.
  const std::vector<Vector3> before = line->Positions();
  player->GetTransform()->SetPosition(Vector3(-6.3f, 0, -6));
  Step();
  ASSERT_EQ(line->PositionCount(), static_cast<int32_t>(before.size()));
  EXPECT_EQ(line->Positions()[1], before[1]);
  EXPECT_EQ(line->Positions().front(), Vector3(-6.3f, 0.2f, -6));

  // Ends 0.4 apart: a straight two-point line, lifted at both ends.
  waypoints->SetEndPosition(Vector3(-6.3f, 0, -5.6f));
  Step();
  ASSERT_EQ(line->PositionCount(), 2);
  EXPECT_EQ(line->Positions()[1], Vector3(-6.3f, 0.2f, -5.6f));
}

TEST_F(WaypointsTest, AFailedSearchKeepsTheLineAndAnEmptyLineDrawsStraight) {
  player->GetTransform()->SetPosition(Vector3(-6, 0, -6));
  waypoints->SetEndPosition(Vector3(6, 10, -6));  // far above the fields: no path
  Step();
  EXPECT_EQ(line->PositionCount(), 0);
  // The same ends are not searched again; a line without points gets its two ends, not an index past it.
  Step();
  ASSERT_EQ(line->PositionCount(), 2);
  EXPECT_EQ(line->Positions()[1], Vector3(6, 10.2f, -6));
  // The smooth mode rebuilds from the failed search's empty path: straight as well.
  waypoints->enableSmoothLine = true;
  line->SetPositionCount(0);
  Step();
  ASSERT_EQ(line->PositionCount(), 2);
  EXPECT_EQ(line->Positions()[0], Vector3(-6, 0.2f, -6));
}

TEST_F(WaypointsTest, TheSmoothLineSubdividesAndDrapesOverTerrain) {
  engine::LayerMask::SetLayerName(9, "Terrain");  // as the game's settings name it
  const Ref<engine::GameObject> terrain = engine::GameObject::Create("terrain");
  terrain->SetLayer(9);
  terrain->GetTransform()->SetPosition(Vector3(-6, -0.5f, 0));
  terrain->AddComponent<engine::BoxCollider>()->SetSize(Vector3(4, 0, 40));  // under x = -6 only
  waypoints->enableSmoothLine = true;
  player->GetTransform()->SetPosition(Vector3(-6, 0, -6));
  waypoints->SetEndPosition(Vector3(-6, 0, -4.4f));  // one straight segment of 1.6
  Step();
  ASSERT_EQ(line->PositionCount(), 4);  // n = 3: two interior points
  EXPECT_NEAR(line->Positions()[1].z, -6 + 1.6f / 3, 1e-4f);
  for (const Vector3& p : line->Positions()) EXPECT_NEAR(p.y, -0.3f, 1e-4f);  // draped and lifted

  struct Case {
    float split;
    int32_t points;
  };
  // A segment shorter than twice the spacing gets no interior point; no spacing, no subdivision.
  for (const Case& c : {Case{1.0f, 2}, Case{2.0f, 2}, Case{0.0f, 2}, Case{-1.0f, 2}, Case{0.3f, 6}}) {
    waypoints->splitLength = c.split;
    Step();
    EXPECT_EQ(line->PositionCount(), c.points) << c.split;
  }

  // Over a hole the point keeps its path height, without the lift.
  terrain->GetTransform()->SetPosition(Vector3(30, -0.5f, 0));
  Step();
  for (const Vector3& p : line->Positions()) EXPECT_NEAR(p.y, 0.0f, 0.2f);
  EXPECT_LT(line->Positions()[1].y, 0.15f);
  engine::LayerMask::SetLayerName(9, "");
}

}  // namespace
}  // namespace quillon
