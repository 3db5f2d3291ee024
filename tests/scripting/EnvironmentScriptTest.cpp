/*
 * Drives environment processes from Lua and checks the look they leave in the render settings, the
 * sun and the sky's global colour. A test writes a process file, starts it through the script
 * function begin, steps frames of mostly 0.25 s and compares values or the recorded node
 * callbacks. Two rates matter throughout: the process clock looks for due nodes at whole seconds,
 * while a node already running blends on in every frame. Callbacks gather in one Lua list that
 * lasts for the whole test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "environment/support/ProcessTest.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/render/material/Shader.h"
#include "platform/gpuanim/InstancedAnimationManager.h"
#include "platform/lua/LuaRef.h"
#include "platform/lua/State.h"
#include "scripting/binders/BinderGroups.h"

namespace quillon {
namespace {

using engine::Color;
namespace Mathf = engine::Mathf;
using engine::RenderSettings;
using engine::Shader;

// The scripts' side: start a process the way a game does, and record every node callback.
constexpr std::string_view kWeather = R"(
  local env = Quillon.Enviroment.EnviromentManager.Instance
  calls = {}
  function onNode(func, key, id)
    calls[#calls + 1] = func .. " " .. key .. " " .. id
    if removeOn == func then env:RemoveEnvProcess(key) end
  end
  function begin(key, file)
    env:InitGlobalEnvExpress()
    env:RegisterEnviromentFunc(onNode)
    env:NewEnvProcess(key, file)
    env:StartProcessAllNodeInit(key)
    env:StartProcessAllNodePreload(key)
    env:StartEnvProcess(key)
  end
  function jump(key, time) env:UpdateEnvProcessTime(key, time) end
  function count() return #calls end
  function call(i) return calls[i] end
  function try(key, file)
    local ok, message = pcall(env.NewEnvProcess, env, key, file)
    return tostring(message)
  end
  function alive(key) return env:GetEnvProcess(key) ~= nil end
  function surface()
    local M = Quillon.Enviroment.EnviromentManager
    assert(M.Instance == env and M.New() ~= env)
    assert(env:IsCanChangeGlobalExpress(nil), "no process owns the look at first")
    env:SwicthProcessGlobalExpress("dawn")
    assert(env:IsCanChangeGlobalExpress("dawn") and not env:IsCanChangeGlobalExpress(nil))
    assert(not pcall(function() M.Instance = env end), "Instance is read-only")
    env:RegisterEnviromentFunc(onNode)
    env:ExcuteEnviromentFunc("onStorm", 7, "dawn")
    env:SetIsLog(true)
    env:PrintLog("rain {0} for {1} s", "heavy", 3)
    env.globalTimeScale = 2
    GpuAnim.InstancedAnimationManager.Instance.useInstancing = true
    return type(env.SetPuaseEnvProcess) .. type(env.envProcess) .. tostring(env.isLog)
  end
)";

class EnvironmentScripts : public testing::ProcessTest {
 protected:
  // The weather script runs last because its first line already looks up the manager in the tables
  // that Bind creates.
  EnvironmentScripts() {
    auto sky = MakeShader("Sky/Blend", {"_Threshold"});
    MakeRenderer("SkyBox", {MakeRef<engine::Material>(sky)})->GetGameObject()->SetTag("SkyBox");
    state.OpenLibraries();
    LuaCustomBind::Bind(state.Raw());
    state.DoString(kWeather);
  }
  // The manager has been handed the Lua function onNode, so it lets go of its callbacks before the
  // state that owns the function closes.
  ~EnvironmentScripts() override {
    manager->UnRegisterAllFunc();
    state.Close();
  }

  // Node callbacks can already arrive during this call, and nodes due at second 0 with no length
  // are applied before it returns, without a Step.
  void Begin(const std::string& key, const std::string& file) {
    state.GetFunction("begin")->Invoke(key, file);
  }
  // Returns everything recorded so far and clears nothing, so a caller that wants only the new
  // entries must remember how many it has seen. Lua arrays start at 1, hence the loop's bounds.
  std::vector<std::string> Calls() {
    std::vector<std::string> calls;
    const int64_t count = state.GetFunction("count")->Call<int64_t>();
    for (int64_t i = 1; i <= count; ++i) calls.push_back(state.GetFunction("call")->Call<std::string>(i));
    return calls;
  }

  lua::State state;
};

// At 0.25 s a frame, the sky starts in frame 4 (1 s), the fog in frame 8 (2 s) and the light in
// frame 16 (4 s). They end in frames 11, 23 and 47, so the 50 frames cover every blend and a few
// frames of rest after it.
TEST_F(EnvironmentScripts, ADayAndNightFileBlendsFogLightAndSkyAndEndsExactlyOnTarget) {
  WriteProcess(
      "daynight",
      ProcessFile(20, Node(1, "EnviromentFog", 2, 4,
                           R"("fogEnable": true, "fogColor": {"r": 0.2, "g": 0.2, "b": 0.4, "a": 1},
                                        "fogStartDistance": 10, "fogEndDistance": 200)") +
                          "," +
                          Node(2, "EnviromentLight", 4, 8,
                               R"("endColor": {"r": 0.3, "g": 0.3, "b": 0.6, "a": 1}, "intensity": 0.2,
                                          "strength": 0.1)") +
                          "," +
                          Node(3, "EnviromentSkybox", 1, 2,
                               R"("colorEnd": {"r": 0.1, "g": 0.1, "b": 0.3, "a": 1})")));
  const Color fogDay(0.8f, 0.9f, 1, 1), fogNight(0.2f, 0.2f, 0.4f, 1);
  // The sun's own colour is read before the process starts, because the blend changes it in place.
  const Color sunDay = sun->color, sunNight(0.3f, 0.3f, 0.6f, 1), skyNight(0.1f, 0.1f, 0.3f, 1);
  Begin("day", "daynight");
  // Frames of 0.25 s: the clock starts a node at its whole second, and the node blends in that frame.
  const auto progress = [](int frame, int startFrame, float length) {
    // The + 1 counts the starting frame itself: the fog in frame 8 is at 0.25 * 1 / 4 = 0.0625,
    // which puts its end distance at 387.5, and in frame 23 at 0.25 * 16 / 4 = 1.
    return Mathf::Clamp01(0.25f * static_cast<float>(frame - startFrame + 1) / length);
  };
  // A blend's last frame lands on the target itself, not on a rounding of it.
  const auto blend = [](auto from, auto to, float t) {
    if constexpr (std::is_same_v<decltype(from), Color>) {
      return t >= 1 ? to : Color::Lerp(from, to, t);
    } else {
      return t >= 1 ? to : Mathf::Lerp(from, to, t);
    }
  };
  for (int frame = 1; frame <= 50; ++frame) {
    Step(0.25f);
    const RenderSettings& look = RenderSettings::Current();
    if (frame >= 8) {
      const float t = progress(frame, 8, 4);
      EXPECT_EQ(look.fogEndDistance, blend(400.0f, 200.0f, t)) << frame;
      EXPECT_EQ(look.fogColor, blend(fogDay, fogNight, t)) << frame;
      // An on/off switch cannot be blended, so it flips halfway: first in frame 15, where t = 0.25
      // * 8 / 4 = 0.5.
      EXPECT_EQ(look.fog, t >= 0.5f) << frame;
    } else {
      EXPECT_EQ(look.fogEndDistance, 400) << frame;
    }
    if (frame >= 16) {
      const float t = progress(frame, 16, 8);
      EXPECT_EQ(sun->intensity, blend(1.0f, 0.2f, t)) << frame;
      EXPECT_EQ(sun->color, blend(sunDay, sunNight, t)) << frame;
    }
    if (frame >= 4) {
      EXPECT_EQ(Shader::GetGlobalColor("Global_SkyBoxColor"), blend(Color(), skyNight, progress(frame, 4, 2)))
          << frame;
    }
  }
  EXPECT_EQ(RenderSettings::Current().fogEndDistance, 200);
  EXPECT_EQ(RenderSettings::Current().fogStartDistance, 10);
  EXPECT_EQ(sun->intensity, 0.2f);
  EXPECT_EQ(sun->shadowStrength, 0.1f);
  EXPECT_EQ(sun->color, sunNight);
  EXPECT_EQ(Shader::GetGlobalColor("Global_SkyBoxColor"), skyNight);
  // After 12.5 s of a 20 s process no node is left in this list, although the process itself has
  // not reached its end.
  EXPECT_TRUE(manager->GetEnvProcess("day")->afterEnvNodes.empty());
}

// The clock is moved from the first second to 9 s, past the ambient node's whole window (5 to 6 s)
// and into the light's (6 to 12 s). The fog has been running since second 0 and must not be
// hurried by the jump.
TEST_F(EnvironmentScripts, SettingTheClockMidStormCatchesUp) {
  WriteProcess(
      "storm",
      ProcessFile(
          30,
          Node(1, "EnviromentFog", 0, 4, R"("fogEndDistance": 80)") + "," +
              Node(2, "EnviromentAmbient", 5, 1,
                   R"("enableAmbientColor": true, "ambientSkyColor": {"r": 0.5, "g": 0, "b": 0, "a": 1})") +
              "," + Node(3, "EnviromentLight", 6, 6, R"("intensity": 4)")));
  Begin("storm", "storm");
  Step(0.25f);
  state.GetFunction("jump")->Invoke(std::string("storm"), 9.0f);
  for (int i = 0; i < 3; ++i) Step(0.25f);  // the next evaluation, at 10 s
  EXPECT_EQ(RenderSettings::Current().ambientSkyColor, Color(0.5f, 0, 0, 1)) << "a passed window, at once";
  // At 10 s the light is 4 s into its window, and this frame adds its own 0.25 s: 4.25 / 6 of the
  // way from 1 to 4 is 3.125.
  EXPECT_FLOAT_EQ(sun->intensity, Mathf::Lerp(1, 4, (4 + 0.25f) / 6))
      << "four seconds into the light's blend";
  EXPECT_NE(RenderSettings::Current().fogEndDistance, 80) << "the fog, started earlier, keeps its own pace";
  // With the 4 frames before, these make 16 frames of 0.25 s, exactly the fog's 4 s.
  for (int i = 0; i < 12; ++i) Step(0.25f);
  EXPECT_EQ(RenderSettings::Current().fogEndDistance, 80);
}

// Rain's window is 1 to 3 s and the reset node comes at 4 s. The reset makes Rain due again when
// its window has already passed, so each lap runs it twice, by two different callbacks.
TEST_F(EnvironmentScripts, ALoopWithDisabledAndResetNodesRepeatsItsLapsExactly) {
  WriteProcess("lap",
               ProcessFile(6,
                           Node(1, "Rain", 1, 2) + "," + Node(2, "Hail", 2, 1, {}, R"("isDisabled": true)") +
                               "," + Node(3, "EnviromentResetAllNode", 4, 0) + "," +
                               Node(4, "EnviromentFog", 2, 1, R"("fogEndDistance": 300)"),
                           true, true));
  Begin("lap", "lap");
  const std::vector<std::string> created = Calls();
  // Hail is created although it is disabled, but must not appear in any lap below. The fog and
  // reset nodes make no script callbacks at all.
  EXPECT_EQ(created,
            (std::vector<std::string>{"onCreateEnviromentNode lap 1", "onCreateEnviromentNode lap 2"}));
  std::vector<std::vector<std::string>> laps;
  size_t seen = created.size();
  for (int lap = 0; lap < 3; ++lap) {
    // 24 frames of 0.25 s are one lap of 6 s, so a lap that ran long or short would shift calls
    // into its neighbour.
    for (int i = 0; i < 24; ++i) Step(0.25f);
    const std::vector<std::string> calls = Calls();
    laps.emplace_back(calls.begin() + static_cast<std::ptrdiff_t>(seen), calls.end());
    seen = calls.size();
  }
  const std::vector<std::string> expected{"onExcuteEnviromentNode lap 1", "onExecuteImmediatelyNode lap 1"};
  EXPECT_EQ(laps[0], expected) << "started in its window, then applied at once after the mid-lap reset";
  EXPECT_EQ(laps[1], expected);
  EXPECT_EQ(laps[2], expected);
  EXPECT_EQ(RenderSettings::Current().fogEndDistance, 300);
}

// Gust is due at 3.5 s, between two whole seconds, so it is picked up by the evaluation at 4 s,
// which is also the end of the process.
TEST_F(EnvironmentScripts, AClockSetBackBeforeTheEndReachesTheEndAgain) {
  WriteProcess("dusk", ProcessFile(4, Node(1, "Gust", 3.5f, 0)));
  Begin("dusk", "dusk");
  for (int i = 0; i < 20; ++i) Step(0.25f);  // held at the end
  // The nodes are reset so that Gust can run again, and the clock goes back to 3 s, before it is
  // due. The four frames that follow bring the clock to 4 s once more.
  state.DoString(R"(
    local env = Quillon.Enviroment.EnviromentManager.Instance
    env:ResetProcessAllNode("dusk")
    env:UpdateEnvProcessTime("dusk", 3)
  )");
  for (int i = 0; i < 4; ++i) Step(0.25f);
  const std::vector<std::string> calls = Calls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "onExecuteImmediatelyNode dusk 1"), 2)
      << "the evaluation that reaches the end a second time runs the nodes due up to it";
}

TEST_F(EnvironmentScripts, AProcessThatGivesUpTheLookTakesItBackAsItLeftIt) {
  WriteProcess("own", ProcessFile(30, Node(1, "EnviromentFog", 0, 0, R"("fogEndDistance": 80)")));
  Begin("own", "own");
  // The fog node has no length, so its value is there without a single Step. The rest of the test
  // depends on this 80 being the look that is given up.
  ASSERT_EQ(RenderSettings::Current().fogEndDistance, 80);
  state.DoString(R"(
    local env = Quillon.Enviroment.EnviromentManager.Instance
    env:StopProcessExpress("someone else")
    assert(env:IsCanChangeGlobalExpress("own"), "only the owner gives the look up")
    env:StopProcessExpress("own")
    assert(env:IsCanChangeGlobalExpress(nil))
  )");
  RenderSettings::Current().fogEndDistance = 500;  // a cut-scene's look
  state.DoString(R"(
    local env = Quillon.Enviroment.EnviromentManager.Instance
    env:ContinueProcessExpress("own")
    assert(env:IsCanChangeGlobalExpress("own"))
  )");
  EXPECT_EQ(RenderSettings::Current().fogEndDistance, 80) << "the look recorded when it was given up";
  // The process owns the look again by now, so a second Continue must leave this 500 alone.
  RenderSettings::Current().fogEndDistance = 500;
  state.DoString(R"(Quillon.Enviroment.EnviromentManager.Instance:ContinueProcessExpress("own"))");
  EXPECT_EQ(RenderSettings::Current().fogEndDistance, 500) << "a process that kept the look restores nothing";
}

// Both bad files are loaded under the key of a process that is already running, to show that a
// failed load changes nothing of its look. The script function try uses pcall, so the raised error
// comes back as text instead of ending the test.
TEST_F(EnvironmentScripts, AMalformedFileRaisesAClearErrorAndLeavesTheLook) {
  WriteProcess("clear", ProcessFile(10, Node(1, "EnviromentFog", 0, 0, R"("fogEndDistance": 90)")));
  WriteProcess("torn", R"({"idCounter": 2, "totalTime": 5, "isAutoResetNode": false})");
  WriteProcess("garbled", R"({"idCounter": 2, "totalTime": 5, "nodes": [)");
  Begin("sky", "clear");
  ASSERT_EQ(RenderSettings::Current().fogEndDistance, 90);
  const std::string message =
      state.GetFunction("try")->Call<std::string>(std::string("sky"), std::string("torn"));
  EXPECT_NE(message.find("the environment file has no \"isAutoResetTime\""), std::string::npos) << message;
  state.GetFunction("try")->Call<std::string>(std::string("sky"), std::string("garbled"));
  EXPECT_EQ(log.Count(engine::LogType::Error, "enviroment/garbled.json"), 1);
  Step(1);
  EXPECT_EQ(RenderSettings::Current().fogEndDistance, 90);
  EXPECT_TRUE(RenderSettings::Current().fog == false);
}

TEST_F(EnvironmentScripts, ACallbackMayRemoveItsOwnProcessAndASceneMayChangeMidBlend) {
  WriteProcess("gone", ProcessFile(10, Node(1, "Gust", 0, 3) + "," + Node(2, "EnviromentFog", 0, 3) + "," +
                                           Node(3, "Gust", 2, 0)));
  // onNode now removes the process from inside the first node's start callback, while begin is
  // still running.
  state.DoString("removeOn = 'onExcuteEnviromentNode'");
  Begin("gone", "gone");
  EXPECT_FALSE(state.GetFunction("alive")->Call<bool>(std::string("gone")));
  for (int i = 0; i < 16; ++i) Step(0.25f);

  // This time the process goes during node creation, so the preload and start calls that begin
  // still makes find no process under the key.
  state.DoString("removeOn = 'onCreateEnviromentNode'");
  Begin("gone", "gone");
  EXPECT_FALSE(state.GetFunction("alive")->Call<bool>(std::string("gone")));

  WriteProcess("dusk", ProcessFile(10, Node(1, "EnviromentFog", 0, 4, R"("fogEndDistance": 60)") + "," +
                                           Node(2, "EnviromentLight", 0, 4, R"("intensity": 0)")));
  state.DoString("removeOn = nil");
  Begin("dusk", "dusk");
  Step(1);
  WriteFile("Harbour.json", R"({"objects": [{"name": "Harbour"}]})");
  engine::SceneManager::LoadSceneNow("Harbour");
  // The blends had 3 s to go when the scene changed; these 4 s carry the fog to its target, while
  // the light node has to run on without its light.
  for (int i = 0; i < 16; ++i) Step(0.25f);
  EXPECT_EQ(RenderSettings::Current().fogEndDistance, 60) << "the blend outlives the scene it began in";
  EXPECT_FALSE(sun) << "the light went with its scene";
}

TEST_F(EnvironmentScripts, TheManagerAsScriptsSeeIt) {
  // The text joins the types of a method and of the process table with the value of isLog, which
  // the script has just set to true.
  EXPECT_EQ(state.GetFunction("surface")->Call<std::string>(), "functiontabletrue");
  EXPECT_EQ(Calls(), std::vector<std::string>{"onStorm dawn 7"}) << "called as (func, key, nodeId)";
  EXPECT_EQ(log.Count(engine::LogType::Log, "<color=green>[enviroment] rain heavy for 3 s</color>"), 1);
  EXPECT_EQ(manager->globalTimeScale, 2);
  auto& instancing = *gpuanim::InstancedAnimationManager::Instance();
  EXPECT_TRUE(instancing.useInstancing) << "tree animation's instancing switch, as scripts set it";
  // The instance is shared by the whole test program, so the switch is put back for the tests that
  // run after this one.
  instancing.useInstancing = false;
}

}  // namespace
}  // namespace quillon
