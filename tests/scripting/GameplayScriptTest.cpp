#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/support/CoreTest.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/render/camera/Camera.h"
#include "platform/lua/Convert.h"
#include "platform/lua/Stack.h"
#include "platform/lua/State.h"
#include "scripting/FixedStepReference.h"
#include "scripting/binders/BinderGroups.h"

namespace quillon {
namespace {

class GameplayScripts : public testing::CoreTest {
 protected:
  GameplayScripts() {
    const Ref<engine::GameObject> eye = engine::GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<engine::Camera>();
    state.OpenLibraries();
    LuaCustomBind::Bind(state.Raw());
    // The player model's controller, as the game's content brings it.
    auto walk = MakeRef<engine::AnimatorController>();
    walk->AddParameter("IsWalk", engine::AnimatorControllerParameterType::Bool);
    lua::PushGlobalTable(state.Raw());
    lua::Push(state.Raw(), walk);
    lua::SetField(state.Raw(), -2, "walkController");
    lua::Pop(state.Raw(), 1);
  }
  ~GameplayScripts() override { state.Close(); }

  /// The global Lua array `name` of arrays of numbers, row by row.
  std::vector<std::vector<double>> Rows(const char* name) {
    state.DoString(std::string("rows = {} for i, r in ipairs(") + name +
                   ") do rows[i] = table.concat(r, ' ') end rows = table.concat(rows, ';')");
    lua_State* L = state.Raw();
    lua::PushGlobalTable(L);
    lua::GetField(L, -1, "rows");
    const std::string text = lua::Read<std::string>(L, -1);
    lua::Pop(L, 2);
    std::vector<std::vector<double>> rows;
    std::stringstream lines(text);
    for (std::string line; std::getline(lines, line, ';');) {
      std::stringstream values(line);
      rows.emplace_back();
      for (double value = 0; values >> value;) rows.back().push_back(value);
    }
    return rows;
  }

  lua::State state;
};

// A logic-frame loop as a game writes it: a recorded stream of stick yaws and frame lengths replayed on
// the frame-stepped mover gives the integer positions every client must agree on.
TEST_F(GameplayScripts, ARecordedInputStreamReplaysToTheSameIntegerPositions) {
  state.DoString(R"(
    local E = Engine
    local player = E.GameObject.New("player")
    local fixed = player:AddComponent(FixedTransform)
    local animator = player:AddComponent(E.Animator)
    animator.runtimeAnimatorController = walkController
    local mover = player:AddComponent(PlayerFrameMove)
    fixed:SetTransform(E.Vector3.New(1.5, 0.25, -2.0004), 90.9)
    fixed:SetMoveSpeed(5)
    mover:SetCameraInfo(E.Vector3.New(0, 4, -6), E.Vector3.New(20, 0, 0), 10)
    mover:SetCameraAutoFollow(true)
    local stream = {{0, 0.02}, {30, 0.02}, {-1000, 0.02}, {225, 0.02}, {45, 0.0169}}
    for _, frame in ipairs(stream) do
      mover:UpdateMoveMotion(frame[1], frame[2])
      assert(animator:GetBool("IsWalk") == (frame[1] ~= -1000))
    end
    assert(mover:IsMoving())
    mover:UpdateMoveMotion(mover:GetMoveMotion(), 0.02)  -- the stick at rest
    assert(not mover:IsMoving() and not animator:GetBool("IsWalk"))
    local at = player.transform.position
    -- 1500 + 0 + 50 - 70 + 56 and -2000 + 100 + 86 - 70 + 56, in thousandths
    assert(math.abs(at.x - 1.536) < 1e-6 and math.abs(at.z + 1.828) < 1e-6, tostring(at))
    assert(math.abs(at.y - 0.25) < 1e-6)
    assert(fixed:GetMoveYaw() == 45 and fixed:GetYaw() == 90)
    fixed:RotateByLerp(350, 0.5)
    assert(fixed:GetYaw() == 40, fixed:GetYaw())
    assert(fixed == player:GetComponent(FixedTransform))
  )");
}

// A long recorded stream, every yaw round the circle and the frame lengths phones give, replayed by a script
// on the optimised movers lands on the same integers after every frame as the unoptimised arithmetic.
TEST_F(GameplayScripts, ALongRecordedStreamGivesTheSameIntegersAsUnoptimisedArithmetic) {
  state.DoString(R"(
    local E = Engine
    local player = E.GameObject.New("player")
    local fixed = player:AddComponent(FixedTransform)
    local mover = player:AddComponent(PlayerFrameMove)
    fixed:SetTransform(E.Vector3.New(-12.345, 0, 6.789), 0)
    fixed:SetMoveSpeed(7)
    mover:SetCameraInfo(E.Vector3.New(0, 4, -6), E.Vector3.New(20, 135, 0), 10)
    local spans = {0.0169, 0.02, 0.0333, 0.0166, 0.05, 0.0071, 0.1}
    stream, track = {}, {}
    local seed = 12345
    for i = 1, 3000 do
      seed = (seed * 1103515245 + 12345) % 2147483648
      local yaw = i <= 360 and i - 91 or seed % 360 - 90
      if seed % 11 == 0 then yaw = -1000 end
      stream[i] = {yaw, spans[seed % #spans + 1]}
      mover:UpdateMoveMotion(stream[i][1], stream[i][2])
      local at = player.transform.position
      track[i] = {math.floor(at.x * 1000 + 0.5), math.floor(at.z * 1000 + 0.5)}
    end
  )");
  std::vector<testing::RecordedFrame> frames;
  for (const auto& row : Rows("stream"))
    frames.push_back({static_cast<int32_t>(row[0]), static_cast<float>(row[1])});
  const std::vector<std::vector<double>> track = Rows("track");
  ASSERT_EQ(frames.size(), 3000u);
  ASSERT_EQ(track.size(), frames.size());
  const std::vector<testing::FixedPosition> expected =
      testing::ReplayFixedSteps({-12345, 6789}, 7, 135, frames);
  for (size_t i = 0; i < frames.size(); ++i) {
    ASSERT_EQ(track[i][0], expected[i].x) << "frame " << i << " yaw " << frames[i].yaw;
    ASSERT_EQ(track[i][1], expected[i].z) << "frame " << i << " yaw " << frames[i].yaw;
  }
  // The walk went somewhere: the check is not of a player standing still.
  EXPECT_NE(expected.back().x, -12345);
}

// A skill effect as a script builds it: speeds up along a sine, turns, and stops at the end of its life.
TEST_F(GameplayScripts, ScriptsBuildBulletEventsAndStepTheFlight) {
  state.DoString(R"(
    local E = Engine
    local go = E.GameObject.New("shot")
    local bullet = go:AddComponent(BulletAction)
    bullet.Life = 1
    bullet.Velocity = 2
    local boost = BulletEventAction.New()
    boost.Type = "Velocity"
    boost.Delay = 0.2
    boost.Duration = 0.4
    boost.Number = 4
    boost.ChangeType = ValueChangeType.Increase
    boost.LerpType = ValueLerpType.Sin
    bullet:addEvent(boost)
    local turn = BulletEventAction.New()
    turn.Type, turn.Duration, turn.Number, turn.ChangeType = "Direction", 0.01, 90, ValueChangeType.To
    bullet:addEvent(turn)
    bullet:advanceLongTime(0.1)
    assert(math.abs(bullet:getValueByKey("Direction") - 90) < 1e-9)
    assert(not boost:IsReady() and not boost:IsDead())
    bullet:advanceLongTime(2)
    assert(boost:IsDead())
    assert(bullet.Elapse > 1 and bullet.Elapse < 1.03, bullet.Elapse)
    -- The sine profile integrates to a little under its Number on aligned steps.
    assert(bullet.Velocity > 5.9 and bullet.Velocity < 6, bullet.Velocity)
    assert(boost.ChangeType == ValueChangeType.Increase and turn.LerpType == ValueLerpType.Instant)
    local p = go.transform.position
    assert(p.x > 3 and math.abs(p.z) < 1e-4, tostring(p))  -- turned to +x within the first step
    local flown = p.x
    bullet:advance(0.1)
    assert(go.transform.position.x == flown, "stepped past its life")
    assert(not pcall(function() bullet.Elapse = 0 end), "Elapse is read-only")
    assert(ValueLerpType.IntToEnum(4) == ValueLerpType.Sin and ValueChangeType.IntToEnum(7) ~= nil)
  )");
}

// Followers from a script: a timed flight calls back on every pass once there, and a callback that
// destroys its own follower ends the calls without harm.
TEST_F(GameplayScripts, FollowerCallbacksRunEveryPassAndMayDestroyTheirFollower) {
  state.DoString(R"(
    local E, Q = Engine, Quillon
    local goal = E.GameObject.New("goal")
    goal.transform.position = E.Vector3.New(4, 0, 0)
    local shot = E.GameObject.New("shot")
    flight = shot:AddComponent(Q.TargetFollowWithTime)
    flight.duration = 0.05
    flight.lerpType = Q.MovementLerpType.Catmull
    flight.rotationType = Q.MovementRotationType.Target
    flight.target = goal.transform
    arrivals = 0
    flight.finishCallback = function() arrivals = arrivals + 1 end
    local pet = E.GameObject.New("pet")
    local chase = pet:AddComponent(Q.TargetFollow)
    chase.finishCallback = function() E.Object.DestroyImmediate(pet) end  -- no target: calls at once
  )");
  for (int i = 0; i < 8; ++i) Step(0.025f);  // there at the second pass
  state.DoString(R"(
    assert(flight.isFinished)
    assert(arrivals == 6, arrivals)
    local at = flight.transform.position
    assert(math.abs(at.x - 4) < 1e-5 and math.abs(at.z) < 1e-5, tostring(at))
    assert(flight:GetControllPointCount() == 4)
    assert(not pcall(function() flight.isFinished = false end))
  )");
}

// The engine's physics side as scripts reach it: a capsule walks into a wall and slides along it, stays on
// the floor, and a body's velocity and the guide line's points read back.
TEST_F(GameplayScripts, ACapsuleSlidesAlongAWallAndStaysOnTheFloor) {
  state.DoString(R"(
    local E = Engine
    local floor = E.GameObject.New("floor")
    floor:AddComponent(E.BoxCollider).size = E.Vector3.New(40, 1, 40)
    floor.transform.position = E.Vector3.New(0, -0.5, 0)
    local wall = E.GameObject.New("wall")
    wall:AddComponent(E.BoxCollider).size = E.Vector3.New(40, 4, 1)
    wall.transform.position = E.Vector3.New(0, 2, 3)
    local player = E.GameObject.New("player")
    player.transform.position = E.Vector3.New(0, 1.01, 0)
    local capsule = player:AddComponent(E.CharacterController)
    for _ = 1, 50 do capsule:Move(E.Vector3.New(0.1, -0.2, 0.1)) end
    local at = player.transform.position
    assert(capsule.isGrounded, "not grounded")
    assert(at.z < 2.5 and at.x > 4.9, tostring(at))  -- slid along the wall
    assert(math.abs(at.y - 1) < 0.1, tostring(at))
    local body = E.GameObject.New("crate"):AddComponent(E.Rigidbody)
    body.velocity = E.Vector3.New(1, 2, 3)
    assert(body.velocity.y == 2 and body.useGravity)
    body:AddForce(E.Vector3.New(0, 1, 0), E.ForceMode.VelocityChange)
    body.mass = 2
    body:AddForce(E.Vector3.New(2, 0, 0), E.ForceMode.Impulse)
    assert(body.velocity.x == 2 and body.velocity.y == 3, tostring(body.velocity))
    local line = E.GameObject.New("line"):AddComponent(E.LineRenderer)
    line.positionCount = 3
    line:SetPosition(2, E.Vector3.New(1, 2, 3))
    assert(line.positionCount == 3 and line:GetPosition(2).z == 3)
    assert(not E.NavMesh.CalculatePath(E.Vector3.New(0, 0, 0), E.Vector3.New(1, 0, 0), -1, E.NavMeshPath.New()))
  )");
}

}  // namespace
}  // namespace quillon
