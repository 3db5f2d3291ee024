/*
 * Drives the Lua-facing tween functions and component callbacks from scripts, then checks what the
 * scripts saw after a known number of frames. The fixture binds a fresh Lua state and listens to
 * the engine log; a test starts tweens from a script, steps the loop, and reads globals back as
 * numbers or asserts inside Lua. Tweens sit in a shared manager and hold closures of the state, so
 * teardown kills them before the state goes. Errors raised by callbacks surface as Exception
 * entries in the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/object/GameObject.h"
#include "platform/lua/LuaDelegate.h"
#include "platform/lua/State.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/TweenManager.h"
#include "scripting/binders/BinderGroups.h"
#include "scripting/tween/GlideExtension.h"

namespace quillon {
namespace {

// A bound state as the script host makes it, with an engine stepping the frames.
class Glide : public ::testing::Test {
 protected:
  // The delegate dictionary is static, not part of the state, so it is emptied before this test's
  // new state is bound.
  void SetUp() override {
    lua::DelegateDictionary::Clear();
    LuaCustomBind::Bind(state.Raw());
    GlideExtension::Register(state.Raw());
    engine::Debug::AddMessageListener(listener);
  }
  // The listener captures the fixture and the tweens hold Lua functions, so both are let go while
  // the members they refer to still exist.
  void TearDown() override {
    engine::Debug::RemoveMessageListener(listener);
    tween::TweenManager::Instance().KillAll();
  }

  void Frames(int count, float seconds = 0.1f) {
    for (int i = 0; i < count; ++i) loop.Step(seconds);
  }
  // Takes a whole Lua expression, such as "#seen" or "rot.y", not just a global's name: the result
  // is stored in __probe and read back. The two stack slots used are popped again.
  double Number(const char* global) {
    state.DoString(std::string("__probe = ") + global);
    lua_State* L = state.Raw();
    lua::PushGlobalTable(L);
    lua::GetField(L, -1, "__probe");
    double value = lua::NumberOrZero(L, -1);
    lua::Pop(L, 2);
    return value;
  }
  size_t Exceptions() const {
    size_t count = 0;
    for (const auto& [text, type] : logged) count += type == engine::LogType::Exception ? 1 : 0;
    return count;
  }

  engine::EngineLoop loop;
  lua::State state;
  std::vector<std::pair<std::string, engine::LogType>> logged;
  // Kept as a member because TearDown must remove the same listener that SetUp added.
  engine::Debug::LogListener listener = engine::Debug::LogListener::FromCallable(
      [this](const std::string& text, const std::string&, engine::LogType type) {
        logged.emplace_back(text, type);
      });
};

TEST_F(Glide, ValueTweensReadTheirEndValuesAsTheTableSays) {
  // Getters and setters share a global, so d runs from 100 down to 0. The 64-bit probes start at 1
  // to show whether a setter ran: low keeps its 1 because the rejected call never makes a tween.
  state.DoString(R"(
    f, i, u, big, d = 0, 0, 0, 0, 100
    GlideExtension.ToDouble(function() return d end, function(v) d = v end, 0, 1)
    GlideExtension.ToFloat(function() return f end, function(v) f = v end, 1.5, 1)
    GlideExtension.ToInt(function() return i end, function(v) i = v end, 10.9, 1)
    GlideExtension.ToUint(function() return u end, function(v) u = v end, 7.8, "not a number")
    GlideExtension.ToLong(function() return big end, function(v) big = v end, 1 << 40, 1)
    -- 64-bit ends read as the layer reads them: a float the type cannot hold is an argument error, an
    -- integer keeps its bits.
    wide, low, bits, none = 1, 1, 1, 1
    GlideExtension.ToUlong(function() return 0 end, function(v) wide = v end, 1e19, 0)
    local ok, err = pcall(GlideExtension.ToUlong, function() return 0 end, function(v) low = v end, -5.0, 0)
    assert(not ok and err:find("integer in [0, 18446744073709551615] expected, got -5.0", 1, true), err)
    GlideExtension.ToUlong(function() return 0 end, function(v) bits = v end, -1, 0)
    GlideExtension.ToLong(function() return 0 end, function(v) none = v end, "12", 0)
  )");
  // One step of 0.1 s finishes the tweens of zero duration and leaves those of one second part
  // way.
  Frames(1);
  // 10^19 - 2^64 = -8446744073709551616, the signed reading of the same 64 bits. The string "12"
  // is not converted: that end value reads as 0.
  state.DoString(R"(
    assert(wide == -8446744073709551616, "10^19 as unsigned 64 bits: " .. tostring(wide))
    assert(low == 1 and bits == -1 and none == 0, table.concat({low, bits, none}, ","))
  )");
  EXPECT_EQ(Number("u"), 7) << "a duration that is no number is 0";
  EXPECT_LT(Number("f"), 1.5);
  EXPECT_GT(Number("d"), 0) << "the getter's result is the start value";
  EXPECT_LT(Number("d"), 100);
  // 13 steps in total make 1.3 s, past the one-second durations, so the end values can be compared
  // exactly.
  Frames(12);
  EXPECT_EQ(Number("f"), 1.5);
  EXPECT_EQ(Number("i"), 10) << "the end value truncates toward zero";
  EXPECT_EQ(Number("big"), static_cast<double>(int64_t{1} << 40));
}

TEST_F(Glide, QuaternionTweensTakeEulerAngles) {
  // A turn of 90 degrees about y is the quaternion (0, sin 45°, 0, cos 45°), hence 0.7071 in both
  // y and w.
  state.DoString(R"(
    rot = {x = 0, y = 0, z = 0, w = 1}
    GlideExtension.ToQuaternion(function() return rot end, function(v) rot = v end, {x = 0, y = 90, z = 0}, 0.5)
  )");
  Frames(8);
  EXPECT_NEAR(Number("rot.y"), 0.70710677, 1e-6);
  EXPECT_NEAR(Number("rot.w"), 0.70710677, 1e-6);
}

TEST_F(Glide, WrongEndValuesAreLuaErrorsBeforeAnyTweenStarts) {
  // One argument is wrong in each call: a nil rectangle, a string for a vector, a number for a
  // getter, a string for the step function.
  for (const char* call : {
           "GlideExtension.ToRect(function() end, function() end, nil, 1)",
           "GlideExtension.ToVector3(function() end, function() end, 'up', 1)",
           "GlideExtension.ToFloat(42, function() end, 1, 1)",
           "GlideExtension.UpdateNumber(0, 1, 1, 'not a function')",
       }) {
    EXPECT_THROW(state.DoString(call), std::exception) << call;
  }
  EXPECT_EQ(tween::TweenManager::Instance().ActiveCount(), 0);
}

TEST_F(Glide, UpdateNumberReportsEveryStepAndLogsAFailingFunctionWithoutStopping) {
  // At 0.1 s a step, 2 s give about 20 reports and 0.5 s gives about 5 failures; the 25 frames
  // outlast both.
  state.DoString(R"(
    seen = {}
    GlideExtension.UpdateNumber(0, 100, 2, function(v) seen[#seen + 1] = v end)
    failing = GlideExtension.UpdateNumber(0, 1, 0.5, function(v) error("boom") end)
  )");
  Frames(25);
  EXPECT_GE(Number("#seen"), 20);
  EXPECT_EQ(Number("seen[#seen]"), 100);
  EXPECT_GT(Number("seen[2]"), Number("seen[1]"));
  EXPECT_GE(Exceptions(), 5u) << "logged at every step";
  // The failing tween still ran to its end: its errors neither stopped it early nor kept it alive.
  state.DoString("assert(not failing:IsActive())");
}

TEST_F(Glide, CallbackSettersOnComponentsJoinTheLiveTween) {
  auto object = engine::GameObject::Create("mover");
  auto animation = object->AddComponent<tween::TweenAnimation>();
  animation->animationType = tween::AnimationType::LocalMove;
  animation->endValueV3 = engine::Vector3(1, 0, 0);
  animation->duration = 0.3f;
  // The tween is made before the script sets a callback, so the setters have to attach to one that
  // already exists.
  animation->CreateTween();
  lua_State* L = state.Raw();
  lua::PushGlobalTable(L);
  lua::Push(L, animation);
  lua::SetField(L, -2, "anim");
  lua::Pop(L);
  state.DoString(R"(
    done = 0
    anim:SetCompleteCallback(function() done = done + 1 end)
    anim:SetCompleteCallback(function() done = done + 10 end)
    anim:SetUpdateCallback(function() error("listener failure") end)
    local ok = pcall(anim.SetCompleteCallback, anim)
    assert(not ok, "the function is required")
  )");
  Frames(5);
  // 1 + 10: both completion callbacks ran once, so the second setter added to the first instead of
  // replacing it, and the failing update callback did not prevent completion.
  EXPECT_EQ(Number("done"), 11);
  EXPECT_GE(Exceptions(), 1u);
}

TEST_F(Glide, CallbacksSetBeforeTheTweenIsMadeAreWiredWhenItIs) {
  auto object = engine::GameObject::Create("dormant");
  // Inactive from the start, so adding the component does not yet make a tween and the callbacks
  // can be set first.
  object->SetActive(false);
  auto animation = object->AddComponent<tween::TweenAnimation>();
  animation->animationType = tween::AnimationType::LocalMove;
  animation->endValueV3 = engine::Vector3(1, 0, 0);
  animation->duration = 0.2f;
  lua_State* L = state.Raw();
  lua::PushGlobalTable(L);
  lua::Push(L, animation);
  lua::SetField(L, -2, "anim");
  lua::Pop(L);
  state.DoString(R"(
    events = {}
    function note(what) return function() events[#events + 1] = what end end
    anim:SetTweenCreatedCallback(note("created"))
    anim:SetStartCallback(note("start"))
    anim:SetCompleteCallback(note("complete"))
  )");
  // Activation makes the tween, which is when the stored callbacks are wired. Four frames, 0.4 s,
  // cover its 0.2 s.
  object->SetActive(true);
  Frames(4);
  // No frame is stepped in this script, so the counts also show that "created" is reported inside
  // CreateTween itself, with the listeners called in the order they were set.
  state.DoString(R"(
    assert(table.concat(events, ",") == "created,start,complete", table.concat(events, ","))
    -- On a live tween a tween-created listener waits for the next tween the component makes.
    anim:CreateTween()
    anim:SetTweenCreatedCallback(note("created again"))
    assert(#events == 4 and events[4] == "created")
    anim:CreateTween()
    assert(events[5] == "created" and events[6] == "created again")
  )");
}

TEST_F(Glide, TheComponentsAndTheirEnumsAreInModuleGlide) {
  state.DoString(R"(
    assert(Glide.TweenAnimation and Glide.TweenPath and Glide.Core.TweenComponent)
    assert(Glide.Ease.Linear ~= nil and Glide.LoopType.Yoyo ~= nil)
    assert(type(System.Action_Glide_TweenAnimation) == "function")
    assert(type(System.Action_Glide_TweenPath) == "function")
  )");
}

}  // namespace
}  // namespace quillon
