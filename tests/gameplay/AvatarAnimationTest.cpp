/*
 * Exercises an avatar that steers its model's animator: easing speed and yaw, facing a look
 * target, carrying parameters across a model swap, and passing animation events to script. The
 * fixture makes the avatar first and then a model as its child, and SetModel connects the two.
 * Time moves through direct calls to UpdateAnimation or the animator's Update rather than through
 * engine frames, which makes the distances and angles exact enough to compute by hand.
 */
#include <gtest/gtest.h>

#include <memory>

#include "gameplay/animation/AvatarAnimation.h"
#include "platform/engine/animation/AnimationTypes.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/object/Transform.h"
#include "platform/lua/Stack.h"
#include "platform/lua/State.h"

namespace quillon {
namespace {

using engine::AnimatorController;
using engine::GameObject;
using engine::Vector3;
using Type = engine::AnimatorControllerParameterType;

// `deadIsFloat` gives IsDead another type under the same name, so a model swap can meet a
// parameter that no longer fits. Weapon starts at 1 to show that a value still at its default
// isn't recorded.
Ref<AnimatorController> Body(bool deadIsFloat = false) {
  auto controller = MakeRef<AnimatorController>();
  controller->AddParameter("MoveSpeed", Type::Float);
  controller->AddParameter("DirZ", Type::Float);
  controller->AddParameter("IsDead", deadIsFloat ? Type::Float : Type::Bool);
  controller->AddParameter("Weapon", Type::Int).defaultInt = 1;
  controller->AddParameter("Hit", Type::Trigger);
  engine::AnimatorControllerLayer layer;
  layer.name = "Base";
  layer.states = {engine::AnimatorState{.name = "idle"}, engine::AnimatorState{.name = "die", .loop = false}};
  controller->layers = {layer};
  return controller;
}

class AvatarAnimationTest : public ::testing::Test {
 protected:
  AvatarAnimationTest() {
    engine::RegisterAnimationTypes();
    avatar = GameObject::Create("avatar")->AddComponent<AvatarAnimation>();
    // The avatar has to exist before this call, because Model() parents the new object to it.
    model = Model(Body());
    avatar->SetModel(model);
  }

  Ref<GameObject> Model(const Ref<AnimatorController>& controller) {
    Ref<GameObject> made = GameObject::Create("model");
    made->GetTransform()->SetParent(avatar->GetTransform());
    made->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(controller);
    return made;
  }
  Ref<engine::Animator> Animator() const { return avatar->GetAnimator(); }
  float Yaw() const { return avatar->GetTransform()->EulerAngles().y; }
  void Run(int frames, float dt = 0.02f) {
    for (int i = 0; i < frames; ++i) avatar->UpdateAnimation(dt);
  }
  // Passes the function through the global `__f` to get it onto the stack, then pops both the
  // table and the function, so the stack ends as it began. `seen` is created once and kept by
  // later calls.
  Ref<lua::LuaFunction> Function(const std::string& code) {
    state.DoString("seen = seen or {}; __f = " + code);
    lua_State* L = state.Raw();
    lua::PushGlobalTable(L);
    lua::GetField(L, -1, "__f");
    Ref<lua::LuaFunction> function = lua::LuaFunction::At(L, -1);
    lua::Pop(L, 2);
    return function;
  }

  std::unique_ptr<engine::EngineLoop> loop = std::make_unique<engine::EngineLoop>();
  lua::State state;
  Ref<AvatarAnimation> avatar;
  Ref<GameObject> model;
};

TEST_F(AvatarAnimationTest, MovementEasesSpeedAndTurnsTheRoot) {
  avatar->SetVelocity(Vector3{5, 0, 0});  // yaw 90
  Run(5);
  EXPECT_FLOAT_EQ(Animator()->GetFloat("MoveSpeed"), 1.0f);  // 10 units/s² for 0.1 s
  EXPECT_NEAR(Yaw(), 36.0f, 1e-3f);                          // 360°/s for 0.1 s
  // 25 frames make 0.5 s in total: speed reaches 10 * 0.5 = 5 just in time, while the 90 degree
  // turn needs only 0.25 s and then holds.
  Run(20);
  EXPECT_FLOAT_EQ(Animator()->GetFloat("MoveSpeed"), 5.0f);
  EXPECT_NEAR(Yaw(), 90.0f, 1e-3f);

  avatar->SetVelocity(Vector3{});  // speed 0, the move yaw stays
  Run(1);
  EXPECT_NEAR(Yaw(), 90.0f, 1e-3f);
  avatar->Stop();  // written within the call
  EXPECT_EQ(Animator()->GetFloat("MoveSpeed"), 0.0f);
}

TEST_F(AvatarAnimationTest, ALookTargetMakesTheAvatarBackAwayOrTurnToIt) {
  Ref<GameObject> enemy = GameObject::Create("enemy");
  enemy->GetTransform()->SetPosition({0, 0, 10});
  avatar->SetLookTarget(enemy->GetTransform());
  // Moving at yaw 180 with the target at yaw 0, the avatar keeps facing the target and DirZ goes
  // to 1 to mark the backward walk, instead of the root turning round.
  avatar->SetVelocity(4, 180);  // away from the target
  Run(30);
  EXPECT_NEAR(Yaw(), 0.0f, 1e-3f);
  EXPECT_FLOAT_EQ(Animator()->GetFloat("DirZ"), 1.0f);

  avatar->SetVelocity(4, 0);  // toward it: forward again
  Run(30);
  EXPECT_FLOAT_EQ(Animator()->GetFloat("DirZ"), 0.0f);

  // Standing: turns toward the target, and DirZ is left as it was.
  avatar->SetMoveSpeed(0);
  Run(30);
  // A value between the two that movement settled on, so any write to DirZ while standing would be
  // noticed.
  Animator()->SetFloat("DirZ", 0.5f);
  enemy->GetTransform()->SetPosition({-10, 0, 0});
  // The target now lies along negative x, which is yaw 270. The quarter turn from 0 fits easily
  // into these 1.2 s at 360 degrees per second.
  Run(60);
  EXPECT_NEAR(Yaw(), 270.0f, 1e-3f);
  EXPECT_FLOAT_EQ(Animator()->GetFloat("DirZ"), 0.5f);
}

TEST_F(AvatarAnimationTest, ModelSwapCarriesParametersAndState) {
  Animator()->SetFloat("MoveSpeed", 3);
  Animator()->SetBool("IsDead", true);
  Animator()->SetTrigger("Hit");
  Animator()->Play("die", 0, 0.4f);
  // A zero-length update applies the Play request without moving time, so the state is recorded at
  // exactly 0.4.
  Animator()->Update(0);
  avatar->resetAnimatorController();
  EXPECT_EQ(avatar->recordAnimatorStateParas.size(), 2u);  // the Weapon default and the trigger are not kept
  EXPECT_EQ(Animator()->GetFloat("MoveSpeed"), 0.0f);
  // The state is remembered by the hash of its full path, layer name included, not by "die" alone.
  EXPECT_EQ(avatar->curAnimatorNamehash, AnimatorController::StringToHash("Base.die"));

  // The new body has IsDead as a float: the recorded bool goes through the bool setter and is refused.
  Ref<GameObject> dragon = Model(Body(true));
  avatar->SetModel(dragon);
  // Edits the record, not the animator: the 3 saved from the old body becomes 6 and reaches the
  // new one in the copy below. A name that was never recorded is ignored rather than added.
  avatar->UpdateRecordAnimatorParam("MoveSpeed", Variant(6.0f));
  avatar->UpdateRecordAnimatorParam("Unknown", Variant(1));
  avatar->CopyParasFromLast();
  Animator()->Update(0);
  EXPECT_EQ(Animator()->GetFloat("MoveSpeed"), 6.0f);
  EXPECT_EQ(Animator()->GetFloat("IsDead"), 0.0f);
  EXPECT_TRUE(Animator()->GetCurrentAnimatorStateInfo(0).IsName("die"));
  EXPECT_FLOAT_EQ(Animator()->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.4f);
  // The remembered state is used up by the copy, and 0 marks that none is pending.
  EXPECT_EQ(avatar->curAnimatorNamehash, 0);
  EXPECT_FALSE(avatar->recordAnimatorStateParas.contains("Unknown"));
}

TEST_F(AvatarAnimationTest, AnimationEventsReachTheScriptInTheirFourForms) {
  avatar->SubscribeAnimationEvent(Function(R"(function(...)
    local parts = {}
    for i = 1, select("#", ...) do parts[i] = tostring(select(i, ...)) end
    seen[#seen + 1] = table.concat(parts, " ")
  end)"));
  // Model() adds only an Animator, so this receiver was put on the model by the avatar.
  Ref<AvatarAnimationEvent> receiver = model->GetComponent<AvatarAnimationEvent>();
  ASSERT_TRUE(receiver);
  receiver->TriggerEvent("step");
  receiver->TriggerEvent("hit", 3);
  receiver->TriggerEvent("fade", 1.5f);
  receiver->TriggerEvent("combo", 2, 0.25f);
  model->SendMessage("TriggerEvent", Variant("clip"));  // as a clip event calls it
  state.DoString(
      R"(assert(table.concat(seen, "|") == "step|hit 3|fade 1.5|combo 2 0.25|clip", table.concat(seen, "|")))");

  avatar->UnSubscribeAnimationEvent();
  // After unsubscribing, the receiver can still be called, but `seen` must stay at five entries.
  receiver->TriggerEvent("dropped");
  state.DoString("assert(#seen == 5)");
}

}  // namespace
}  // namespace quillon
