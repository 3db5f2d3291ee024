#include <gtest/gtest.h>

#include <cmath>

#include "core/support/CoreTest.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/math/LayerMask.h"
#include "platform/engine/physics/Colliders.h"
#include "platform/engine/render/mesh/Mesh.h"
#include "platform/lua/Convert.h"
#include "platform/lua/Stack.h"
#include "platform/lua/State.h"
#include "scene/utility/Utility.h"
#include "scripting/binders/BinderGroups.h"

namespace quillon {
namespace {

using engine::Vector3;
using Type = engine::AnimatorControllerParameterType;

constexpr int32_t kTerrain = 8;

/// A walled lane that runs into a ramp, as a scene would bring it; the scripts bring the player, the rig
/// and the remote avatar.
class MovementScripts : public testing::CoreTest {
 protected:
  MovementScripts() {
    Loop();
    engine::LayerMask::SetLayerName(kTerrain, "Terrain");
    engine::LayerMask::SetLayerName(9, "Trigger");
    engine::LayerMask::SetLayerName(10, "Obstacle");
    Utility::raycastTargetMask() = engine::LayerMask::GetMask({"Terrain"});
    Box("ground", {0, -0.5f, 0}, {100, 1, 100}, kTerrain);
    Box("wall", {1, 1, 3}, {0.4f, 2, 6}, 0);  // its face at x = 0.8, from z = 0 to 6
    // A ramp rising 15 degrees toward +z from z = 6.
    auto mesh = MakeRef<engine::Mesh>("ramp");
    mesh->SetVertices({{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3}, 0);
    Ref<engine::GameObject> ramp = engine::GameObject::Create("ramp");
    ramp->SetLayer(kTerrain);
    ramp->GetTransform()->SetPosition({0, 10 * std::sin(0.2617994f), 6 + 10 * std::cos(0.2617994f)});
    ramp->GetTransform()->SetEulerAngles({-15, 0, 0});
    ramp->AddComponent<engine::MeshCollider>()->SetSharedMesh(mesh);

    state.OpenLibraries();
    LuaCustomBind::Bind(state.Raw());
    auto controller = MakeRef<engine::AnimatorController>();
    controller->AddParameter("JumpState", Type::Int);
    controller->AddParameter("JumpSpeed", Type::Float);
    controller->AddParameter("IsJump", Type::Bool);
    lua_State* L = state.Raw();
    lua::PushGlobalTable(L);
    lua::Push(L, controller);
    lua::SetField(L, -2, "jumpController");
    lua::Pop(L, 1);
  }
  ~MovementScripts() override {
    state.DoString(R"(Quillon.VirtualInputManager.UnRegisterVirtualAxis("Horizontal")
                      Quillon.VirtualInputManager.UnRegisterVirtualAxis("Vertical"))");
    state.Close();
    for (const int32_t layer : {kTerrain, 9, 10}) engine::LayerMask::SetLayerName(layer, "");
    Utility::raycastTargetMask() = savedMask_;
  }

  static void Box(const std::string& name, Vector3 at, Vector3 size, int32_t layer) {
    Ref<engine::GameObject> object = engine::GameObject::Create(name);
    object->SetLayer(layer);
    object->GetTransform()->SetPosition(at);
    object->AddComponent<engine::BoxCollider>()->SetSize(size);
  }

  /// Frames of 0.02 s, one physics step each, with the script's `frame` called before each.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      state.DoString("frame()");
      Step(0.02f);
    }
  }

  lua::State state;

 private:
  int32_t savedMask_ = Utility::raycastTargetMask();
};

TEST_F(MovementScripts, TheStickWalksAlongTheWallAndUpTheRampAndTheRemoteAvatarRetracesIt) {
  state.DoString(R"(
    local E, Q = Engine, Quillon
    local rig = E.GameObject.New("CameraRig")
    local pivot = E.GameObject.New("pivotTransform")
    pivot.transform:SetParent(rig.transform)
    pivot.transform.localPosition = E.Vector3.New(0, 1.5, 0)
    eye = E.GameObject.New("Main Camera")
    eye.tag = "MainCamera"
    eye.transform:SetParent(pivot.transform)
    eye.transform.localPosition = E.Vector3.New(0, 0, -6)
    local camera = eye:AddComponent(E.Camera)
    follow = rig:AddComponent(Q.CameraFollow)
    follow:SetUpdateQueue(Q.UpdateQueue.None)  -- the mover drives it
    follow.enableLog = false
    follow.cameraColliderLayerMask = 1 << 10
    follow:SetCamera(camera)

    player = E.GameObject.New("player")
    player.layer = 3
    player.transform.position = E.Vector3.New(0, 0.1, 0)
    player:AddComponent(E.CharacterController).center = E.Vector3.New(0, 1, 0)
    mover = player:AddComponent(Q.PlayerMovementRealtime)
    mover:SetCameraFollow(follow)
    mover:SetCamera(camera)
    follow:SetTarget(player.transform)

    -- Forward and right: into the wall, which turns the walk along it.
    Q.VirtualInputManager.SetAxis("Horizontal", 0.7)
    Q.VirtualInputManager.SetAxis("Vertical", 0.7)
    track, frames, maxX, minY = {}, 0, -1, 0
    function frame()
      frames = frames + 1
      local at = player.transform.position
      if at.z < 5.5 then maxX = math.max(maxX, at.x) end
      minY = math.min(minY, at.y)
      if frames % 5 == 0 then track[#track + 1] = at end
    end
  )");
  Frames(150);
  state.DoString(R"(
    local Q = Quillon
    assert(mover:IsWalking() and mover:GetLastMoveYaw() == 40, mover:GetLastMoveYaw())
    assert(maxX > 0.2 and maxX < 0.32, maxX)  -- alongside the wall: the capsule's radius off its face
    assert(minY > -0.01, minY)
    local at = player.transform.position
    assert(at.z > 10 and at.y > 0.8, tostring(at))  -- past the wall's end and up the ramp
    local rig = follow.transform.position
    assert((rig - at):Magnitude() < 2, tostring(rig))  -- the rig keeps up with its target
    Q.VirtualInputManager.SetAxis("Horizontal", 0)
    Q.VirtualInputManager.SetAxis("Vertical", 0)

    -- Something comes between the player and the camera: the camera pulls in in front of it.
    local screen = Engine.GameObject.New("screen")
    screen.layer = 10
    screen.transform.position = follow.pivotTransform:TransformPoint(Engine.Vector3.New(0, 0, -3))
    screen.transform.rotation = follow.pivotTransform.rotation
    screen:AddComponent(Engine.BoxCollider).size = Engine.Vector3.New(6, 6, 0.2)
    follow:CheckCameraValid()
    assert(follow.isInAutoAdjusting and follow.autoDistance < 3.2 and follow.autoDistance > 2.8,
           follow.autoDistance)
  )");
  Frames(100);
  state.DoString(R"(
    local z = eye.transform.localPosition.z
    assert(math.abs(z + follow.autoDistance) < 0.05, z)

    -- The remote avatar is fed the recorded walk, one message every five frames, and jumps on the way.
    local E, Q = Engine, Quillon
    remote = E.GameObject.New("remote")
    remote.transform.position = Q.Utility.FindPositionUpDownRay(track[1])  -- spawned on the ground
    local sync = remote:AddComponent(Q.SyncAvtarTransform)
    jump = remote:AddComponent(Q.JumpController)
    local animator = remote:AddComponent(E.Animator)
    animator.runtimeAnimatorController = jumpController
    jump:SetAnimator(animator)
    jump:SetJumpStates(1, 2, 3)
    sync.jumpController = jump
    states, arrivals, fed, highest = {}, 0, 0, 0
    jump:SetJumpStateListener(function(role, state) states[#states + 1] = role .. ":" .. state end, 77)
    sync.onTransformFinished = function() arrivals = arrivals + 1 end
    function frame()
      frames = frames + 1
      if frames % 5 == 0 and fed < #track then
        fed = fed + 1
        arrivals = 0
        sync:SetTransform(track[fed], 0)
      end
      if fed == 8 and frames % 5 == 1 then jump:Jump(5, "JumpState", "JumpSpeed", "IsJump") end
      local at = remote.transform.position
      local ground = Q.Utility.FindPositionUpDownRay(at).y
      if jump.isJumping then
        highest = math.max(highest, at.y - ground)
      else
        -- Within the touch-down gap of the ground, once and for all after a landing.
        assert(math.abs(at.y - ground) < 0.025, "off the ground at " .. tostring(at))
      end
    end
  )");
  Frames(400);
  state.DoString(R"(
    assert(fed == #track)
    assert(arrivals == 1, arrivals)
    local last = Quillon.Utility.FindPositionUpDownRay(track[#track])
    assert((remote.transform.position - last):Magnitude() < 1e-4, tostring(remote.transform.position))
    assert(highest > 1, highest)
    assert(table.concat(states, " ") == "77:1 77:2 77:3", table.concat(states, " "))
    assert(not jump.isJumping and not jump._animator:GetBool("IsJump"))
  )");
}

TEST_F(MovementScripts, ZeroSpansMissingTargetsAndDestructionInsideCallbacksStayFinite) {
  state.DoString(R"(
    local E, Q = Engine, Quillon
    local function finite(v) return v.x == v.x and v.y == v.y and v.z == v.z and math.abs(v.x) < 1e6 end
    finites = finite

    -- Missing targets: every step is a no-op, and the scripts can still call everything.
    local rig = E.GameObject.New("rig")
    follow = rig:AddComponent(Q.CameraFollow)
    follow.enableLog = false
    follow:SetTarget(nil)
    follow:LookAtPosition(nil)
    follow:SetCamera(nil)
    follow:ManualUpdate(0)
    follow:UpdateZoomOut(0)
    follow:CheckCameraValid()
    follow:CheckCameraValidByPiovt()
    follow:ZoomOut(0 / 0)
    assert(follow.targetDistance == follow.targetDistance)
    assert(not pcall(follow.SubscribeEvent, follow))  -- no pad: the scripts hear it
    local walker = E.GameObject.New("walker")
    mover = walker:AddComponent(Q.PlayerMovementRealtime)
    mover.yawSamplerStep = 0
    mover:SetTarget(nil)
    mover:UpdateMotion(0)
    mover:SetLastMoveYaw(47)
    assert(mover:GetLastMoveYaw() == 47)
    -- A rig whose drag callback destroys it, and a tap callback that raises.
    local padRig = E.GameObject.New("padRig")
    local padFollow = padRig:AddComponent(Q.CameraFollow)
    pad = E.GameObject.New("pad"):AddComponent(Q.UITouchPad)
    padFollow:SetTouchPad(pad)
    padFollow:SubscribeEvent()
    padFollow:SubscribeClickEvent(function() error("tap failed") end)
    pad.onClick:Invoke(E.Vector2.New(3, 4))  -- reported, not raised
    padFollow:SubscribleMoveEvent(function(moving)
      if moving then E.Object.DestroyImmediate(padRig) end
    end)
    pad.onWipeStart:Invoke()
    pad.onWipe:Invoke(E.Vector2.New(10, 0))  -- nobody listens any more
    pad.onWipeEnd:Invoke()
    local old = walker:AddComponent(Q.PlayerMovement)
    old:SetTransform(E.Vector3.New(1, 0, 0), 0)

    -- A timed interpolation of no length, a remote avatar and a jump whose owners die in the callbacks.
    timed = E.GameObject.New("timed"):AddComponent(Q.SyncTransform)
    timed:SetSyncInterval(0)
    timed.onTransformFinished = function() E.Object.DestroyImmediate(timed.gameObject) end
    timed:SetTransform(E.Vector3.New(2, 0, 0), 90)

    remote = E.GameObject.New("remote")
    local sync = remote:AddComponent(Q.SyncAvtarTransform)
    sync.followDelay = 0
    sync.onTransformFinished = function()
      -- The avatar already stands at the destination, so a new one given here is chased from there.
      firstAt = remote.transform.position
      sync.onTransformFinished = function()
        secondAt = remote.transform.position
        E.Object.DestroyImmediate(remote)
      end
      sync:SetTransform(E.Vector3.New(0, 0, 2), 0)
    end
    sync:SetTransform(E.Vector3.New(0, 0, 1), 0)

    jumper = E.GameObject.New("jumper")
    jumper.transform.position = E.Vector3.New(5, 0, 0)
    local jump = jumper:AddComponent(Q.JumpController)
    local animator = jumper:AddComponent(E.Animator)
    animator.runtimeAnimatorController = jumpController
    jump:SetAnimator(animator)
    jump:SetJumpStates(1, 2, 3)
    landings = 0
    jump:SetJumpStateListener(function(_, state)
      if state ~= 3 then return end
      landings = landings + 1
      if landings == 1 then
        -- Jumping again from the landing keeps the new jump's flag.
        jump:Jump(2, "JumpState", "JumpSpeed", "IsJump")
      else
        E.Object.DestroyImmediate(jumper)
      end
    end, 1)
    jump:Jump(2, "JumpState", "JumpSpeed", "IsJump")
    function frame()
      if landings == 1 then assert(jump.isJumping and animator:GetBool("IsJump")) end
      for _, v in ipairs({rig.transform.position, walker.transform.position}) do assert(finites(v)) end
    end
  )");
  for (const float span : {0.0f, 0.0f, 0.02f}) {
    state.DoString("frame()");
    Step(span);
  }
  Frames(150);
  state.DoString(R"(
    assert(landings == 2, landings)
    assert(firstAt.z == 1 and secondAt.z == 2, tostring(firstAt) .. tostring(secondAt))
  )");
  for (const char* name : {"timed", "remote", "jumper", "padRig"})
    EXPECT_FALSE(engine::GameObject::Find(name)) << name;
  EXPECT_EQ(log.Count(engine::LogType::Error, "tap failed"), 1);
}

TEST_F(MovementScripts, TheTypesKeepTheirScriptNamesModulesAndBases) {
  state.DoString(R"(
    local Q = Quillon
    local lists = {
      [Q.CameraFollow] = {"ManualUpdate", "SetCamera", "SetMouseRotateKeyCode", "SetLeftRotateKeyCode",
          "SetRightRotateKeyCode", "SetUpRotateKeyCode", "SetDownRotateKeyCode", "SetZoomNearKeyCode",
          "SetZoomFarKeyCode", "LookAtPosition", "SetTarget", "SetLookAtTarget", "SetTouchPad", "SubscribeEvent",
          "UnsubscribeTouchEvent", "SubscribeClickEvent", "SubscribleMoveEvent", "UnsubscribeMoveEvent",
          "UnsubscribeClickEvent", "ZoomOut", "CheckCameraValid", "CheckCameraValidByPiovtOffset",
          "CheckCameraValidByPiovt", "UpdateZoomOut", "SetZoomEnable", "SetSelfTransYawRange", "StartUpdate"},
      [Q.CheckInAir] = {"setHorizontalPlane"},
      [Q.JumpController] = {"SetJumpStates", "SetHeightCorrect", "SetJumpStateListener", "DelJumpStateListener",
          "Jump", "SetEnable", "SetTarget", "SetAnimator", "SetRigidbody", "SetBoundHeight", "SetGravity", "curMinY"},
      [Q.PlayerMovement] = {"SetTarget", "SetTransform", "UpdateMotion", "SetCameraFollow", "SetCamera",
          "SetMoveSpeed", "GetLastMoveYaw", "SetLastMoveYaw", "SetAvatarAnimation", "IsWalking", "SetEnable"},
      [Q.PlayerMovementRealtime] = {"setKeyH", "setKeyV", "UpdateMotion", "SetTarget", "SetMoveSpeed",
          "SetCameraFollow", "SetCamera", "SetAvatarAnimation", "SetTransform", "IsWalking", "GetLastMoveYaw",
          "SetAutoMoveDeltal", "SetLastMoveYaw", "SetEnable"},
      [Q.SyncAvtarTransform] = {"SetTransform", "SetYaw", "Stop", "SetAvatarAnimation", "SetMoveSpeed"},
      [Q.SyncAvtarTransformLerp] = {"SetTransform", "SetYaw", "Stop"},
      [Q.SyncTransform] = {"SetTransform", "SetSyncInterval"},
      [SyncMotion] = {"setTransform", "stop"},
    }
    for class, names in pairs(lists) do
      for _, name in ipairs(names) do
        assert(type(class[name]) == "function", tostring(class) .. " lacks " .. name)
      end
    end
    assert(Q.SyncMotion == nil and SyncMotion ~= nil)

    local rig = Engine.GameObject.New("rig")
    local follow = rig:AddComponent(Q.CameraFollow)
    follow.Target = rig.transform  -- the property assigns without moving or announcing
    assert(follow.m_Target == rig.transform and follow.LookAtTarget == nil)
    assert(not pcall(function() follow.LookAtTarget = rig.transform end))
    local sync = rig:AddComponent(Q.SyncAvtarTransformLerp)
    sync.followDelay, sync.lerpSmooth = 0.5, 3
    assert(sync.followDelay == 0.5 and sync.lerpSmooth == 3 and sync.stopDistanceThreshold > 0.09)
  )");
}

}  // namespace
}  // namespace quillon
