/*
 * Drives a camera rig through hand-made steps and compares positions, angles and distances with
 * worked values. The fixture builds the rig, pivot and camera hierarchy and runs one Step before
 * the test body; the tests then call OnUpdate, ManualUpdate or the camera checks themselves with
 * exact time spans. Touch input arrives through the listeners of a pad that a test creates, hands
 * over and subscribes before the first wipe or pinch. Layer names, device facts and the message
 * controller are reached through static calls, so a test puts back what it changes there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/arttool/MessageController.h"
#include "core/support/CoreTest.h"
#include "core/tools/MathTool.h"
#include "gameplay/camera/CameraFollow.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/math/LayerMask.h"
#include "platform/engine/physics/Colliders.h"

namespace quillon {
namespace {

using engine::Vector2;
using engine::Vector3;

/// A rig as content builds it: root, pivot, and the camera 6 units behind the pivot.
class CameraFollowTest : public testing::CoreTest {
 protected:
  CameraFollowTest() {
    Loop();
    pivot->GetTransform()->SetParent(rig->GetTransform());
    eye->GetTransform()->SetParent(pivot->GetTransform());
    eye->GetTransform()->SetLocalPosition({0, 0, -6});
    camera = eye->AddComponent<engine::Camera>();
    follow = rig->AddComponent<CameraFollow>();
    follow->enableLog = false;
    // The component is given the camera but not the pivot: the first test expects it to have found
    // the pivot itself and to have taken a distance of 6 from the camera's local z of -6.
    follow->SetCamera(camera);
    Step();
  }

  // The box is 0.2 thick, so its face towards the pivot lies 0.1 nearer than `z`: a wall at -4 is
  // met at -3.9. Its layer 8 has to agree with the mask that the test sets.
  Ref<engine::BoxCollider> Wall(float z) {
    Ref<engine::GameObject> wall = engine::GameObject::Create("wall");
    wall->SetLayer(8);
    wall->GetTransform()->SetPosition({0, 0, z});
    Ref<engine::BoxCollider> box = wall->AddComponent<engine::BoxCollider>();
    box->SetSize({20, 20, 0.2f});
    return box;
  }

  ~CameraFollowTest() override { engine::LayerMask::SetLayerName(8, ""); }

  // `pad` is null until a test creates it, so this needs a pad first.
  void Wipe(Vector2 move) { pad->onWipe->Invoke(move); }

  Ref<engine::GameObject> rig = engine::GameObject::Create("rig");
  Ref<engine::GameObject> pivot = engine::GameObject::Create("pivotTransform");
  Ref<engine::GameObject> eye = engine::GameObject::Create("eye");
  Ref<engine::GameObject> hero = engine::GameObject::Create("hero");
  Ref<engine::Camera> camera;
  Ref<CameraFollow> follow;
  Ref<UITouchPad> pad;
};

TEST_F(CameraFollowTest, TheRigFollowsItsTargetAndTurnsOnlyWhenAllowed) {
  EXPECT_EQ(follow->pivotTransform, pivot->GetTransform());
  EXPECT_FLOAT_EQ(follow->targetDistance, 6);
  std::vector<Variant> announced;
  // The handler writes into a local vector by reference, so it has to be removed before the test
  // returns. Remove is given the same handler that was registered.
  const auto hear = ArtTool::MessageHandler::FromCallable([&announced](const std::vector<Variant>& body) {
    announced.insert(announced.end(), body.begin(), body.end());
  });
  ArtTool::MessageController::Instance()->Register("Camera_TargetInit", hear);
  follow->SetTarget(hero->GetTransform());
  ASSERT_EQ(announced.size(), 1u);
  hero->GetTransform()->SetPositionAndRotation({10, 2, 0}, engine::Quaternion::Euler(0, 90, 0));
  follow->ManualUpdate(0.1f);  // in the LateUpdate queue: nothing
  EXPECT_EQ(rig->GetTransform()->Position(), Vector3::Zero());

  follow->canAutoRotate = false;
  follow->OnUpdate(0.1f);
  // One step covers speed times span of the gap: 3 x 0.1 of 10 gives x = 3, while 10 x 0.1 is the
  // whole way, so y arrives at 2.
  const Vector3 at = rig->GetTransform()->Position();
  EXPECT_NEAR(at.x, 3, 1e-5f);  // x and z at 3 a second, y at 10
  EXPECT_NEAR(at.y, 2, 1e-5f);
  EXPECT_NEAR(rig->GetTransform()->EulerAngles().y, 0, 1e-4f);

  follow->canAutoRotate = true;
  follow->m_SpinTurnLimit = 0;  // full turn rate
  // With the queue set to None the same ManualUpdate that did nothing above now moves the rig.
  follow->SetUpdateQueue(UpdateQueue::None);
  for (int i = 0; i < 200; ++i) follow->ManualUpdate(0.1f);
  EXPECT_NEAR(rig->GetTransform()->EulerAngles().y, 90, 0.5f);

  // A null target clears it, moves nothing and announces nothing.
  follow->SetTarget(nullptr);
  EXPECT_FALSE(follow->m_Target);
  EXPECT_EQ(announced.size(), 1u);
  ArtTool::MessageController::Instance()->Remove("Camera_TargetInit", hear);
  const Vector3 parked = rig->GetTransform()->Position();
  follow->ManualUpdate(0.1f);
  EXPECT_EQ(rig->GetTransform()->Position(), parked);
  for (const float span : {0.0f, -1.0f, NAN}) follow->OnUpdate(span);
}

TEST_F(CameraFollowTest, AFastSpinningTargetStopsTheAutoRotation) {
  follow->StopUpdate();
  follow->SetTarget(hero->GetTransform());
  // The faster the target spins, the less the rig turns with it: 60 degrees a second leaves the
  // full amount, 78.75 half of it and 100 none.
  for (const auto& [rate, wanted] :
       {std::pair{100.0f, 0.0f}, std::pair{78.75f, 0.5f}, std::pair{60.0f, 1.0f}}) {
    float yaw = 0;
    // The amount is carried over from the case before, so 20 seconds of steps let it settle at the
    // new value. The yaw is not wrapped and reaches 2000 degrees at the highest rate.
    for (int i = 0; i < 1000; ++i) {
      yaw += rate * 0.02f;
      hero->GetTransform()->SetEulerAngles({0, yaw, 0});
      follow->OnUpdate(0.02f);
    }
    EXPECT_NEAR(follow->m_CurrentTurnAmount, wanted, 0.02f) << rate;
  }
}

TEST_F(CameraFollowTest, DragsOrbitWithinTheLimitsOnPhones) {
  engine::DeviceFacts facts = engine::Device::Facts();
  facts.platform = engine::RuntimePlatform::Android;
  engine::Device::SetFacts(facts);
  pad = engine::GameObject::Create("pad")->AddComponent<UITouchPad>();
  follow->SetTouchPad(pad);
  follow->SubscribeEvent();
  follow->SetTarget(hero->GetTransform());

  // The pivot's 350 degrees read as -10 before the input; 25 is the highest pitch.
  pivot->GetTransform()->SetLocalEulerAngles({350, 0, 0});
  Wipe({0, -100});
  // A wipe of 100 turns the pitch by 7 degrees, from -10 to -3. The next one would add 70 and is
  // held at 25.
  EXPECT_NEAR(MathTool::FormatDegree2(pivot->GetTransform()->LocalEulerAngles().x), -3, 1e-3f);
  Wipe({0, -1000});
  EXPECT_NEAR(pivot->GetTransform()->LocalEulerAngles().x, 25, 1e-3f);

  // A yaw of 200 after the turn reads -160 and is held at the lower limit.
  follow->SetSelfTransYawRange(true, 30, -30);
  // A wipe turns the rig 0.3 degrees per unit, so this one is worth 200 degrees. The limit of -30
  // reads back as 330.
  Wipe({200 / 0.3f, 0});
  EXPECT_NEAR(rig->GetTransform()->EulerAngles().y, 330, 1e-2f);

  follow->canManualRotateCamera = false;
  Wipe({100, 0});
  EXPECT_NEAR(rig->GetTransform()->EulerAngles().y, 330, 1e-2f);
  // This line is expected although the fixture set enableLog to false.
  EXPECT_EQ(
      log.Count(engine::LogType::Log, "[CameraFollow] OnMove, rotate camera  fail ,canRotateCamera : False"),
      1);

  // Unsubscribing takes everybody's listeners; destruction does it too.
  follow->UnsubscribeTouchEvent();
  // Allowed again, so that only the missing listener can explain a yaw that stays; the wipe would
  // otherwise turn it by 30 degrees, from -30 to 0.
  follow->canManualRotateCamera = true;
  Wipe({100, 0});
  EXPECT_NEAR(rig->GetTransform()->EulerAngles().y, 330, 1e-2f);
  facts.platform = engine::RuntimePlatform::LinuxPlayer;
  engine::Device::SetFacts(facts);
}

TEST_F(CameraFollowTest, TheCameraPullsInFrontOfAWallAndZoomsWithinItsRange) {
  engine::LayerMask::SetLayerName(8, "Terrain");
  // Bit 8 selects the layer that Wall puts its box on.
  follow->cameraColliderLayerMask = 1 << 8;
  const float nearClip = camera->nearClipPlane;
  EXPECT_FLOAT_EQ(follow->cameraColliderPointL.z, nearClip);
  EXPECT_LT(follow->cameraColliderPointL.x, 0);
  EXPECT_FLOAT_EQ(follow->cameraColliderPointM.x, 0);

  const Ref<engine::BoxCollider> wall = Wall(-4);
  follow->CheckCameraValidByPiovtOffset();
  EXPECT_TRUE(follow->isInAutoAdjusting);
  // The wall's face is 3.9 behind the pivot, and this check measures from one near-clip distance
  // in front of it.
  EXPECT_NEAR(follow->autoDistance, 3.9f + nearClip, 1e-4f);
  for (int i = 0; i < 100; ++i) follow->UpdateZoomOut(0.05f);
  EXPECT_NEAR(eye->GetTransform()->LocalPosition().z, -(3.9f + nearClip), 1e-3f);

  follow->CheckCameraValidByPiovt();  // from the pivot itself, pulled in at once
  EXPECT_NEAR(follow->autoDistance, 3.9f, 1e-4f);
  EXPECT_NEAR(eye->GetTransform()->LocalPosition().z, -3.9f, 1e-4f);

  // At -20 the wall is well beyond the camera's distance of 6, so the adjustment ends and its
  // distance returns to 0.
  wall->GetTransform()->SetPosition({0, 0, -20});
  follow->CheckCameraValid();
  EXPECT_FALSE(follow->isInAutoAdjusting);
  EXPECT_FLOAT_EQ(follow->autoDistance, 0);

  follow->ZoomOut(0.5f);  // (10 - 2) / 2 further, held at 10
  EXPECT_FLOAT_EQ(follow->targetDistance, 10);
  // A tenth of the range of 8 is 0.8, which brings 10 down to 9.2.
  follow->ZoomOut(-0.1f);
  EXPECT_FLOAT_EQ(follow->targetDistance, 9.2f);
  // Enabling the zoom takes over the distance at which the camera stands, 3.9 since the pull-in.
  // Enabling it a second time keeps the 7 set in between.
  follow->SetZoomEnable(true);
  EXPECT_NEAR(follow->targetDistance, 3.9f, 1e-4f);
  follow->targetDistance = 7;
  follow->SetZoomEnable(true);
  EXPECT_FLOAT_EQ(follow->targetDistance, 7);

  // A pinch over a zero reference, or no camera at all, leaves every number finite.
  pad = engine::GameObject::Create("pad")->AddComponent<UITouchPad>();
  follow->SetTouchPad(pad);
  follow->SubscribeEvent();
  follow->pinchReference = 0;
  // Plain division by the reference would give NaN for 0 and infinity for 3; the distance has to
  // end at 2, the near end of the range.
  pad->onPinch->Invoke(0);
  pad->onPinch->Invoke(3);
  EXPECT_FLOAT_EQ(follow->targetDistance, 2);
  follow->SetCamera(nullptr);
  follow->CheckCameraValid();
  follow->UpdateZoomOut(0.1f);
  EXPECT_TRUE(std::isfinite(follow->autoDistance));
}

}  // namespace
}  // namespace quillon
