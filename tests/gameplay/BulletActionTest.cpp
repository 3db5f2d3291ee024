#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/support/CoreTest.h"
#include "gameplay/bullets/BulletAction.h"
#include "platform/engine/object/Transform.h"

namespace quillon {
namespace {

using engine::Vector3;

class BulletActionTest : public testing::CoreTest {
 protected:
  Ref<BulletEventAction> Event(std::string type, double delay, double duration, double number,
                               ValueLerpType lerp, ValueChangeType change = ValueChangeType::Increase) {
    auto event = MakeRef<BulletEventAction>();
    event->Type = std::move(type);
    event->Delay = delay;
    event->Duration = duration;
    event->Number = number;
    event->LerpType = lerp;
    event->ChangeType = change;
    bullet->addEvent(event);
    return event;
  }

  Ref<engine::GameObject> shot = engine::GameObject::Create("shot");
  Ref<BulletAction> bullet = shot->AddComponent<BulletAction>();
};

TEST_F(BulletActionTest, EventProfilesFallShortOfTheirNumberWhenStepsAlignWithTheirStart) {
  struct Case {
    ValueLerpType lerp;
    std::vector<double> velocities;  // after each of six 0.02 s steps
    size_t removedAt;                // the step whose pass drops the event
  };
  const std::vector<Case> cases{
      {ValueLerpType::Constant, {0.2, 0.4, 0.6, 0.8, 0.8, 0.8}, 6},
      {ValueLerpType::Linear, {0.08, 0.24, 0.48, 0.8, 0.8, 0.8}, 6},
      {ValueLerpType::Instant, {1, 2, 3, 4, 5, 6}, 6},  // adds its Number on every tick while alive
  };
  for (const Case& c : cases) {
    bullet->Velocity = 0;
    bullet->Life = 10;
    bullet->SetEnabled(false);
    bullet->SetEnabled(true);  // the clock starts again
    Event("Velocity", 0, 0.1, 1, c.lerp);
    for (size_t step = 1; step <= c.velocities.size(); ++step) {
      bullet->advance(0.02);
      EXPECT_NEAR(bullet->Velocity, c.velocities[step - 1], 1e-9)
          << static_cast<int>(c.lerp) << " step " << step;
      EXPECT_EQ(bullet->Events().empty(), step >= c.removedAt)
          << static_cast<int>(c.lerp) << " step " << step;
    }
  }
}

TEST_F(BulletActionTest, ShortAndTargetEventsBecomeInstantIncreases) {
  bullet->Life = 10;
  bullet->Velocity = 2;
  // A target of 5 from 2 is an increase of 3; under 0.017 s it lands at once and leaves in the same pass.
  const Ref<BulletEventAction> to = Event("Velocity", 0, 0.01, 5, ValueLerpType::Sin, ValueChangeType::To);
  bullet->advance(0.02);
  EXPECT_DOUBLE_EQ(bullet->Velocity, 5);
  EXPECT_EQ(to->ChangeType, ValueChangeType::Increase);
  EXPECT_EQ(to->LerpType, ValueLerpType::Instant);
  EXPECT_TRUE(bullet->Events().empty());

  Event("TangentVelocity", 0.05, 0.01, 4, ValueLerpType::Constant, ValueChangeType::Decrease);
  bullet->advance(0.02);
  EXPECT_DOUBLE_EQ(bullet->TangentVelocity, 0);  // not ready yet
  bullet->advance(0.02);
  EXPECT_DOUBLE_EQ(bullet->TangentVelocity, -4);

  // Unknown keys and other spellings read 0 and write nothing.
  bullet->setValueByKey("velocity", 9);
  EXPECT_EQ(bullet->getValueByKey("velocity"), 0);
  EXPECT_DOUBLE_EQ(bullet->getValueByKey("Velocity"), 5);
}

TEST_F(BulletActionTest, ATurnEventBendsTheFlightWithinTheSameSteps) {
  bullet->Life = 10;
  bullet->Velocity = 10;
  Event("Direction", 0, 0.5, 90, ValueLerpType::Constant);
  Vector3 expected;
  double yaw = 0;
  for (int i = 0; i < 30; ++i) {
    bullet->advance(0.02);
    if (i < 24) yaw += 0.02 * 180;  // the step reaching the end adds nothing
    const float a = static_cast<float>(yaw) * 0.017453292f;
    expected += Vector3(std::sin(a), 0, std::cos(a)) * 0.2f;
  }
  EXPECT_NEAR(bullet->getValueByKey("Direction"), 86.4, 1e-9);
  EXPECT_NEAR(shot->GetTransform()->EulerAngles().y, 86.4f, 1e-3f);
  const Vector3 at = shot->GetTransform()->Position();
  EXPECT_NEAR(at.x, expected.x, 1e-3f);
  EXPECT_NEAR(at.z, expected.z, 1e-3f);
}

TEST_F(BulletActionTest, LifeAndTheFixedStepBoundTheSimulation) {
  bullet->Velocity = 1;
  bullet->AngleVelocity = 0;
  // Life 0: the first step moves, later ones do nothing.
  bullet->advance(0.5);
  bullet->advance(0.5);
  EXPECT_NEAR(shot->GetTransform()->Position().z, 0.5f, 1e-6f);
  EXPECT_DOUBLE_EQ(bullet->Elapse(), 0.5);

  bullet->Life = 10;
  bullet->SetEnabled(false);
  bullet->SetEnabled(true);
  bullet->advanceLongTime(0.05);  // two steps; the 0.01 left is dropped
  EXPECT_NEAR(bullet->Elapse(), 0.04, 1e-12);
  bullet->advanceLongTime(0.01);
  EXPECT_NEAR(bullet->Elapse(), 0.04, 1e-12);

  // A step of zero or less runs nothing instead of looping forever; past its life the catch-up stops.
  for (double step : {0.0, -0.02, std::numeric_limits<double>::quiet_NaN()}) {
    bullet->FixedDeltaTime = step;
    bullet->advanceLongTime(1);
    EXPECT_NEAR(bullet->Elapse(), 0.04, 1e-12);
  }
  bullet->FixedDeltaTime = 0.001;
  bullet->Life = 0.05;
  bullet->advanceLongTime(1e9);
  EXPECT_GT(bullet->Elapse(), 0.05);
  EXPECT_LT(bullet->Elapse(), 0.0515);
}

TEST_F(BulletActionTest, AnEventOutlivingItsBulletIsInert) {
  bullet->Life = 10;
  const Ref<BulletEventAction> event = Event("Velocity", 0, 1, 1, ValueLerpType::Constant);
  engine::EngineObject::DestroyImmediate(shot);
  EXPECT_FALSE(event->IsReady());
  EXPECT_FALSE(event->IsDead());
  event->tick(0.5, 0.02);  // no owner: nothing to change
  const auto orphan = MakeRef<BulletEventAction>();
  orphan->tick(0, 0.02);
  EXPECT_FALSE(orphan->IsReady());
}

}  // namespace
}  // namespace quillon
