/*
 * Steps a jump by hand and checks height, speed and animator parameters after each span. The
 * fixture provides flat ground with its top at y = 0, an animator with the three parameters that
 * the jump writes, and gravity of -8, which keeps the arithmetic short. Ground is found through
 * the Terrain mask in Utility and pads through the component's own Trigger mask. Layer names and
 * the Utility mask outlive a test, so the fixture restores them when it is destroyed.
 */
#include <gtest/gtest.h>

#include "core/support/CoreTest.h"
#include "gameplay/movement/JumpController.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/math/LayerMask.h"
#include "platform/engine/physics/Colliders.h"
#include "platform/engine/physics/Rigidbody.h"
#include "scene/utility/Utility.h"

namespace quillon {
namespace {

using engine::LayerMask;
using engine::Vector3;
using Type = engine::AnimatorControllerParameterType;

constexpr int32_t kTerrain = 8;
constexpr int32_t kTrigger = 9;

Ref<engine::GameObject> Box(const std::string& name, Vector3 at, Vector3 size, int32_t layer) {
  Ref<engine::GameObject> object = engine::GameObject::Create(name);
  object->SetLayer(layer);
  object->GetTransform()->SetPosition(at);
  object->AddComponent<engine::BoxCollider>()->SetSize(size);
  return object;
}

class JumpControllerTest : public testing::CoreTest {
 protected:
  JumpControllerTest() {
    Loop();
    // The layers are named before the component is added, since it makes its own mask from the
    // name "Trigger" without being told to.
    LayerMask::SetLayerName(kTerrain, "Terrain");
    LayerMask::SetLayerName(kTrigger, "Trigger");
    Utility::raycastTargetMask() = LayerMask::GetMask({"Terrain"});
    // One unit high and centred at -0.5, so the surface is at 0. It ends at x = 50, which leaves
    // 200 without ground.
    Box("ground", {0, -0.5f, 0}, {100, 1, 100}, kTerrain);
    auto controller = MakeRef<engine::AnimatorController>();
    controller->AddParameter("JumpState", Type::Int);
    controller->AddParameter("JumpSpeed", Type::Float);
    controller->AddParameter("IsJump", Type::Bool);
    animator = avatar->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(controller);
    jump = avatar->AddComponent<JumpController>();
    jump->SetAnimator(animator);
    // The three numbers are the JumpState values for rising, falling and landing, in that order.
    jump->SetJumpStates(1, 2, 3);
    jump->SetGravity(-8);
    jump->StopUpdate();  // stepped by hand with exact spans
    Step();
  }
  ~JumpControllerTest() override {
    LayerMask::SetLayerName(kTerrain, "");
    LayerMask::SetLayerName(kTrigger, "");
    Utility::raycastTargetMask() = savedMask_;
  }

  float Height() const { return avatar->GetTransform()->Position().y; }
  void Jump(float velocity) { jump->Jump(velocity, "JumpState", "JumpSpeed", "IsJump"); }

  Ref<engine::GameObject> avatar = engine::GameObject::Create("avatar");
  Ref<engine::Animator> animator;
  Ref<JumpController> jump;

 private:
  // Member initialisers run before the constructor's body, so this holds the mask as it was before
  // the fixture replaced it.
  int32_t savedMask_ = Utility::raycastTargetMask();
};

TEST_F(JumpControllerTest, AJumpRisesPassesItsApexAndLandsOnTheGround) {
  EXPECT_EQ(jump->layerMask, LayerMask::GetMask({"Trigger"}));
  Jump(4);
  EXPECT_TRUE(jump->isJumping());
  EXPECT_EQ(animator->GetInteger("JumpState"), 1);
  EXPECT_TRUE(animator->GetBool("IsJump"));
  EXPECT_FLOAT_EQ(animator->GetFloat("JumpSpeed"), 4);

  // Steps of 0.25 s under gravity -8: the new speed moves the avatar in the same step.
  const float expected[] = {0.5f, 0.5f, 0.0f};
  // The speed goes 4, 2, 0, -2, so the height goes 0 + 0.5, then + 0, then - 0.5. Moving by the
  // old speed would give 1 after the first step.
  for (float height : expected) {
    jump->OnUpdate(0.25f);
    EXPECT_NEAR(Height(), height, 1e-5f);
  }
  EXPECT_EQ(animator->GetInteger("JumpState"), 3);  // the landing state shows within 0.5 of the ground
  EXPECT_FALSE(jump->isJumping());
  EXPECT_FALSE(animator->GetBool("IsJump"));
  EXPECT_FLOAT_EQ(animator->GetFloat("JumpSpeed"), 0);
  EXPECT_NEAR(jump->curMinY(), 0, 1e-5f);
}

TEST_F(JumpControllerTest, TheFallingStateComesAtTheApexAndTheLandingStateNearTheGround) {
  Jump(4);
  jump->OnUpdate(0.25f);
  EXPECT_EQ(animator->GetInteger("JumpState"), 1);
  // The second step brings the speed from 2 to exactly 0, and that already counts as falling.
  jump->OnUpdate(0.25f);
  EXPECT_EQ(animator->GetInteger("JumpState"), 2);
  // High above the ground the descent keeps the falling state.
  avatar->GetTransform()->SetPosition({0, 5, 0});
  jump->OnUpdate(0.05f);
  EXPECT_EQ(animator->GetInteger("JumpState"), 2);
  avatar->GetTransform()->SetPosition({0, 0.4f + 0.6f * 0.05f, 0});  // lands 0.4 above the ground
  jump->OnUpdate(0.05f);
  EXPECT_EQ(animator->GetInteger("JumpState"), 3);
  // The landing state shows ahead of touch-down, so the jump is still running here.
  EXPECT_TRUE(jump->isJumping());
}

TEST_F(JumpControllerTest, WithNoGroundBelowTheAvatarKeepsFalling) {
  avatar->GetTransform()->SetPosition({200, 0, 0});
  Jump(0);
  jump->OnUpdate(0.5f);
  EXPECT_FLOAT_EQ(Height(), -2);
  // With nothing hit, the lowest height is 80 below the one just reached: -2 - 80.
  EXPECT_FLOAT_EQ(jump->curMinY(), -82);
  EXPECT_TRUE(jump->isJumping());
}

TEST_F(JumpControllerTest, TheJumpLimitHoldsUntilTouchDown) {
  // This is a number of jumps, not a time in seconds.
  jump->_maxJumpTime = 2;
  Jump(4);
  jump->OnUpdate(0.25f);
  Jump(4);  // a double jump restarts the climb
  EXPECT_FLOAT_EQ(jump->_realVelocity, 4);
  jump->OnUpdate(0.25f);
  Jump(10);  // the third is refused
  // The climb restarted at 4 and lost 2 in the last step; a refused jump must not touch that.
  EXPECT_FLOAT_EQ(jump->_realVelocity, 2);
  // The step count is capped so that a jump that never lands fails the next check instead of
  // looping forever.
  for (int i = 0; i < 20 && jump->isJumping(); ++i) jump->OnUpdate(0.25f);
  EXPECT_FALSE(jump->isJumping());
  Jump(10);
  EXPECT_FLOAT_EQ(jump->_realVelocity, 10);
}

TEST_F(JumpControllerTest, OnlyASpherePadHoldsTheAvatarUpAndOnlyWithoutABody) {
  // Each pad lies on the Trigger layer and is a trigger; they differ in name and shape, and just
  // the first has both the trampoline name and a sphere.
  const auto pad = [](const std::string& name, float x, bool sphere) {
    Ref<engine::GameObject> object = engine::GameObject::Create(name);
    object->SetLayer(kTrigger);
    object->GetTransform()->SetPosition({x, 1, 0});
    Ref<engine::Collider> collider;
    if (sphere) {
      Ref<engine::SphereCollider> ball = object->AddComponent<engine::SphereCollider>();
      ball->SetRadius(2);
      collider = ball;
    } else {
      collider = object->AddComponent<engine::BoxCollider>();
    }
    collider->SetIsTrigger(true);
  };
  pad("TrampolineTrigger_ball", 0, true);
  pad("TrampolineTrigger_box", 10, false);
  pad("Bumper", 20, true);

  struct Case {
    float x;
    bool body;
    float restsAt;
    bool stillJumping;
  };
  // The case with a body comes last because the Rigidbody stays on the avatar once added.
  for (const Case& c : {Case{0, false, 1.57f, true}, Case{10, false, 0, false}, Case{20, false, 0, false},
                        Case{0, true, 0, false}}) {
    if (c.body) jump->SetRigidbody(avatar->AddComponent<engine::Rigidbody>());
    avatar->GetTransform()->SetPosition({c.x, 5, 0});
    Jump(0);
    // The second step comes down from above the pad's top and touches down on it.
    jump->OnUpdate(0.5f);
    // The first step falls from 5 to 3 at speed -4. This one, at -8, would end at -1, so the pad
    // or the ground has to stop it.
    jump->OnUpdate(0.5f);
    for (int i = 0; i < 20 && jump->isJumping() && !c.stillJumping; ++i) jump->OnUpdate(0.1f);
    EXPECT_NEAR(Height(), c.restsAt, 1e-4f) << c.x << c.body;
    EXPECT_EQ(jump->isJumping(), c.stillJumping) << c.x << c.body;
    // Touching the pad clears the jump count too, even though the jump goes on; the next case can
    // therefore jump again.
    EXPECT_EQ(jump->_curJumpTime, 0);
  }
}

TEST_F(JumpControllerTest, ABodyIsHeldStillDuringTheJumpAndFallsAgainAfterIt) {
  Ref<engine::Rigidbody> body = avatar->AddComponent<engine::Rigidbody>();
  // The body is looked up on the new target, so it has to be there before this call.
  jump->SetTarget(avatar->GetTransform());
  EXPECT_EQ(jump->_rigidbody, body);
  body->SetVelocity({1, 1, 1});
  Jump(2);
  EXPECT_FALSE(body->useGravity);
  EXPECT_EQ(body->Velocity(), Vector3::Zero());
  for (int i = 0; i < 20 && jump->isJumping(); ++i) jump->OnUpdate(0.1f);
  // The jump of 2 is back on the ground after about half a second, and landing gives the body its
  // gravity back.
  EXPECT_TRUE(body->useGravity);

  jump->SetTarget(nullptr);
  EXPECT_FALSE(jump->_rigidbody);
  Jump(2);
  jump->SetTarget(nullptr);
  EXPECT_FALSE(jump->isJumping());
  jump->OnUpdate(0.1f);  // nothing to move
}

}  // namespace
}  // namespace quillon
