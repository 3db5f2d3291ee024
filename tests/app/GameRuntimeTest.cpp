/*
 * Checks the root GameRuntime component: which setters raise events, how a second instance is
 * refused, the main-thread check, the reboot, the handling of a throwing subscriber, camera
 * ownership and the archive key. Each test that needs a runtime builds it through Make, attaches
 * delegates that record into local variables, calls the runtime directly and compares the records.
 * Most calls take effect at once; Step is used where the engine has to start the component or
 * finish a frame.
 */
#include "runtime/root/GameRuntime.h"

#include <thread>

#include "core/events/EventBase.h"
#include "platform/corvane/ServiceKeys.h"
#include "platform/engine/math/LayerMask.h"
#include "platform/engine/render/camera/FlareLayer.h"
#include "platform/engine/render/frame/CommandBuffer.h"
#include "platform/engine/scene/SceneManager.h"
#include "support/AppTest.h"

namespace quillon {
namespace {

class GameRuntimeTest : public testing::AppTest {
 protected:
  // Every call builds a separate object and adds the component to it, so calling it twice attempts
  // a second runtime.
  Ref<GameRuntime> Make() { return engine::GameObject::Create("Quillon")->AddComponent<GameRuntime>(); }
};

TEST_F(GameRuntimeTest, ChangeEventsFireOnChangesOnlyButTheScreenEffectEveryTime) {
  Ref<GameRuntime> runtime = Make();
  std::vector<int32_t> qualities;
  int targets = 0;
  std::vector<bool> effects;
  runtime->qualityChangeEvent.Add(
      Delegate<void(int32_t)>::FromCallable([&](int32_t level) { qualities.push_back(level); }));
  runtime->targetChangeEvent.Add(Delegate<void()>::FromCallable([&] { ++targets; }));
  runtime->screenEffectDelegate.Add(
      Delegate<void(bool)>::FromCallable([&](bool show) { effects.push_back(show); }));

  // Setting the current level again is no change, so only the first move to 2 is recorded out of
  // three calls.
  runtime->SetQualityLevel(0);  // the level at creation
  runtime->SetQualityLevel(2);
  runtime->SetQualityLevel(2);
  EXPECT_EQ(qualities, std::vector<int32_t>{2});

  Ref<engine::Transform> player = engine::GameObject::Create("Player")->GetTransform();
  // The target is null already, so this raises nothing. Setting the player counts once, repeating
  // it does not, and going back to null makes the second event.
  runtime->SetTarget(nullptr);
  runtime->SetTarget(player);
  runtime->SetTarget(player);
  runtime->SetTarget(nullptr);
  EXPECT_EQ(targets, 2);

  runtime->SetShowScreenEffect(true);
  runtime->SetShowScreenEffect(true);
  EXPECT_EQ(effects, (std::vector<bool>{true, true}));
  runtime->SetLodScale(0.5f);
  EXPECT_EQ(runtime->lodScale, 0.5f);
}

TEST_F(GameRuntimeTest, AResolutionChangeRaisesItsEventBeforeTheScriptsHearScreenResize) {
  Ref<GameRuntime> runtime = Make();
  // The starting value cannot be mistaken for the expected 0, so the test also fails if the event
  // is never raised.
  size_t eventsWhenRaised = 99;
  runtime->resolutionChangeEvent.Add(
      Delegate<void()>::FromCallable([&] { eventsWhenRaised = Events().size(); }));
  runtime->OnResolutionChange(1280, 720);
  EXPECT_EQ(eventsWhenRaised, 0u);
  EXPECT_EQ(Events(), std::vector<std::string>{"screen.resize:1280,720"});
}

TEST_F(GameRuntimeTest, ASecondRuntimeIsRefusedAndTheFirstStays) {
  Ref<GameRuntime> first = Make();
  Make();
  EXPECT_EQ(GameRuntime::instance().Get(), first.Get());
  EXPECT_EQ(log.Count(engine::LogType::Exception, "GameRuntime has been created."), 1);
  engine::EngineObject::DestroyImmediate(first->GetGameObject());
  // The refused component did not step in for the first one: once that is destroyed there is no
  // instance at all.
  EXPECT_FALSE(GameRuntime::instance());
}

TEST_F(GameRuntimeTest, TheMainThreadCheckRefusesEveryOtherThread) {
  GameRuntime::RecordMainThreadId();
  EXPECT_TRUE(GameRuntime::IsInMainThread());
  EXPECT_NO_THROW(GameRuntime::CheckInManThread());
  std::string refusal;
  // Starts with the opposite of the expected result, so the check passes only if the thread really
  // wrote to it. The join makes both variables readable afterwards.
  bool onMain = true;
  std::thread([&] {
    onMain = GameRuntime::IsInMainThread();
    // The exception has to be caught inside the thread, because one that leaves a thread function
    // ends the process.
    try {
      GameRuntime::CheckInManThread();
    } catch (const std::exception& failure) {
      refusal = failure.what();
    }
  }).join();
  EXPECT_FALSE(onMain);
  EXPECT_EQ(refusal, "You are not in main thread!");
}

TEST_F(GameRuntimeTest, ARebootAnnouncesItselfAndDestroysBothViews) {
  Ref<GameRuntime> runtime = Make();
  int reboots = 0;
  runtime->dispatcher->Subscribe(EventReboot::StaticType(),
                                 EventCallback::FromCallable([&](const Ref<EventBase>&) { ++reboots; }));
  runtime->launchView = engine::GameObject::Create("Launch");
  Ref<engine::GameObject> updater = engine::GameObject::Create("Updater");
  // The view is held as a component here, yet the whole object must disappear, which the reference
  // to the updater object shows below.
  runtime->updaterView = updater->GetTransform();
  // A separate reference tells the destruction of the object apart from the runtime merely
  // clearing its own field.
  Ref<engine::GameObject> launch = runtime->launchView;
  runtime->OnReboot();
  Step();
  EXPECT_EQ(reboots, 1);
  EXPECT_FALSE(launch);
  EXPECT_FALSE(updater);
  EXPECT_FALSE(runtime->launchView);
  EXPECT_EQ(runtime->GetCurLogSize(), -1.0f) << "no log handler";
}

TEST_F(GameRuntimeTest, ASceneUnloadSubscriberThatThrowsIsLoggedAndGoesNoFurther) {
  Ref<GameRuntime> runtime = Make();
  runtime->sceneUnloadEvent.Add(
      Delegate<void()>::FromCallable([] { throw InvalidOperationError("scene code failed"); }));
  // The subscriber's exception must end inside OnSceneUnload and surface only as one log entry.
  EXPECT_NO_THROW(runtime->OnSceneUnload());
  EXPECT_EQ(log.Count(engine::LogType::Exception, "scene code failed"), 1);
}

TEST_F(GameRuntimeTest, KeepsItsCamerasAcrossScenesEvenWhenASceneBringsItsOwnMainCamera) {
  // The layer is named before the runtime exists so that the guide camera can find it by name.
  // Layer 9 gives the culling mask 1 << 9, which is 512.
  engine::LayerMask::SetLayerName(9, "Guide");
  Ref<GameRuntime> runtime = Make();
  Step();  // starts: listens to scene changes
  ASSERT_TRUE(runtime->mainCamera);
  EXPECT_EQ(runtime->mainCamera->depth, -1);
  EXPECT_TRUE(runtime->mainCamera->GetGameObject()->GetComponent<engine::FlareLayer>());
  EXPECT_EQ(runtime->mainCamera->GetTransform()->Parent().Get(), runtime->GetTransform().Get());
  ASSERT_TRUE(runtime->guideCamera);
  EXPECT_EQ(runtime->guideCamera->cullingMask, 1 << 9);
  EXPECT_EQ(runtime->guideCamera->clearFlags, engine::CameraClearFlags::Depth);
  EXPECT_FALSE(runtime->guideCamera->GetGameObject()->ActiveSelf());

  Ref<engine::Camera> ours = runtime->mainCamera;
  Ref<engine::GameObject> scenes = engine::GameObject::Create("Scene Camera");
  // The tag makes this camera a rival for the main camera role when the scene change is handled.
  scenes->SetTag("MainCamera");
  scenes->AddComponent<engine::Camera>();
  // The change event is raised by hand with two empty scenes, so no scene has to be loaded.
  engine::SceneManager::activeSceneChanged().Invoke(engine::Scene{}, engine::Scene{});
  EXPECT_EQ(runtime->mainCamera.Get(), ours.Get());
  EXPECT_EQ(log.Count(engine::LogType::Log, "OnActiveSceneChanged old"), 1);
}

TEST_F(GameRuntimeTest, TheDataArchiveKeyComesFromTheSetting) {
  const std::vector<uint8_t> key(16, 0x5A);
  ASSERT_TRUE(corvane::ServiceKeys::SetArchiveKey(key));
  std::vector<uint8_t> buffer(24, 0x01);
  // The buffer is longer than the key: its first 16 bytes must be replaced by the key and the
  // remaining 8 must keep their 0x01.
  GameRuntime::LogTest(buffer);
  // The key is shared by the whole process, so it is dropped before the results are compared and
  // does not reach other tests.
  corvane::ServiceKeys::Reset();
  EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + 16), key);
  EXPECT_EQ(std::vector<uint8_t>(buffer.begin() + 16, buffer.end()), std::vector<uint8_t>(8, 0x01));
}

}  // namespace
}  // namespace quillon
