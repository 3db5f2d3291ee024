/*
 * Runs Lua scripts against the bound animator, avatar and weapon switch classes and checks from
 * inside the scripts what they see. The fixture registers the engine types, binds the classes to a
 * fresh Lua state and leaves a ready controller in the global `controller`, which the scripts
 * assign to the animators they make. There are no checks on the C++ side, so a failed Lua assert
 * has to leave DoString as an error for a test to fail.
 */
#include <gtest/gtest.h>

#include <memory>

#include "gameplay/animation/AvatarAnimation.h"
#include "platform/engine/CoreTypes.h"
#include "platform/engine/animation/AnimationTypes.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/lua/Stack.h"
#include "platform/lua/State.h"
#include "scripting/binders/BinderGroups.h"

namespace quillon {
namespace {

using engine::AnimatorController;
using Type = engine::AnimatorControllerParameterType;

/// The scripts meet animators, avatars and their events; controllers come from content, made here.
class AnimationScript : public ::testing::Test {
 protected:
  // The libraries are opened before any script runs, as the scripts use assert, math, table and
  // select. The four parameters cover the float, bool and integer types that the tests read back.
  AnimationScript() {
    engine::RegisterCoreTypes();
    engine::RegisterAnimationTypes();
    state.OpenLibraries();
    LuaCustomBind::Bind(state.Raw());
    auto controller = MakeRef<AnimatorController>();
    controller->AddParameter("MoveSpeed", Type::Float);
    controller->AddParameter("DirZ", Type::Float);
    controller->AddParameter("IsDead", Type::Bool);
    controller->AddParameter("Combo", Type::Int);
    engine::AnimatorControllerLayer layer;
    layer.name = "Base";
    layer.states = {engine::AnimatorState{.name = "idle"},
                    engine::AnimatorState{.name = "die", .loop = false}};
    controller->layers = {layer};
    lua_State* L = state.Raw();
    lua::PushGlobalTable(L);
    lua::Push(L, controller);
    // The controller is on top of the stack and the global table just below it, hence -2. Setting
    // the field pops the controller, and the Pop that follows removes the table, which leaves the
    // stack as it was.
    lua::SetField(L, -2, "controller");
    lua::Pop(L, 1);
  }
  // Closes the state while the engine loop still exists, since Lua values may hold engine objects
  // until then.
  ~AnimationScript() override { state.Close(); }

  // Declared before state so that it is destroyed after it; swapping the two would take the engine
  // away first.
  std::unique_ptr<engine::EngineLoop> loop = std::make_unique<engine::EngineLoop>();
  lua::State state;
};

// Ten updates of 0.02 s are enough for MoveSpeed to reach the speed of 2, while Stop sets it to 0
// without an update. Update(0) lets the animator apply a state change without moving time on. The
// event component is never added by the script, so the avatar has to put it on the model. The
// listener unsubscribes during the second event, so removal from inside a callback must work and
// the third event must not arrive.
TEST_F(AnimationScript, AvatarDrivesItsModelAndHearsItsEvents) {
  state.DoString(R"lua(
    local E = Engine
    local hero = E.GameObject.New("hero")
    local model = E.GameObject.New("model")
    model.transform:SetParent(hero.transform)
    local animator = model:AddComponent(E.Animator)
    animator.runtimeAnimatorController = controller
    assert(animator.parameterCount == 4 and animator:GetLayerIndex("Base") == 0)

    local avatar = hero:AddComponent(Quillon.AvatarAnimation)
    avatar:SetModel(model)
    avatar:SetVelocity(E.Vector3.New(0, 0, 2))
    for _ = 1, 10 do avatar:UpdateAnimation(0.02) end
    assert(math.abs(animator:GetFloat("MoveSpeed") - 2) < 1e-6, animator:GetFloat("MoveSpeed"))
    assert(animator:GetFloat(E.Animator.StringToHash("MoveSpeed")) == animator:GetFloat("MoveSpeed"))
    avatar:SetVelocity(3, 90)
    avatar:Stop()
    assert(animator:GetFloat("MoveSpeed") == 0)

    avatar:PlayDyingAnim(true)
    animator:Update(0)
    assert(animator:GetBool("IsDead") and animator:IsCurrentState(0, "die"))
    assert(animator:GetCurrentStateTime(0) == 1)

    local seen = {}
    avatar:SubscribeAnimationEvent(function(...)
      seen[#seen + 1] = table.concat({...}, " ", 1, select("#", ...))
      if #seen == 2 then avatar:UnSubscribeAnimationEvent() end
    end)
    local events = model:GetComponent(Quillon.AvatarAnimationEvent)
    events:TriggerEvent("swing", 1.5)
    events:TriggerEvent("hit", 3)
    events:TriggerEvent("lost", 3, 0.5)
    assert(#seen == 2 and seen[1] == "swing 1.5" and seen[2] == "hit 3", table.concat(seen, "|"))
  )lua");
}

// A transformation: the old model's parameters and state are recorded and reset, the script adjusts the
// record with plain numbers, and the new model takes them in the recorded parameters' own types.
TEST_F(AnimationScript, AModelSwapCarriesTheRecordInItsOwnTypes) {
  state.DoString(R"lua(
    local E = Engine
    local hero = E.GameObject.New("hero")
    local function Model(name)
      local model = E.GameObject.New(name)
      model.transform:SetParent(hero.transform)
      local animator = model:AddComponent(E.Animator)
      animator.runtimeAnimatorController = controller
      return model, animator
    end
    local old, before = Model("old")
    local avatar = hero:AddComponent(Quillon.AvatarAnimation)
    avatar:SetModel(old)
    before:SetFloat("DirZ", 0.5)
    before:SetInteger("Combo", 3)
    before:Play("die", 0, 0.25)
    before:Update(0)
    local dying = before:GetCurrentAnimatorStateInfo(0)
    avatar:resetAnimatorController()
    assert(before:GetFloat("DirZ") == 0 and before:GetInteger("Combo") == 0, "reset to the defaults")

    local new, after = Model("new")
    avatar:SetModel(new)
    avatar:UpdateRecordAnimatorParam("DirZ", 1)
    avatar:UpdateRecordAnimatorParam("Combo", 2.0)
    avatar:UpdateRecordAnimatorParam("MoveSpeed", 4)
    avatar:CopyParasFromLast()
    after:Update(0)
    assert(after:GetFloat("DirZ") == 1, "an integer written for a float: " .. after:GetFloat("DirZ"))
    assert(math.type(after:GetInteger("Combo")) == "integer" and after:GetInteger("Combo") == 2,
           after:GetInteger("Combo"))
    assert(after:GetFloat("MoveSpeed") == 0, "a name the record lacks stays out")
    local now = after:GetCurrentAnimatorStateInfo(0)
    assert(now:IsName("die") and now.fullPathHash == dying.fullPathHash and dying.fullPathHash ~= 0)
    assert(math.abs(now.normalizedTime - 0.25) < 1e-6, now.normalizedTime)
  )lua");
}

// The system's lookups sit on the engine's animator and clip player as their own methods.
TEST_F(AnimationScript, AnimatorAndClipPlayerCarryTheSystemsLookups) {
  state.DoString(R"lua(
    local E = Engine
    local model = E.GameObject.New("model")
    local animator = model:AddComponent(E.Animator)
    assert(not animator:HasParameter("MoveSpeed") and animator:FindParameter("MoveSpeed") == nil)
    animator.runtimeAnimatorController = controller
    assert(animator:HasParameter("IsDead") and animator:HasParameter(E.Animator.StringToHash("DirZ")))
    assert(not animator:HasParameter("Missing"))
    local p = animator:FindParameter("IsDead")
    assert(p.name == "IsDead" and p.nameHash == E.Animator.StringToHash("IsDead") and p.type == 4)
    assert(animator:FindParameter(E.Animator.StringToHash("MoveSpeed")).name == "MoveSpeed")
    assert(animator:FindClip("none") == nil and animator:GetClipDuration("none") == 0)

    local switch = model:AddComponent(Quillon.WeaponSwitch)
    switch.animator = animator
    local axe = E.GameObject.New("axe")
    switch:AddAttachment(axe.transform, "IsDead")
    assert(#switch.attachments == 1 and switch.attachments[1].parameters == "IsDead")
    assert(switch.attachments[1].transform == axe.transform)
    assert(not switch:IsAnyParametersSet({E.Animator.StringToHash("IsDead")}))
    animator:SetBool("IsDead", true)
    assert(switch:IsAnyParametersSet({E.Animator.StringToHash("IsDead")}))
    switch.attachments = {}
    assert(#switch.attachments == 0)

    local player = model:AddComponent(E.Animation)
    assert(player:GetState("walk") == nil and player:GetState(0) == nil and #player:GetAllStates() == 0)
    assert(player:PlayFromBegin("walk") == nil)
  )lua");
}

}  // namespace
}  // namespace quillon
