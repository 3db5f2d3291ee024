/*
 * Drives environment processes, timelines of nodes read from JSON files, and checks what they do
 * to render settings, the sun, scene objects and their own node lists. A test writes its file
 * first, builds the process from it through the manager, starts it and then advances the game loop
 * with Step or Frames, where one of the Frames is a quarter second. Process time is frame time
 * multiplied by the acceleration. Nodes are evaluated about once per second of process time, while
 * a started blend moves on with every frame, so the expected values depend on exact frame counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "base/Error.h"
#include "core/loop/GameLoop.h"
#include "environment/nodes/BlendNodes.h"
#include "environment/nodes/SceneNodes.h"
#include "environment/nodes/TimerNodes.h"
#include "environment/support/ProcessTest.h"
#include "platform/engine/math/Mathf.h"
#include "platform/gpuanim/InstancedAnimator.h"

namespace quillon {
namespace {

using engine::Color;
using engine::LogType;
using engine::RenderSettings;

class EnvironmentProcessTest : public testing::ProcessTest {
 protected:
  static std::vector<int32_t> Ids(const std::vector<Ref<EnviromentBase>>& nodes) {
    std::vector<int32_t> ids;
    for (const auto& node : nodes) ids.push_back(node->id);
    return ids;
  }
};

TEST_F(EnvironmentProcessTest, ALongFrameAppliesPassedWindowsAtOnceAndJumpsIntoOpenOnes) {
  // Fog runs from 1 to 2 s and light from 3 to 5 s, so one evaluation at 3.4 s finds the first
  // window over and the second open.
  WriteProcess("storm", ProcessFile(100, Node(1, "EnviromentFog", 1, 1,
                                              R"("fogEnable": true, "fogEndDistance": 120)") +
                                             "," + Node(2, "EnviromentLight", 3, 2, R"("intensity": 3)")));
  const auto storm = Make("storm", "storm");
  manager->StartEnvProcess("storm");
  manager->SetEnvProcessAccelerate("storm", 204);  // 3.4 s of process time in one 1/60 s frame
  Step(1.0f / 60);
  ASSERT_NEAR(storm->processTime, 3.4f, 1e-4f);
  EXPECT_TRUE(RenderSettings::Current().fog);
  EXPECT_EQ(RenderSettings::Current().fogEndDistance, 120) << "the fog's window had passed: its end at once";
  // The light started 0.4 s into its blend, and blended that same frame.
  const float t = (storm->processTime - 3 + 1.0f / 60) / 2;
  // At 3.4 s, t = (3.4 - 3 + 1/60) / 2 is about 0.208, which takes the sun from 1 to about 1.417.
  // The added 1/60 is plain frame time, not multiplied by the acceleration.
  EXPECT_NEAR(sun->intensity, engine::Mathf::Lerp(1, 3, t), 1e-4f);
  EXPECT_EQ(Ids(storm->afterEnvNodes), std::vector<int32_t>{2}) << "the finished fog is dropped";

  // A steady 60 fps with acceleration 2 evaluates about every half second, a second of process time each.
  manager->SetEnvProcessAccelerate("storm", 2);
  const float before = storm->processTime;
  for (int i = 0; i < 31; ++i) Step(1.0f / 60);
  EXPECT_NEAR(storm->processTime - before, 1, 0.05f);
}

TEST_F(EnvironmentProcessTest, AmongEqualStartTimesTheLaterNodeInTheFileStartsFirst) {
  WriteProcess("dawn", ProcessFile(10, Node(1, "EnviromentDelayNode", 0, 5) + "," +
                                           Node(2, "EnviromentDelayNode", 0, 5) + "," +
                                           Node(3, "EnviromentDelayNode", 2, 5)));
  const auto dawn = Make("dawn", "dawn");
  // The list is held in descending start order and worked off from its end, so node 3, due at 2 s,
  // stands in front. Equal times keep file order, which puts node 2 last and lets it start before
  // node 1.
  EXPECT_EQ(Ids(dawn->envNodes), (std::vector<int32_t>{3, 1, 2}));
  manager->StartEnvProcess("dawn");
  EXPECT_EQ(Ids(dawn->afterEnvNodes), (std::vector<int32_t>{2, 1}));

  // A longer file, its start times mixed: descending, and equal ones in file order.
  const float starts[] = {0, 0, 2, 1, 2, 0, 5, 1, 2};
  std::string nodes;
  for (int i = 0; i < 9; ++i) nodes += (i ? "," : "") + Node(i + 1, "EnviromentDelayNode", starts[i], 1);
  WriteProcess("dusk", ProcessFile(10, nodes));
  const auto dusk = Make("dusk", "dusk");
  // Start 5 comes first (node 7), then the nodes at 2 (3, 5, 9), at 1 (4, 8) and at 0 (1, 2, 6). A
  // sort that is not stable could shuffle ids within a group and change which one starts first.
  EXPECT_EQ(Ids(dusk->envNodes), (std::vector<int32_t>{7, 3, 5, 9, 4, 8, 1, 2, 6}));
  EXPECT_EQ(Ids(dusk->nodes), Ids(dusk->envNodes));
}

TEST_F(EnvironmentProcessTest, RecreatingAProcessBuildsAFreshOneAndANullFileKeepsTheConfiguration) {
  WriteProcess("two",
               ProcessFile(7, Node(1, "EnviromentCloud", 0, 1) + "," + Node(2, "EnviromentCloud", 1, 1)));
  WriteProcess("three",
               ProcessFile(9, Node(1, "EnviromentCloud", 0, 1) + "," + Node(2, "EnviromentCloud", 1, 1) +
                                  "," + Node(3, "EnviromentCloud", 2, 1)));
  // Holding a reference keeps the first process readable after the manager has replaced it, which
  // the isDestroyed check needs.
  const auto first = Make("sky", "two");
  manager->NewEnvProcess("sky", "three");
  const auto second = manager->GetEnvProcess("sky");
  EXPECT_TRUE(first->isDestroyed);
  ASSERT_NE(second, first);
  EXPECT_FALSE(second->isDestroyed);
  EXPECT_EQ(second->Count(), 3);
  EXPECT_EQ(second->totalTime, 9);
  EXPECT_TRUE(second->cacheProcessMgr);

  // With no file name there is nothing new to load, so the key keeps the three nodes and the 9 s
  // it got from the second file.
  manager->NewEnvProcess("sky", std::nullopt);
  EXPECT_EQ(manager->GetEnvProcess("sky")->Count(), 3);
  EXPECT_EQ(manager->GetEnvProcess("sky")->totalTime, 9);
}

TEST_F(EnvironmentProcessTest, AResetAllNodeRemovesItselfFromTheRefilledList) {
  // The disabled node, dropped at the first evaluation, sat before the reset node: after the refill the
  // entry at the reset node's old index is the disabled one.
  WriteProcess("loop", ProcessFile(60, Node(1, "EnviromentDelayNode", 10, 1, {}, R"("isDisabled": true)") +
                                           "," + Node(2, "EnviromentResetAllNode", 3, 0) + "," +
                                           Node(3, "EnviromentCloud", 0, 0.5f)));
  const auto loop = Make("loop", "loop");
  manager->StartEnvProcess("loop");
  // Starting evaluates at time 0: the cloud begins and leaves the list, the disabled node is
  // dropped, and the reset node, due at 3 s, is what remains.
  EXPECT_EQ(Ids(loop->nodes), std::vector<int32_t>{2});
  Frames(12);  // to 3 s
  // The reset refills the list in start order as 1, 2, 3, and node 2 must then take itself out by
  // identity. Removing its old index 0 would take out node 1 and leave the reset node to run
  // again.
  EXPECT_EQ(Ids(loop->nodes), (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(loop->envNodes[0]->State(), EnumActionState::Disabled)
      << "a reset leaves a disabled node disabled";
  Frames(4);
  EXPECT_TRUE(loop->nodes.empty()) << "the reset node runs once a lap, not at every evaluation";
}

TEST_F(EnvironmentProcessTest, ALoopWhoseEveryEvaluationReachesItsEndKeepsLooping) {
  WriteProcess("blink", ProcessFile(1, Node(1, "EnviromentCloud", 0, 0.5f), true, true));
  Make("blink", "blink");
  manager->StartEnvProcess("blink");
  // At ten times the speed a frame of 0.25 s adds 2.5 s to a process only 1 s long, so one message
  // is due per frame.
  manager->SetEnvProcessAccelerate("blink", 10);  // every frame evaluates, past the end
  const int before = log.Count(LogType::Log, "processTime is reach totalTime");
  Frames(5);
  EXPECT_EQ(log.Count(LogType::Log, "processTime is reach totalTime") - before, 5);
}

TEST_F(EnvironmentProcessTest, ANodeRestartedWhileBlendingKeepsOneFrameUpdate) {
  WriteProcess("fog", ProcessFile(60, Node(1, "EnviromentFog", 0, 4, R"("fogEndDistance": 100)")));
  const auto fog = Make("fog", "fog");
  const Ref<GameLoop> loop = GameLoop::Instance();
  const int32_t idle = loop->TotalCount();
  manager->StartEnvProcess("fog");
  Frames(4);
  EXPECT_EQ(loop->TotalCount(), idle + 2) << "the clock and the blend";
  // The reset comes while the blend is under way. A restart that added a second frame update
  // beside the first would raise the count to idle + 3 and advance the fog twice a frame.
  manager->ResetEnvProcess("fog");
  Frames(4);
  EXPECT_EQ(loop->TotalCount(), idle + 2);
  // Restarted a second into its window, the blend runs at the normal speed: three more seconds, not half.
  Frames(6);
  // The restarted fog also blends in the frame it starts in, so six more frames bring it to 1 + 7
  // x 0.25 = 2.75 s of its 4 s. With two updates running it would be at 1 + 7 x 0.5 = 4.5 s and
  // already show 100. Five further frames reach 1 + 12 x 0.25 = 4 s.
  EXPECT_NE(RenderSettings::Current().fogEndDistance, 100);
  Frames(5);
  EXPECT_EQ(RenderSettings::Current().fogEndDistance, 100);
}

TEST_F(EnvironmentProcessTest, ZeroLengthResetAndTimedActivationActOnceThenFinish) {
  auto rain = engine::GameObject::Create("rain");
  rain->GetTransform()->SetParent(sceneRoot->GetTransform(), false);
  rain->SetActive(false);
  // All three nodes start at 0 with no length, so the start itself must run and finish them. One
  // path leads nowhere and one path list is null; neither may stop the other nodes.
  WriteProcess("flash", ProcessFile(60, Node(1, "EnviromentObjActive", 0, 0,
                                             R"("activeObjPaths": ["rain", "nowhere"], "active": true,
                                                "enableDuration": true)") +
                                            "," +
                                            Node(3, "EnviromentObjActive", 0, 0,
                                                 R"("enableDuration": true, "activeObjPaths": null)") +
                                            "," + Node(2, "EnviromentResetAllNode", 0, 0)));
  const auto flash = Make("flash", "flash");
  manager->StartEnvProcess("flash");
  for (const auto& node : flash->envNodes) EXPECT_EQ(node->State(), EnumActionState::Completed) << node->id;
  EXPECT_TRUE(rain->ActiveSelf());
  EXPECT_EQ(log.Count(LogType::Warning, "Enviroment: ObjActive Not Found->nowhere"), 1);
}

TEST_F(EnvironmentProcessTest, TimedActivationSwitchesBackAfterItsLengthOnlyForTheLookOwner) {
  auto rain = engine::GameObject::Create("rain");
  rain->GetTransform()->SetParent(sceneRoot->GetTransform(), false);
  rain->SetActive(false);
  const std::string node = Node(1, "EnviromentObjActive", 2, 5,
                                R"("activeObjPaths": ["rain"], "active": true, "enableDuration": true)");
  WriteProcess("rain", ProcessFile(60, node));
  Make("rain", "rain");
  manager->StartEnvProcess("rain");
  // Setting the clock to 3 s puts the next evaluation, one second on, at 4 s. The node was due at
  // 2 s, so 5 - 2 = 3 s of its length are left before it switches back.
  manager->UpdateEnvProcessTime("rain", 3);  // two seconds late at the next evaluation
  Frames(4);
  EXPECT_TRUE(rain->ActiveSelf());
  Frames(11);  // 2.75 s into the rest of the window
  EXPECT_TRUE(rain->ActiveSelf());
  Frames(2);
  EXPECT_FALSE(rain->ActiveSelf()) << "switched back three seconds after a start two seconds late";

  // From here the look belongs to another key. The process is rebuilt and started directly, and
  // the look is handed over again after the start, so that the node is evaluated while "rain" is
  // not the owner.
  manager->SwicthProcessGlobalExpress("someone else");
  manager->NewEnvProcess("rain", "rain");
  manager->StartProcessAllNodeInit("rain");
  manager->GetEnvProcess("rain")->Start();
  manager->SwicthProcessGlobalExpress("someone else");
  manager->UpdateEnvProcessTime("rain", 3);
  Frames(4);
  EXPECT_FALSE(rain->ActiveSelf()) << "looked up but not switched while another process owns the look";
}

/// Presets as the scene-preset node sees them: the calls it makes, by name.
class RecordingPresets final : public ISceneEffectBlend {
 public:
  bool TryLoadCurrentSceneData() override { return calls.emplace_back("load"), true; }
  // Names enter live here and leave it in RemoveEffectData, so whatever is still in live is a
  // snapshot that nobody has removed yet.
  void CreateSnapshot(const std::string& name) override {
    calls.push_back("snapshot " + name), live.push_back(name);
  }
  void SetLerpBegin(const std::string& name) override { calls.push_back("begin " + name); }
  void SetLerpEnd(const std::string& name) override { calls.push_back("end " + name); }
  void Update(float currentTime, float totalTime) override { last = currentTime / totalTime, ++updates; }
  void SetCurrentEffect(const std::string& name) override { calls.push_back("switch " + name); }
  void RemoveEffectData(const std::string& name) override { std::erase(live, name); }

  std::vector<std::string> calls;
  std::vector<std::string> live;
  float last = 0;
  int updates = 0;
};

TEST_F(EnvironmentProcessTest, AScenePresetBlendRemovesItsSnapshotWhenItEndsOrIsCancelled) {
  static Ref<RecordingPresets> presets;
  presets = MakeRef<RecordingPresets>();
  ISceneEffectBlend::provider = [] { return Ref<ISceneEffectBlend>(presets); };
  WriteProcess("look",
               ProcessFile(60, Node(1, "EnviromentSceneEffect", 0, 2, R"("effectName": "Night")") + "," +
                                   Node(2, "EnviromentSceneEffect", 10, 0, R"("effectName": "Dawn")")));
  Make("look", "look");
  manager->StartEnvProcess("look");
  ASSERT_EQ(presets->calls.size(), 4u);
  // The test does not know the snapshot's name beforehand and takes it from the recorded call:
  // "snapshot " is 9 characters long, and the rest is the name.
  const std::string snapshot = presets->calls[1].substr(9);
  EXPECT_EQ(presets->calls[2], "begin " + snapshot);
  EXPECT_EQ(presets->calls[3], "end Night");
  Frames(12);
  EXPECT_GE(presets->last, 1);
  EXPECT_TRUE(presets->live.empty()) << "the finished blend removed its snapshot";

  manager->ResetEnvProcess("look");
  manager->StartEnvProcess("look");
  Step();
  EXPECT_EQ(presets->live.size(), 1u);
  // Stopped after a single step, the blend has not reached its end, so the removal has to come
  // from the cancellation.
  manager->StopEnvProcess("look");
  EXPECT_TRUE(presets->live.empty()) << "the cancelled blend removed its snapshot";

  manager->UpdateEnvProcessTime("look", 10);
  manager->StartEnvProcess("look");
  EXPECT_EQ(presets->calls.back(), "switch Dawn") << "a window of no length switches at once";
  presets = nullptr;
}

TEST_F(EnvironmentProcessTest, ProcessFilesLoadByBaseNameAndMapEveryNodeField) {
  // The entries cover different readings: isDisabled stands at the top level in node 1 but inside
  // variables in node 3, node 2 names an unknown class, node 3 has a number as its class, and
  // missing start times count as 0.
  WriteProcess("mist", R"({"idCounter": 3, "totalTime": 12, "isAutoResetNode": 1, "isAutoResetTime": true,
      "isTimeOutStop": true, "nodes": [
        {"id": 1, "className": "Quillon.Enviroment.EnviromentFog", "startTime": 2, "length": 3, "isDisabled": true},
        {"id": 2, "className": "Quillon.Enviroment.EnviromentFgo", "startTime": 1.5},
        {"id": 3, "className": 7, "variables": {"isDisabled": true}},
        {"id": 4, "className": "Quillon.Enviroment.EnviromentObjActive", "variables": {"rootType": "Other",
         "otherParentName": "weather", "activeObjPaths": ["a/b"], "useAnimator": true}}]})");
  for (const char* name : {"mist", "mist.txt", "mist.json"}) {
    const auto mist = Make(name, name);
    ASSERT_EQ(mist->Count(), 4) << name;
    EXPECT_EQ(mist->totalTime, 12);
    EXPECT_FALSE(mist->isAutoResetNode) << "only the JSON true is true";
    EXPECT_TRUE(mist->isTimeOutStop);
  }
  const auto mist = manager->GetEnvProcess("mist");
  EXPECT_EQ(Ids(mist->envNodes), (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(mist->envNodes[0]->State(), EnumActionState::Disabled);
  EXPECT_FLOAT_EQ(mist->envNodes[0]->endTime, 5);
  // The cast shows which class was really built: an unknown name falls back to EnviromenLuaNode,
  // and the node is not skipped.
  EXPECT_TRUE(dynamic_cast<EnviromenLuaNode*>(mist->envNodes[1].Get())) << "a misspelled class";
  EXPECT_EQ(mist->envNodes[2]->State(), EnumActionState::Disabled);
  EXPECT_EQ(mist->envNodes[2]->className, "");
  const auto* active = dynamic_cast<EnviromentObjActive*>(mist->envNodes[3].Get());
  ASSERT_TRUE(active);
  EXPECT_EQ(active->rootType, EnviromentActiveType::Other);
  EXPECT_EQ(active->otherParentName, "weather");
  EXPECT_EQ(active->activeObjPaths, std::vector<std::string>{"a/b"});
  EXPECT_TRUE(active->useAnimator);

  // isTimeOutStop is left out and the file still loads, so that key is optional. An object in
  // place of the node array gives an empty process, not an error.
  WriteProcess("flat", R"({"idCounter": 0, "totalTime": 5, "isAutoResetNode": false, "isAutoResetTime": false,
      "nodes": {"id": 1}})");
  EXPECT_EQ(Make("flat", "flat")->Count(), 0) << "nodes that are not an array";
}

TEST_F(EnvironmentProcessTest, ABrokenFileIsRefusedAndLeavesTheProcessAndTheLook) {
  WriteProcess("good", ProcessFile(10, Node(1, "EnviromentFog", 0, 0, R"("fogEndDistance": 90)")));
  WriteProcess("broken", R"({"idCounter": 1, "totalTime": )");
  WriteProcess("short", R"({"idCounter": 1, "totalTime": 4})");
  const auto good = Make("weather", "good");
  manager->StartEnvProcess("weather");
  ASSERT_EQ(RenderSettings::Current().fogEndDistance, 90);

  // One file does not parse and the other does not exist. Both are reported in the log, and the
  // refresh below would expose a configuration that had been partly overwritten.
  manager->LoadEnviromentData("weather", "broken");
  manager->LoadEnviromentData("weather", "missing");
  EXPECT_EQ(log.Count(LogType::Error, "enviroment/broken.json"), 1);
  EXPECT_EQ(
      log.Count(LogType::Error, "[LoadFromFile] str is null  and relativePath : enviroment/missing.json"), 1);
  manager->RefreshProcessNode("weather");
  EXPECT_EQ(good->Count(), 1);
  EXPECT_EQ(good->totalTime, 10);

  // This file parses but lacks keys such as isAutoResetNode and nodes, and that raises an
  // exception.
  EXPECT_THROW(manager->LoadEnviromentData("weather", "short"), ArgumentError);
  EXPECT_EQ(RenderSettings::Current().fogEndDistance, 90);
}

TEST_F(EnvironmentProcessTest, TreeAnimationCrossFadesInstancedTreesToTheNamedClip) {
  auto& instancing = *gpuanim::InstancedAnimationManager::Instance();
  instancing.useInstancing = true;
  auto pine = engine::GameObject::Create("pine")->AddComponent<gpuanim::InstancedAnimator>();
  pine->animations = {"pine_sway", "pine_idle"};
  auto rock = engine::GameObject::Create("rock")->AddComponent<gpuanim::InstancedAnimator>();
  rock->animations = {"rest"};
  WriteProcess("calm",
               ProcessFile(10, Node(1, "EnviromentTreeAnimator", 0, 0, R"("animationName": "idle")")));
  Make("calm", "calm");
  manager->StartEnvProcess("calm");
  // The file says only "idle", and pine_idle is the clip found for it. The rock has no clip to
  // match, so its index stays at -1.
  EXPECT_EQ(pine->CurrentAnimation(), "pine_idle");
  EXPECT_EQ(rock->CurrentIndex(), -1);
  Step(0.25f);
  EXPECT_FLOAT_EQ(pine->FadeWeight(), 0.5f);
  instancing.useInstancing = false;
}

TEST_F(EnvironmentProcessTest, ADelayUsesUpItsLengthSoAfterAResetItFinishesAtOnce) {
  WriteProcess("wait", ProcessFile(60, Node(1, "EnviromentDelayNode", 0, 3)));
  const auto wait = Make("wait", "wait");
  manager->StartEnvProcess("wait");
  Frames(12);
  const auto& delay = wait->envNodes[0];
  EXPECT_EQ(delay->State(), EnumActionState::Completed);
  manager->ResetProcessAllNode("wait");
  // The first run counted durationTime down to 0 or below and the reset does not refill it. The
  // delay therefore completes within its start step, and the state Start is written over that
  // result.
  delay->Execute();
  EXPECT_EQ(delay->State(), EnumActionState::Start) << "finished inside its start step, then marked started";
  EXPECT_LE(delay->durationTime, 0);
}

}  // namespace
}  // namespace quillon
