/*
 * Drives the two player movers and the in-air flag with a simulated stick and hand-picked time
 * steps, and checks yaw, speed, position and slide time against worked values. The tests write the
 * virtual axes, and the movers turn them into motion relative to the camera the fixture creates.
 * The realtime mover is first stepped once so that it starts, then stopped, after which direct
 * calls to UpdateMotion are its clock. Axes, layer names and device facts are shared static state,
 * so they are put back after use.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/support/CoreTest.h"
#include "gameplay/movement/CheckInAir.h"
#include "gameplay/movement/PlayerMovement.h"
#include "gameplay/movement/PlayerMovementRealtime.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/math/LayerMask.h"
#include "platform/engine/physics/Colliders.h"
#include "platform/engine/render/mesh/Mesh.h"
#include "support/ExpectNear.h"
#include "ui/input/VirtualInput.h"

namespace quillon {
namespace {

using engine::Vector3;

using quillon::testing::ExpectNear;

/// The on-screen stick as the movers read it: the virtual axes.
void Stick(float h, float v) {
  VirtualInputManager::SetAxis("Horizontal", h);
  VirtualInputManager::SetAxis("Vertical", v);
}

class PlayerMovementTest : public testing::CoreTest {
 protected:
  // The camera carries the MainCamera tag because the realtime mover is expected to find it by
  // itself. Layer 8 must have its name before a mover starts, since the sliding mask is compared
  // with one built from layer names.
  PlayerMovementTest() {
    Loop();
    eye->SetTag("MainCamera");
    eye->AddComponent<engine::Camera>();
    engine::LayerMask::SetLayerName(8, "Terrain");
  }
  ~PlayerMovementTest() override {
    VirtualInputManager::UnRegisterVirtualAxis("Horizontal");
    VirtualInputManager::UnRegisterVirtualAxis("Vertical");
    engine::LayerMask::SetLayerName(8, "");
  }

  Vector3 At() const { return player->GetTransform()->Position(); }

  Ref<engine::GameObject> eye = engine::GameObject::Create("Main Camera");
  Ref<engine::GameObject> player = engine::GameObject::Create("player");
};

TEST_F(PlayerMovementTest, TheStickIsTurnedByTheCameraAndQuantisedToTheYawStep) {
  const Ref<PlayerMovementRealtime> mover = player->AddComponent<PlayerMovementRealtime>();
  Step();
  EXPECT_EQ(mover->CurrentUpdateQueue(), UpdateQueue::FixedUpdate);
  EXPECT_EQ(mover->camera->GetGameObject(), eye);
  // From here the test calls UpdateMotion itself, so one case is one tick of 0.02 s.
  mover->StopUpdate();
  struct Case {
    float cameraYaw, h, v;
    int32_t step, yaw;
    bool walking;
  };
  // The yaw is the stick's angle plus the camera's, wrapped to a circle and cut down to a multiple
  // of the step. Camera 275 with the stick to the right (90) gives 365, wraps to 5 and becomes 0;
  // straight back is 180, and with a step of 7 becomes 175. A step of 0 leaves 45 as it is. The
  // last case lies in the dead zone: 0.2 on both axes does not walk, though 0.31 on one does. It
  // has to stay last, because the speed check after the loop reads what it left behind.
  for (const Case& c :
       {Case{350, 0, 1, 10, 350, true}, Case{275, 1, 0, 10, 0, true}, Case{0, 1, 1, 10, 40, true},
        Case{0, 1, 1, 0, 45, true}, Case{0, 0, -0.31f, 7, 175, true}, Case{0, 0.2f, 0.2f, 10, 0, false}}) {
    eye->GetTransform()->SetEulerAngles({0, c.cameraYaw, 0});
    mover->yawSamplerStep = c.step;
    // Cleared so that no case can pass on the yaw of the one before it.
    mover->lastMoveYaw = 0;
    Stick(c.h, c.v);
    mover->UpdateMotion(0.02f);
    EXPECT_EQ(mover->IsWalking(), c.walking) << c.cameraYaw << " " << c.h << "," << c.v;
    EXPECT_EQ(mover->GetLastMoveYaw(), c.yaw) << c.cameraYaw << " " << c.h << "," << c.v;
  }
  EXPECT_FLOAT_EQ(mover->currentMoveSpeed, 0);  // the dead zone resets the speed
  // Rounding is toward zero: -47 becomes -40, where rounding down would give -50. A step of 0
  // turns rounding off, so it must not be divided by.
  for (const auto& [step, in, out] :
       {std::tuple{10, 47, 40}, std::tuple{10, -47, -40}, std::tuple{0, 47, 47}}) {
    mover->yawSamplerStep = step;
    mover->SetLastMoveYaw(in);
    EXPECT_EQ(mover->GetLastMoveYaw(), out);
  }
}

TEST_F(PlayerMovementTest, AWalkAcceleratesToTopSpeedAndABodyWalksATenthFaster) {
  const Ref<PlayerMovementRealtime> mover = player->AddComponent<PlayerMovementRealtime>();
  Step();
  mover->StopUpdate();
  Stick(0, 1);
  float travelled = 0;
  for (int i = 0; i < 25; ++i) {
    mover->UpdateMotion(0.02f);
    // The sum uses the speed as it stands after each tick, so the position check also fixes the
    // order within a tick: accelerate first, then move.
    travelled += mover->currentMoveSpeed * 0.02f;
  }
  EXPECT_FLOAT_EQ(mover->currentMoveSpeed, 5);
  EXPECT_NEAR(At().z, travelled, 1e-4f);
  EXPECT_NEAR(At().x, 0, 1e-6f);

  const Ref<engine::Rigidbody> body = player->AddComponent<engine::Rigidbody>();
  body->useGravity = false;
  // The target is set again after the Rigidbody has been added, and the next update then shows up
  // as a velocity on that body.
  mover->SetTarget(player->GetTransform());
  mover->UpdateMotion(0.02f);
  // The tenth is an amount, not a share: 5 + 0.1 gives 5.1, where ten percent would give 5.5.
  ExpectNear(body->Velocity(), {0, 0, 5.1f});
  Stick(0, 0);
  // While navigating, a centred stick does not count as a stop: the speed stays at 5 instead of
  // being reset.
  mover->isNavigating = true;
  mover->UpdateMotion(0.02f);
  EXPECT_FLOAT_EQ(mover->currentMoveSpeed, 5);
  mover->SetEnable(false);
  EXPECT_FALSE(mover->IsWalking());
}

TEST_F(PlayerMovementTest, ASteepSlopeStartsASlideThatOverridesTheStick) {
  auto mesh = MakeRef<engine::Mesh>("slope");
  // A flat square of 20 by 20 units around the origin, wound so that its normal points up before
  // the object is tilted.
  mesh->SetVertices({{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}});
  mesh->SetTriangles({0, 1, 2, 0, 2, 3}, 0);
  Ref<engine::GameObject> slope = engine::GameObject::Create("slope");
  slope->SetLayer(8);
  slope->GetTransform()->SetEulerAngles({-45, 0, 0});  // rising toward +z
  slope->AddComponent<engine::MeshCollider>()->SetSharedMesh(mesh);

  // Layer 3 is outside the sliding mask checked below, and the start height of 0.05 puts the
  // player just above the slope's surface at the origin.
  player->SetLayer(3);
  player->GetTransform()->SetPosition({0, 0.05f, 0});
  const Ref<PlayerMovementRealtime> mover = player->AddComponent<PlayerMovementRealtime>();
  mover->slidingTime = 0.5f;
  Step();
  mover->StopUpdate();
  EXPECT_EQ(mover->slidingLayerMask, engine::LayerMask::GetMask({"Default", "Terrain"}));
  Stick(1, 0);
  mover->UpdateMotion(0.02f);
  // slidingElapse holds the time left, not the time spent. The tick that starts the slide sets it
  // to the full 0.5, and ten more ticks of 0.02 s bring it to 0.3.
  EXPECT_FLOAT_EQ(mover->slidingElapse, 0.5f);
  // The surface climbs one unit in y for each unit in z, so straight downhill is (0, -1, -1),
  // normalised.
  ExpectNear(mover->slidingDirection, Vector3(0, -1, -1).Normalized());
  EXPECT_TRUE(mover->IsWalking());
  // While it slides the stick is ignored: no plain mover, so nothing moves it sideways.
  const Vector3 before = At();
  for (int i = 0; i < 10; ++i) mover->UpdateMotion(0.02f);
  EXPECT_FLOAT_EQ(At().x, before.x);
  EXPECT_NEAR(mover->slidingElapse, 0.3f, 1e-4f);
  // Off the slope, the walk resumes once the slide has run out.
  player->GetTransform()->SetPosition({50, 0, 0});
  // The remaining 0.3 s takes about 15 of these 20 ticks, which leaves a few for the stick to move
  // the player along x.
  for (int i = 0; i < 20; ++i) mover->UpdateMotion(0.02f);
  EXPECT_FLOAT_EQ(mover->slidingElapse, 0);
  EXPECT_GT(At().x, 50.01f);
}

TEST_F(PlayerMovementTest, TheOlderMoverGlidesWithoutOvershootAndPredictsForASecond) {
  engine::DeviceFacts facts = engine::Device::Facts();
  // The facts are a copy, so the change takes effect only through SetFacts.
  facts.platform = engine::RuntimePlatform::Android;
  engine::Device::SetFacts(facts);
  const Ref<PlayerMovement> mover = player->AddComponent<PlayerMovement>();
  mover->useLerpMotion = false;
  mover->SetTransform({1, 0, 0}, 0);
  // Ten units a second for 0.2 s would step 2 units; the glide stops at the destination.
  mover->UpdateMovement(0.2f);
  ExpectNear(At(), {1, 0, 0});
  EXPECT_TRUE(mover->isOffline);

  mover->useLerpMotion = true;
  mover->SetTransform({3, 0, 0}, 0);
  // Each step of 0.1 s halves the gap: 2 units become 1, then 0.5, then 0.25. A gap of 0.5 still
  // counts as under way, and the next step counts as arrived.
  mover->UpdateMovement(0.1f);
  ExpectNear(At(), {2, 0, 0});
  EXPECT_FALSE(mover->isOffline);
  mover->UpdateMovement(0.1f);
  EXPECT_FALSE(mover->isOffline);  // 0.5 left
  mover->UpdateMovement(0.1f);
  EXPECT_TRUE(mover->isOffline);

  // No avatar animation: the prediction still moves, at max(1, 10 / 2) along the stick, for a second.
  Stick(0, 1);
  // A step of zero length reads the stick and starts the prediction without using up any of its
  // time.
  mover->UpdateMotion(0);
  EXPECT_TRUE(mover->IsWalking());
  EXPECT_EQ(mover->GetLastMoveYaw(), 0);
  const Vector3 start = At();
  for (int i = 0; i < 6; ++i) mover->UpdateMovement(0.25f);
  // Six steps last 1.5 s, but the distance is that of three, 3.75 units: the step that reaches the
  // one-second mark no longer moves the player.
  EXPECT_NEAR(At().z - start.z, 5 * 0.25f * 3, 1e-4f);
  // The checks above are non-fatal, so a failing run still gets here and later tests do not
  // inherit the Android platform.
  facts.platform = engine::RuntimePlatform::LinuxPlayer;
  engine::Device::SetFacts(facts);
}

TEST_F(PlayerMovementTest, TheInAirFlagFollowsTheHeightEverySecondFrame) {
  auto controller = MakeRef<engine::AnimatorController>();
  controller->AddParameter("IsJump", engine::AnimatorControllerParameterType::Bool);
  const Ref<engine::Animator> animator = player->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(controller);
  player->AddComponent<CheckInAir>();
  // The limit is inclusive: 3.5 is in the air and 3.49 is not. Neighbouring cases expect opposite
  // values, so a flag that never changes cannot pass.
  for (const auto& [height, inAir] :
       {std::pair{3.5f, true}, std::pair{3.49f, false}, std::pair{9.0f, true}}) {
    player->GetTransform()->SetPosition({0, height, 0});
    // Two steps make sure that one of them falls on a frame in which the flag is refreshed.
    Step();
    Step();
    EXPECT_EQ(animator->GetBool("IsJump"), inAir) << height;
  }
}

}  // namespace
}  // namespace quillon
