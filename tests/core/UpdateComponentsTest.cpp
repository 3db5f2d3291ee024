/*
 * Checks how components and free-standing nodes join, change and leave the queues of the game
 * loop. Three small component types record their calls, and they differ in when they join: on
 * being enabled, at their start, or only when asked. The tests run frames with Step, then compare
 * the recorded calls and the loop's total count, which reveals a registration that was doubled or
 * left behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/loop/UpdateBehaviour.h"
#include "core/loop/UpdateNode.h"
#include "platform/engine/frame/Time.h"
#include "support/CoreTest.h"

namespace quillon {
namespace {

// Counts its calls per phase: each queue group runs in a known pass of the frame.
class Mover : public Extends<Mover, UpdateBehaviourAtEnable> {
 public:
  static const TypeInfo& StaticType() {
    static const TypeInfo type = ClassBuilder<Mover, UpdateBehaviourAtEnable>("Tests.Mover").Build();
    return type;
  }
  // Applies only while updateQueue is None; a configured queue takes precedence.
  UpdateQueue GetRecommendedUpdateQueue() override { return UpdateQueue::LateUpdate; }
  // Fixed and frame passes call the same method, so the clock's flag is what tells them apart.
  void OnUpdate(float) override { calls.push_back(engine::Time::InFixedTimeStep() ? "fixed" : "frame"); }
  std::vector<std::string> calls;
};

// Joins its queue at its start, not when enabled, and therefore goes on updating while disabled.
class Board : public Extends<Board, UpdateBehaviourAtStart> {
 public:
  static const TypeInfo& StaticType() {
    static const TypeInfo type = ClassBuilder<Board, UpdateBehaviourAtStart>("Tests.Board").Build();
    return type;
  }
  UpdateQueue GetRecommendedUpdateQueue() override { return UpdateQueue::LateUpdate3; }
  void OnUpdate(float) override { ++calls; }
  int calls = 0;
};

// Recommends no queue and does not join by itself; a test has to ask for it.
class Plain : public Extends<Plain, UpdateBehaviour> {
 public:
  static const TypeInfo& StaticType() {
    static const TypeInfo type = ClassBuilder<Plain, UpdateBehaviour>("Tests.Plain").Build();
    return type;
  }
  void OnUpdate(float) override { ++calls; }
  int calls = 0;
};

class UpdateComponents : public testing::CoreTest {
 protected:
  template <class T>
  Ref<T> Add(UpdateQueue configured = UpdateQueue::None) {
    // Made apart from its host, because attaching may wake the component at once, and by then the
    // queue must be set.
    auto component = MakeRef<T>();
    component->updateQueue = configured;  // as a saved setting, before creation
    return engine::GameObject::Create("host")->AttachComponent(component).template As<T>();
  }
};

TEST_F(UpdateComponents, EnabledComponentsUseTheRecommendationUnlessConfigured) {
  Ref<Mover> recommended = Add<Mover>();
  Ref<Mover> configured = Add<Mover>(UpdateQueue::FixedUpdate);
  EXPECT_EQ(recommended->CurrentUpdateQueue(), UpdateQueue::LateUpdate);
  EXPECT_EQ(configured->CurrentUpdateQueue(), UpdateQueue::FixedUpdate);
  // With the fixed step equal to the frame length, one Step contains one fixed pass.
  Engine().GetClock().SetFixedDeltaTime(0.01f);
  Step(0.01f);
  EXPECT_EQ(recommended->calls, (std::vector<std::string>{"frame"}));
  EXPECT_EQ(configured->calls, (std::vector<std::string>{"fixed"}));
}

TEST_F(UpdateComponents, DisablingRemovesAndEnablingAddsOnce) {
  Ref<Mover> mover = Add<Mover>();
  mover->SetEnabled(false);
  EXPECT_FALSE(mover->IsUpdating());
  EXPECT_EQ(Loop()->TotalCount(), 0);
  // The switch is repeated on purpose: a registration left from an earlier round would raise the
  // count to 2 or make the mover run twice in the frame.
  mover->SetEnabled(true);
  mover->SetEnabled(false);
  mover->SetEnabled(true);
  EXPECT_EQ(Loop()->TotalCount(), 1);
  Step();
  EXPECT_EQ(mover->calls.size(), 1u);
}

TEST_F(UpdateComponents, SetUpdateQueueMovesARegisteredComponent) {
  Engine().GetClock().SetFixedDeltaTime(0.25f);
  Ref<Mover> mover = Add<Mover>();
  Step(0.25f);
  EXPECT_EQ(mover->calls, (std::vector<std::string>{"frame"}));
  mover->calls.clear();
  // The move also has to leave LateUpdate; otherwise the next frame would record "frame" besides
  // "fixed".
  mover->SetUpdateQueue(UpdateQueue::FixedUpdate);
  Step(0.25f);
  EXPECT_EQ(mover->calls, (std::vector<std::string>{"fixed"}));
  EXPECT_EQ(Loop()->TotalCount(), 1);
}

TEST_F(UpdateComponents, SetUpdateQueueBeforeTheLoopExistsRegistersNothing) {
  Ref<Plain> plain = Add<Plain>();
  // The component takes note of its queue and reports itself as updating, but there is no loop to
  // register with.
  plain->SetUpdateQueue(UpdateQueue::Update);
  EXPECT_TRUE(plain->IsUpdating());
  EXPECT_FALSE(GameLoop::Instance());
  plain->StartUpdate();  // same queue: nothing changes, though the loop now exists
  Step();
  Step();
  EXPECT_EQ(plain->calls, 0);
  // Starting again in the same queue does nothing, so it takes a stop and then a start to
  // register; the next frame brings the first call.
  plain->StopUpdate();
  plain->StartUpdate();
  Step();
  EXPECT_EQ(plain->calls, 1);
}

TEST_F(UpdateComponents, StartComponentsKeepRunningWhileDisabledUntilDestroyed) {
  Ref<Board> board = Add<Board>();
  EXPECT_FALSE(board->IsUpdating());  // only from its start
  // This frame both starts the board and calls it once; the frame after disabling adds the second
  // call.
  Step();
  EXPECT_EQ(board->CurrentUpdateQueue(), UpdateQueue::LateUpdate3);
  board->SetEnabled(false);
  Step();
  EXPECT_EQ(board->calls, 2);
  engine::EngineObject::DestroyImmediate(board);
  EXPECT_EQ(Loop()->TotalCount(), 0);
  Step();
}

TEST_F(UpdateComponents, ADestroyedComponentThatNeverWokeLeavesItsQueue) {
  Loop();
  Ref<engine::GameObject> host = engine::GameObject::Create("sleeping");
  // A component on an inactive host is not woken, so leaving the queue must not depend on its
  // having been awake.
  host->SetActive(false);
  Ref<Plain> plain = host->AddComponent<Plain>();
  plain->SetUpdateQueue(UpdateQueue::Update);
  EXPECT_EQ(Loop()->TotalCount(), 1);
  engine::EngineObject::DestroyImmediate(host);
  EXPECT_EQ(Loop()->TotalCount(), 0);
}

TEST_F(UpdateComponents, NodeRunsForItsTimeThenFinishes) {
  Loop();
  Step(0.016f);  // the loop's component starts
  auto node = MakeRef<UpdateNode>();
  // Frames of 0.2 bring the elapsed time to 0.2, 0.4 and 0.6, hence ratios of 0.4, 0.8 and 1.2.
  // The ratio is not capped at 1. The third frame passes the end, so the node finishes and resets
  // its time, and the fourth frame no longer calls it.
  node->totalTime = 0.5f;
  std::vector<float> ratios;
  int finished = 0, started = 0;
  node->onStart = [&] { ++started; };
  // Captured by reference: a Ref copied into the node's own callback would make the node keep
  // itself alive.
  node->onUpdate = [&] { ratios.push_back(node->Ratio()); };
  node->onFinish = [&] { ++finished; };
  node->Start();
  // Starting a node that is already playing is ignored, so onStart fires once.
  node->Start();
  EXPECT_EQ(started, 1);
  for (int i = 0; i < 4; ++i) Step(0.2f);
  ASSERT_EQ(ratios.size(), 3u);
  EXPECT_NEAR(ratios[0], 0.4f, 1e-5f);
  EXPECT_NEAR(ratios[1], 0.8f, 1e-5f);
  EXPECT_NEAR(ratios[2], 1.2f, 1e-5f);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(node->elapseTime, 0.0f);
  EXPECT_FALSE(node->IsPlaying());
}

TEST_F(UpdateComponents, NodePauseContinuesStopRestartsAndTheJoinedQueueIsLeft) {
  Loop();
  Step();
  auto node = MakeRef<UpdateNode>();
  node->totalTime = 10.0f;
  node->onUpdate = [] {};
  node->Start();
  Step(0.25f);
  // A pause keeps the elapsed time: the frames before and after it add 0.25 each, the paused one
  // nothing. Stop, in contrast, sets the time back to 0.
  node->Pause();
  Step(0.25f);
  node->Start();
  Step(0.25f);
  EXPECT_NEAR(node->elapseTime, 0.5f, 1e-6f);
  node->Stop();
  EXPECT_EQ(node->elapseTime, 0.0f);
  node->Start();
  node->updateQueue = UpdateQueue::LateUpdate2;  // takes effect at the next start
  EXPECT_EQ(node->CurrentQueue(), UpdateQueue::Update);
  // The node must leave the queue it joined, not the one its field now names; otherwise it would
  // stay behind in Update and the count would be 1.
  node->Stop();
  EXPECT_EQ(Loop()->TotalCount(), 0);
  node->Start();
  EXPECT_EQ(node->CurrentQueue(), UpdateQueue::LateUpdate2);
  node->Stop();
}

}  // namespace
}  // namespace quillon
