/*
 * Checks a transform that keeps its position in whole thousandths and its yaw in whole degrees,
 * and the frame mover that steers it. The first tests write or place the integers, call one
 * operation and compare exact results, which pins down where values are truncated, rounded,
 * clamped or saturated. The last two add PlayerFrameMove to the same object: it turns a stick
 * direction by the camera's yaw, passes the move on to the fixed transform and lets the camera
 * ease after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/support/CoreTest.h"
#include "gameplay/movement/FixedTransform.h"
#include "gameplay/movement/PlayerFrameMove.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/Transform.h"
#include "ui/input/VirtualInput.h"

namespace quillon {
namespace {

using engine::Vector3;

class FixedTransformTest : public testing::CoreTest {
 protected:
  Ref<engine::GameObject> player = engine::GameObject::Create("player");
  // Added before a test adds the mover, which is expected to hold this very component.
  Ref<FixedTransform> fixed = player->AddComponent<FixedTransform>();
};

TEST_F(FixedTransformTest, MoveStepsInTruncatedThousandthsAlongTheRoundedDirection) {
  struct Case {
    int32_t yaw;
    float dt;
    int32_t dx, dz;
  };
  // Speed 5: 20 ms along yaw 0 is 0.1 units; sin and cos are rounded to 0.5 and 0.866 at 30 degrees and
  // 0.707 at 45, and 16.9 ms counts as 16.
  for (const Case& c : {Case{0, 0.02f, 0, 100}, Case{30, 0.02f, 50, 86}, Case{225, 0.02f, -70, -70},
                        Case{45, 0.0169f, 56, 56}, Case{90, 0.0f, 0, 0}}) {
    fixed->posX = 1000;
    fixed->posY = 7;
    fixed->posZ = -1000;
    fixed->yaw = 12;
    fixed->SetMoveSpeed(5);
    // Speed times milliseconds gives the step in thousandths, 5 x 20 = 100. At 30 degrees z gains
    // 86.6, cut to 86; at 225 both axes lose 70.7, cut towards zero to -70; at 45 with 16 ms it is
    // 80 x 0.707 = 56.56, so 56.
    fixed->Move(c.yaw, c.dt);
    EXPECT_EQ(fixed->posX, 1000 + c.dx) << c.yaw;
    EXPECT_EQ(fixed->posZ, -1000 + c.dz) << c.yaw;
    EXPECT_EQ(fixed->posY, 7);
    EXPECT_EQ(fixed->GetMoveYaw(), c.yaw);
    EXPECT_EQ(fixed->GetYaw(), 12);  // moving never turns the facing
  }
  // The node shows the integers, divided by a thousand.
  const Vector3 at = player->GetTransform()->Position();
  // The last case has a zero span, so the node was written even for a move of nothing: the case
  // before it ended at 1056.
  EXPECT_FLOAT_EQ(at.x, 1.0f);
  EXPECT_FLOAT_EQ(at.y, 0.007f);
  EXPECT_FLOAT_EQ(at.z, -1.0f);
}

TEST_F(FixedTransformTest, PlacingRoundsAndTruncatesAndTurnsTheShorterWay) {
  fixed->SetTransform(Vector3(1.5f, 0.25f, -2.0004f), 90.9f);
  EXPECT_EQ(std::make_tuple(fixed->posX, fixed->posY, fixed->posZ, fixed->yaw),
            std::make_tuple(1500, 250, -2000, 90));
  EXPECT_NEAR(player->GetTransform()->EulerAngles().y, 90.0f, 1e-3f);

  fixed->SetTransform(Vector3(0.251f, 0, 0), 0);
  EXPECT_EQ(fixed->posX, 250);  // 0.251 in single precision times 1000 falls just short of 251
  fixed->MoveBy(Vector3(0.0004f, -1.0006f, 2));
  // MoveBy rounds to the nearest thousandth where SetTransform truncates: -1000.6 becomes -1001,
  // and 0.4 adds nothing to 250.
  EXPECT_EQ(std::make_tuple(fixed->posX, fixed->posY, fixed->posZ), std::make_tuple(250, -1001, 2000));

  struct Turn {
    int32_t from, to;
    float lerp;
    int32_t expected;
  };
  // The turn takes the shorter way and the factor is held between 0 and 1. From 10 to 350 is -20,
  // half of which ends at 0; from 350 to 10 is +20, ending at 360; 0 to 270 goes to -90.
  for (const Turn& t : {Turn{10, 350, 0.5f, 0}, Turn{350, 10, 0.5f, 360}, Turn{0, 90, 2.0f, 90},
                        Turn{0, 90, -1.0f, 0}, Turn{0, 270, 1.0f, -90}}) {
    fixed->Rotate(t.from);
    fixed->RotateByLerp(t.to, t.lerp);
    EXPECT_EQ(fixed->GetYaw(), t.expected) << t.from << " to " << t.to;
  }
  fixed->Rotate(350);
  fixed->RotateBy(20);
  EXPECT_EQ(fixed->GetYaw(), 370);  // not wrapped
}

TEST_F(FixedTransformTest, NaNAndHugeScriptValuesSaturateInsteadOfOverflowing) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  // Converting a float outside the integer's range is undefined in C++, so NaN has to become 0 and
  // the rest the nearest limit.
  fixed->SetTransform(Vector3(NAN, 1e30f, -1e30f), std::numeric_limits<float>::infinity());
  EXPECT_EQ(std::make_tuple(fixed->posX, fixed->posY, fixed->posZ, fixed->yaw),
            std::make_tuple(0, kMax, kMin, kMax));
  fixed->SetTransform(Vector3(), NAN);
  EXPECT_EQ(fixed->yaw, 0);
  fixed->SetMoveSpeed(5);
  fixed->Move(0, 1e30f);  // milliseconds beyond range are the most there can be
  EXPECT_EQ(fixed->posZ, kMax);
  // A NaN span counts as no time, so the position stays at the limit.
  fixed->Move(0, NAN);
  EXPECT_EQ(fixed->posZ, kMax);
  fixed->MoveBy(Vector3(NAN, 0, 0));
  EXPECT_EQ(fixed->posX, 0);
  fixed->Rotate(0);
  // A NaN factor turns nothing; the yaw stays 0 instead of going to 90.
  fixed->RotateByLerp(90, NAN);
  EXPECT_EQ(fixed->GetYaw(), 0);
}

TEST_F(FixedTransformTest, TheFrameMoverTurnsInputByTheCameraAndEasesTheCameraBehind) {
  // The tagged camera has to exist before the mover is added, because the mover is expected to
  // hold it straight away.
  const Ref<engine::GameObject> eye = engine::GameObject::Create("Main Camera");
  eye->SetTag("MainCamera");
  eye->AddComponent<engine::Camera>();
  const Ref<PlayerFrameMove> mover = player->AddComponent<PlayerFrameMove>();
  ASSERT_EQ(mover->fixedTran, fixed);
  ASSERT_TRUE(mover->playerCamera);
  fixed->SetMoveSpeed(5);

  // At rest nothing moves and the flag clears.
  EXPECT_EQ(mover->GetMoveMotion(), PlayerFrameMove::kNoInput);
  mover->isMoving = true;
  mover->UpdateMoveMotion(mover->GetMoveMotion(), 0.02f);
  EXPECT_FALSE(mover->IsMoving());
  EXPECT_EQ(std::make_pair(fixed->posX, fixed->posZ), std::make_pair(0, 0));

  // Set at once, then eased by smooth x dt; the camera's yaw of 90 turns a forward stick to +x.
  mover->SetCameraInfo(Vector3(0, 5, -5), Vector3(30, 90, 0), 10);
  EXPECT_EQ(eye->GetTransform()->Position(), Vector3(0, 5, -5));
  mover->SetCameraAutoFollow(true);
  mover->UpdateMoveMotion(0, 0.02f);
  EXPECT_TRUE(mover->IsMoving());
  EXPECT_EQ(std::make_pair(fixed->posX, fixed->posZ), std::make_pair(100, 0));
  const Vector3 eased = eye->GetTransform()->Position();
  // The player stands at x = 0.1 after the move, and 10 x 0.02 = 0.2 of that gap is covered. The
  // offset is not turned by the camera's yaw, so z stays at -5.
  EXPECT_NEAR(eased.x, 0.1f * 0.2f, 1e-6f);
  EXPECT_NEAR(eased.z, -5.0f, 1e-6f);
  EXPECT_NEAR(eye->GetTransform()->EulerAngles().y, 90.0f, 1e-3f);

  // Without a camera, placing it is skipped.
  engine::EngineObject::DestroyImmediate(eye);
  mover->UpdateCamera(1);
  mover->UpdateMoveMotion(180, 0.02f);
  // The yaw of 90 still applies after the camera is gone: 180 + 90 = 270 points to -x and takes
  // 100 back to 0.
  EXPECT_EQ(fixed->posX, 0);
}

TEST_F(FixedTransformTest, TheStickIsReadFromVirtualAxesOnPhonesAndTheEngineOnTheDesktop) {
  const Ref<PlayerFrameMove> mover = player->AddComponent<PlayerFrameMove>();
  using engine::InputEvent;
  engine::Input::Inject({.type = InputEvent::Type::KeyDown, .key = engine::KeyCode::RightArrow});
  Step(0.1f);
  EXPECT_EQ(mover->GetMoveMotion(), 90);

  engine::DeviceFacts phone = engine::Device::Facts();
  phone.platform = engine::RuntimePlatform::Android;
  engine::Device::SetFacts(phone);
  VirtualInputManager::SetAxis("Vertical", -1);
  // Reading the arrow as well would give 135, right and back together. Below, with the axis at 0,
  // it would give 90 instead of no input.
  EXPECT_EQ(mover->GetMoveMotion(), 180);  // the held arrow key is not read on a phone
  VirtualInputManager::SetAxis("Vertical", 0);
  EXPECT_EQ(mover->GetMoveMotion(), PlayerFrameMove::kNoInput);
  phone.platform = engine::RuntimePlatform::LinuxPlayer;
  engine::Device::SetFacts(phone);
}

}  // namespace
}  // namespace quillon
