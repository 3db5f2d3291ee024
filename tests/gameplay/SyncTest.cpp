/*
 * Moves a remote avatar with the sync components and checks where it is after steps of known
 * length. The fixture lays a Terrain ground whose top is at y = 0 and points the shared raycast
 * mask at it, which is how a chase finds its height. Some tests step the whole loop; others stop a
 * component's updates and call OnUpdate themselves, so that one step can be checked against exact
 * numbers. A component that has arrived disables itself, and the tests read Enabled() to see it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/support/CoreTest.h"
#include "gameplay/movement/JumpController.h"
#include "gameplay/sync/SyncAvtarTransform.h"
#include "gameplay/sync/SyncMotion.h"
#include "gameplay/sync/SyncTransform.h"
#include "platform/engine/frame/Time.h"
#include "platform/engine/math/LayerMask.h"
#include "platform/engine/physics/Colliders.h"
#include "scene/utility/Utility.h"
#include "support/ExpectNear.h"

namespace quillon {
namespace {

using engine::Vector3;

using quillon::testing::ExpectNear;

class SyncTest : public testing::CoreTest {
 protected:
  SyncTest() {
    Loop();
    engine::LayerMask::SetLayerName(8, "Terrain");
    Utility::raycastTargetMask() = engine::LayerMask::GetMask({"Terrain"});
    Ref<engine::GameObject> ground = engine::GameObject::Create("ground");
    ground->SetLayer(8);
    // The box is 1 high and centred at -0.5, so its top lies at exactly y = 0.
    ground->GetTransform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->SetSize({100, 1, 100});
  }

  ~SyncTest() override {
    // The layer name and the mask are shared by the whole process, so both are put back for the
    // tests that follow.
    engine::LayerMask::SetLayerName(8, "");
    Utility::raycastTargetMask() = savedMask_;
  }

  Vector3 At() const { return avatar->GetTransform()->Position(); }

  Ref<engine::GameObject> avatar = engine::GameObject::Create("remote");

 private:
  // Member initialisers run before the constructor's body, so this holds the mask from before the
  // fixture replaces it.
  int32_t savedMask_ = Utility::raycastTargetMask();
};

TEST_F(SyncTest, TheChaseSpeedFollowsTheRemainingDistance) {
  const Ref<SyncAvtarTransform> sync = avatar->AddComponent<SyncAvtarTransform>();
  EXPECT_EQ(sync->CurrentUpdateQueue(), UpdateQueue::Update);
  EXPECT_FLOAT_EQ(sync->distanceErrorFactor, 1);
  // From here the test calls OnUpdate itself and decides the length of each step.
  sync->StopUpdate();

  // Three units away: aiming at 10, from rest, the first sixtieth of a second covers ~0.0028.
  sync->SetTransform({3, 0, 0}, 90);
  sync->OnUpdate(1.0f / 60);
  // The speed after the step is 10 / 60, about 0.167, and it is held for 1/60 s.
  EXPECT_NEAR(At().x, 10.0f / 60 / 60, 1e-6f);

  struct Case {
    float distance, fixedSpeed, aimed;
  };
  // A fixedSpeed of -1 leaves the speed to the distance: 0.5 away aims at 0.5 / 0.3 + 2.5, about
  // 4.17. A fixedSpeed of 2 wins even at a distance of 30.
  for (const Case& c : {Case{3, -1, 10}, Case{0.5f, -1, 0.5f / 0.3f + 2.5f}, Case{30, 2, 2}}) {
    avatar->GetTransform()->SetPosition(Vector3::Zero());
    sync->currentMoveSpeed = 0;
    sync->accelerate = 1e6f;  // straight to the aimed speed
    sync->fixedSpeed = c.fixedSpeed;
    sync->SetTransform({0, 0, c.distance}, 0);
    // At the highest aimed speed, 10, this step moves 0.001, so no case arrives before its speed
    // is read.
    sync->OnUpdate(1e-4f);
    EXPECT_NEAR(sync->currentMoveSpeed, c.aimed, 1e-3f) << c.distance;
  }
}

TEST_F(SyncTest, AChaseStaysOnTheGroundArrivesOnceAndPlacesBeforeCallingBack) {
  const Ref<SyncAvtarTransform> sync = avatar->AddComponent<SyncAvtarTransform>();
  Ref<engine::GameObject> hill = engine::GameObject::Create("hill");
  hill->SetLayer(8);
  // The hill reaches from z = 3 to 7 with its top at y = 1, so the way from z = 0 to 8 climbs it
  // and comes down again.
  hill->GetTransform()->SetPosition({0, 0.5f, 5});
  hill->AddComponent<engine::BoxCollider>()->SetSize({10, 1, 4});

  // The received height is replaced by the ground's, both on receipt and along the way.
  sync->SetTransform({0, 3, 8}, 45);
  EXPECT_FLOAT_EQ(sync->destPosition.y, 0);
  bool sawHill = false;
  for (int i = 0; i < 400 && sync->Enabled(); ++i) {
    Step(0.02f);
    sawHill = sawHill || std::fabs(At().y - 1) < 1e-4f;
    // The height is one top or the other at each step, with no blend between them at the edges of
    // the hill.
    EXPECT_TRUE(std::fabs(At().y) < 1e-4f || std::fabs(At().y - 1) < 1e-4f) << At().ToString();
  }
  EXPECT_TRUE(sawHill);
  EXPECT_FALSE(sync->Enabled());
  ExpectNear(At(), {0, 0, 8});

  // Only the height differs: arrived at once, and taken exactly.
  sync->lockOnGround = false;
  sync->SetTransform({0, 2, 8}, 0);
  Step(0.02f);
  EXPECT_FALSE(sync->Enabled());
  ExpectNear(At(), {0, 2, 8});

  // With minY the received height is ignored and the current one is held at minY or above.
  avatar->GetTransform()->SetPosition({0, 1.5f, 8});
  sync->SetTransform({0, 5, 9}, 0, 2);
  // The current height of 1.5 is below the minY of 2, so the destination takes 2 and not the
  // received 5.
  EXPECT_FLOAT_EQ(sync->destPosition.y, 2);

  // Stop jumps to the destination; the next SetTransform chases again.
  sync->Stop();
  ExpectNear(At(), {0, 2, 9});
  EXPECT_FALSE(sync->Enabled());
  sync->SetTransform({0, 2, 10}, 0);
  Step(0.02f);
  EXPECT_TRUE(sync->Enabled());
  EXPECT_GT(At().z, 9);
}

TEST_F(SyncTest, ARunningJumpKeepsItsHeight) {
  const Ref<SyncAvtarTransform> sync = avatar->AddComponent<SyncAvtarTransform>();
  const Ref<JumpController> jump = avatar->AddComponent<JumpController>();
  sync->jumpController = jump;
  Step();
  avatar->GetTransform()->SetPosition({0, 2, 0});
  // The jump is not updated, so it cannot move the avatar, and a change of height below could come
  // only from the chase.
  jump->StopUpdate();
  jump->Jump(5, "s", "v", "j");
  sync->SetTransform({0, 7, 4}, 0);
  // While a jump runs the received height is kept as it came, not replaced by the ground's. The
  // step then moves the avatar along z and leaves its own height at 2.
  EXPECT_FLOAT_EQ(sync->destPosition.y, 7);
  Step(0.1f);
  EXPECT_FLOAT_EQ(At().y, 2);
  EXPECT_GT(At().z, 0);
}

TEST_F(SyncTest, TheLerpVariantGlidesAndStopsWithinItsThreshold) {
  const Ref<SyncAvtarTransformLerp> sync = avatar->AddComponent<SyncAvtarTransformLerp>();
  sync->StopUpdate();
  sync->SetTransform({0, 0, 1}, 30);
  sync->OnUpdate(0.05f);
  // One step of 0.05 s covers 0.6 of the way. At that share 0.4, 0.16 and 0.064 would remain after
  // further steps, so an arrival needs a threshold.
  ExpectNear(At(), {0, 0, 0.6f});
  for (int i = 0; i < 10 && sync->Enabled(); ++i) sync->OnUpdate(0.05f);
  EXPECT_FALSE(sync->Enabled());
  ExpectNear(At(), {0, 0, 1});
}

TEST_F(SyncTest, ATimedInterpolationCallsBackThenSnapsAndAZeroIntervalEndsAtOnce) {
  const Ref<SyncTransform> sync = avatar->AddComponent<SyncTransform>();
  sync->StopUpdate();
  sync->SetTransform({4, 0, 0}, 90);
  // Four steps of 0.25 fill the default interval of 1 s exactly, as 0.25 has no rounding error in
  // a float. The avatar is then in place but the component is still enabled.
  for (int i = 0; i < 4; ++i) sync->OnUpdate(0.25f);
  ExpectNear(At(), {4, 0, 0});
  EXPECT_TRUE(sync->Enabled());
  sync->OnUpdate(0.25f);  // the callback step
  EXPECT_TRUE(sync->Enabled());
  sync->OnUpdate(0.25f);
  EXPECT_FALSE(sync->Enabled());
  EXPECT_NEAR(avatar->GetTransform()->EulerAngles().y, 90, 1e-3f);

  // None of these intervals can be divided by to get a useful fraction, and NaN fails every
  // ordered comparison. All three must still place the avatar in the first step and end in the
  // second, even when no time passes.
  for (const float interval : {0.0f, -1.0f, NAN}) {
    sync->SetSyncInterval(interval);
    sync->SetTransform({1, 0, 0}, 0);
    sync->StopUpdate();
    sync->OnUpdate(0);
    ExpectNear(At(), {1, 0, 0});
    sync->OnUpdate(0);
    EXPECT_FALSE(sync->Enabled());
  }
}

TEST_F(SyncTest, ConstantMotionMovesEachPhysicsStepAboveATinySpeed) {
  const Ref<SyncMotion> motion = avatar->AddComponent<SyncMotion>();
  motion->setTransform({9, 9, 9}, 90, {0.0005f, 0, 0});
  Step(0.1f);
  // The position handed in is not applied: the avatar stays at the origin, while the rotation of
  // 90 degrees is taken.
  ExpectNear(At(), Vector3::Zero());
  EXPECT_NEAR(avatar->GetTransform()->EulerAngles().y, 90, 1e-3f);
  motion->setTransform({}, 0, {1, 0, 0});
  const float before = engine::Time::FixedTime();
  Step(0.1f);
  // A frame runs a whole number of physics steps, which need not add up to 0.1 s. At a speed of 1
  // the distance therefore equals the fixed time that passed, and that is what is compared.
  EXPECT_NEAR(At().x, engine::Time::FixedTime() - before, 1e-4f);
  motion->stop();
  const Vector3 stopped = At();
  Step(0.1f);
  ExpectNear(At(), stopped);
}

}  // namespace
}  // namespace quillon
