#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "platform/engine/math/Quaternion.h"
#include "scene/geometry/Frustum.h"

namespace quillon {
namespace {

using engine::Vector3;

class Geometry : public testing::StreamedSceneTest {
 protected:
  Frustum& Looking(Vector3 from, Vector3 forward) {
    camera->GetTransform()->SetPosition(from);
    camera->GetTransform()->SetForward(forward);
    frustum.Init(*camera);
    return frustum;
  }
  Frustum frustum;
};

TEST_F(Geometry, BoxAndSphereTestsKeepTheirInsideCases) {
  // The camera inside a box sees it, even looking away.
  EXPECT_TRUE(
      Looking(Vector3(0, 0, 0), Vector3::Back()).IsBoundsVisible(Vector3(-1, -1, -1), Vector3(1, 1, 1)));
  Frustum& view = Looking(Vector3(0, 0, 0), Vector3::Forward());
  // A flat box lying in the near plane has every corner on it: outside.
  const float near = camera->nearClipPlane;
  EXPECT_FALSE(view.IsBoundsVisible(Vector3(-1, -1, near), Vector3(1, 1, near)));
  EXPECT_TRUE(view.IsBoundsVisible(Vector3(-1, -1, near), Vector3(1, 1, near + 0.01f)));
  // Behind the camera: only a sphere reaching the camera is seen.
  EXPECT_TRUE(view.IsSphereVisible(Vector3(0, 0, -2), 2.5f));
  EXPECT_FALSE(view.IsSphereVisible(Vector3(0, 0, -5), 2.5f));
  EXPECT_FALSE(view.IsBoundsVisible(Vector3(-1, -1, -6), Vector3(1, 1, -4)));
  // Beyond the far plane, and far to the side, are culled; far above is not (no top plane).
  EXPECT_FALSE(view.IsBoundsVisible(Vector3(-1, -1, 2100), Vector3(1, 1, 2102)));
  EXPECT_FALSE(view.IsBoundsVisible(Vector3(500, -1, 10), Vector3(502, 1, 12)));
  EXPECT_TRUE(view.IsBoundsVisible(Vector3(-1, 900, 10), Vector3(1, 902, 12)));
  // The side planes point inward: a box straight ahead passes both.
  EXPECT_GT(view.planes[Frustum::iLeft].GetDistance(Vector3(0, 0, 10)), 0);
  EXPECT_GT(view.planes[Frustum::iRight].GetDistance(Vector3(0, 0, 10)), 0);
}

TEST_F(Geometry, ApplyMatrixBoxesTheTransformedCorners) {
  const BoundsFast box(Vector3::Zero(), Vector3(2, 2, 2));
  const BoundsFast turned = box.ApplyMatrix(
      engine::Matrix4x4::TRS(Vector3(5, 0, 0), engine::Quaternion::Euler(0, 45, 0), Vector3::One()));
  EXPECT_NEAR(turned.size().x, 2.828f, 1e-3f);
  EXPECT_NEAR(turned.size().y, 2.0f, 1e-5f);
  EXPECT_NEAR(turned.size().z, 2.828f, 1e-3f);
  EXPECT_NEAR(turned.center().x, 5.0f, 1e-5f);
  EXPECT_EQ(box.size(), Vector3(2, 2, 2));  // unchanged
}

}  // namespace
}  // namespace quillon
