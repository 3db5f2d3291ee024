#include <gtest/gtest.h>

#include <cmath>

#include "core/support/CoreTest.h"
#include "gameplay/followers/TargetAttach.h"
#include "gameplay/followers/TargetFollow.h"
#include "gameplay/followers/TargetFollowWithTime.h"
#include "gameplay/followers/TargetLookAt.h"
#include "platform/engine/object/Transform.h"
#include "support/ExpectNear.h"

namespace quillon {
namespace {

using engine::Vector3;

using quillon::testing::ExpectNear;

class FollowersTest : public testing::CoreTest {
 protected:
  FollowersTest() { Loop(); }

  Ref<engine::GameObject> goal = engine::GameObject::Create("goal");
  Ref<engine::GameObject> follower = engine::GameObject::Create("follower");
};

TEST_F(FollowersTest, TimedFlightFollowsItsPathShapeAndFinishesOnTime) {
  const Ref<TargetFollowWithTime> flight = follower->AddComponent<TargetFollowWithTime>();
  EXPECT_EQ(flight->CurrentUpdateQueue(), UpdateQueue::LateUpdate);
  EXPECT_EQ(flight->GetControllPointCount(), 4);
  flight->ResizeControllList(2);
  EXPECT_EQ(flight->GetControllPointCount(), 4);
  for (int i = 0; i < 4; ++i)
    flight->SetControllPoint(i, Vector3(static_cast<float>(i), 0, static_cast<float>(i * i)));
  flight->SetControllPoint(99, Vector3(7, 7, 7));
  ExpectNear(flight->GetControllPoint(-3), Vector3(0, 0, 0));
  ExpectNear(flight->GetControllPoint(99), Vector3(3, 0, 9));

  struct Case {
    MovementLerpType lerp;
    float at;
    Vector3 expected;
  };
  // Halfway along the chord; Bezier's blend of all four; Catmull-Rom through its points.
  for (const Case& c : {Case{MovementLerpType::Linear, 0.5f, {1.5f, 0, 4.5f}},
                        Case{MovementLerpType::Bezier, 0.5f, {1.5f, 0, 3.0f}},
                        Case{MovementLerpType::Catmull, 0.0f, {0, 0, 0}},
                        Case{MovementLerpType::Catmull, 1.0f / 3, {1, 0, 1}},
                        Case{MovementLerpType::Catmull, 1.0f, {3, 0, 9}}}) {
    flight->lerpType = c.lerp;
    flight->duration = 1;
    flight->StartMove();
    flight->Move(c.at);
    ExpectNear(follower->GetTransform()->Position(), c.expected);
  }

  // A target moves the goal; a fixed point overrides it until the flight ends.
  goal->GetTransform()->SetPosition(Vector3(10, 0, 0));
  flight->target = goal->GetTransform();
  flight->lerpType = MovementLerpType::Linear;
  flight->StartMove();
  flight->SetFixedPosition(Vector3(0, 0, -10));
  flight->Move(0.5f);
  ExpectNear(flight->GetLastControllPoint(), Vector3(0, 0, -10));
  flight->Move(0.5f);
  EXPECT_TRUE(flight->isFinished());
  flight->Move(0.5f);  // finished: the fixed point is let go and nothing moves
  EXPECT_FALSE(flight->isFixedPoint);
  ExpectNear(follower->GetTransform()->Position(), Vector3(0, 0, -10));

  // No time to fly: finished from the first pass, never moving, never dividing by zero.
  for (float duration : {0.0f, -1.0f}) {
    flight->duration = duration;
    flight->StartMove();
    flight->Move(0.02f);
    EXPECT_TRUE(flight->isFinished());
    ExpectNear(follower->GetTransform()->Position(), Vector3(0, 0, -10));
  }
}

TEST_F(FollowersTest, PathTurnsWaitForMovesLongerThanTheThreshold) {
  const Ref<TargetFollowWithTime> flight = follower->AddComponent<TargetFollowWithTime>();
  flight->duration = 10;
  flight->SetLastControllPoint(Vector3(10, 0, 0));
  flight->StartMove();
  flight->Move(0.05f);  // 0.05 along: squared 0.0025 is not above the threshold
  ExpectNear(follower->GetTransform()->Forward(), Vector3(0, 0, 1));
  ExpectNear(flight->lastPosition, Vector3(0, 0, 0));
  flight->Move(0.15f);
  ExpectNear(follower->GetTransform()->Forward(), Vector3(1, 0, 0));
  ExpectNear(flight->lastPosition, Vector3(0.2f, 0, 0));
}

TEST_F(FollowersTest, SteeringMovesAlongTheOldFacingWhileTurningAndStopsAtTheGoal) {
  const Ref<TargetFollow> chase = follower->AddComponent<TargetFollow>();
  chase->moveSpeed = 1;
  goal->GetTransform()->SetPosition(Vector3(0, 0, -5));  // behind
  chase->target = goal->GetTransform();
  chase->OnUpdate(0.5f);
  // The step went forward, away from the goal, and the facing turned half a radian.
  ExpectNear(follower->GetTransform()->Position(), Vector3(0, 0, 0.5f));
  EXPECT_NEAR(Vector3::Angle(follower->GetTransform()->Forward(), Vector3(0, 0, 1)), 0.5f * 57.29578f, 0.01f);

  goal->GetTransform()->SetPosition(Vector3(0, 0, 2));
  follower->GetTransform()->SetEulerAngles(Vector3::Zero());
  chase->OnUpdate(10);  // never past the goal
  ExpectNear(follower->GetTransform()->Position(), Vector3(0, 0, 2));
  goal->GetTransform()->SetPosition(Vector3(0, 0, 2.05f));
  chase->OnUpdate(1);  // within arrival distance: no move
  chase->target = nullptr;
  chase->OnUpdate(1);
  ExpectNear(follower->GetTransform()->Position(), Vector3(0, 0, 2));
}

TEST_F(FollowersTest, AttachAndLookAtKeepToTheirTargetInTheLateQueue) {
  goal->GetTransform()->SetPosition(Vector3(3, 0, 4));
  goal->GetTransform()->SetEulerAngles(Vector3(0, 90, 0));
  const Ref<TargetAttach> attach = follower->AddComponent<TargetAttach>();
  attach->targetOffset = Vector3(0, 2, 0);
  attach->target = goal->GetTransform();
  Step();
  ExpectNear(follower->GetTransform()->Position(), Vector3(3, 2, 4));
  EXPECT_NEAR(follower->GetTransform()->EulerAngles().y, 90, 1e-3f);
  attach->lockOnGround = true;  // no ground within reach: the point keeps, raised by the offset
  Step();
  ExpectNear(follower->GetTransform()->Position(), Vector3(3, 4, 4));
  attach->SetEnabled(false);

  const Ref<engine::GameObject> eye = engine::GameObject::Create("eye");
  const Ref<TargetLookAt> look = eye->AddComponent<TargetLookAt>();
  look->target = goal->GetTransform();
  look->freezeY = true;
  eye->GetTransform()->SetPosition(Vector3(3, 10, 0));
  Step();
  ExpectNear(eye->GetTransform()->Forward(), Vector3(0, 0, 1));
  eye->GetTransform()->SetPosition(Vector3(3, 10, 4));  // straight above with y frozen: too short, no turn
  look->rotationOffset = Vector3(0, 90, 0);
  Step();
  ExpectNear(eye->GetTransform()->Forward(), Vector3(0, 0, 1));
  look->lookAt = false;  // copies the target's forward, then the offset
  Step();
  ExpectNear(eye->GetTransform()->Forward(), Vector3(0, 0, -1));
}

}  // namespace
}  // namespace quillon
