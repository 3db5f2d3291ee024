#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/loop/UpdateQueue.h"
#include "support/CoreTest.h"

namespace quillon {
namespace {

using Lines = std::vector<std::string>;

// Writes "name queue dt" into a shared journal, and can act on the loop from inside its call.
struct Entry : Object {
  Entry(Lines* journal, std::string name) : journal(journal), name(std::move(name)) {}
  void Tick(float dt) {
    journal->push_back(name + " " + std::to_string(static_cast<int>(dt * 1000.0f + 0.5f)));
    if (then) then(*this);
  }
  UpdateDelegate Callback() { return UpdateDelegate::Bind(this, &Entry::Tick); }
  Lines* journal;
  std::string name;
  std::function<void(Entry&)> then;
};

class GameLoopTest : public testing::CoreTest {
 protected:
  Ref<Entry> Make(std::string name) { return MakeRef<Entry>(&journal, std::move(name)); }
  Ref<Entry> Register(UpdateQueue queue, std::string name) {
    Ref<Entry> entry = Make(std::move(name));
    Loop()->Add(queue, entry->Callback());
    return entry;
  }
  Lines Take() { return std::exchange(journal, {}); }

  Lines journal;
};

TEST_F(GameLoopTest, QueuesRunInTheirPhasesInOrder) {
  Engine().GetClock().SetFixedDeltaTime(0.02f);
  Register(UpdateQueue::LateUpdate3, "late3");
  Register(UpdateQueue::Update2, "update2");
  Register(UpdateQueue::FixedUpdate2, "fixed2");
  Register(UpdateQueue::LateUpdate, "late");
  Register(UpdateQueue::Update, "update");
  Register(UpdateQueue::FixedUpdate, "fixed");
  Register(UpdateQueue::LateUpdate2, "late2");
  EXPECT_EQ(Loop()->TotalCount(), 7);
  Step(0.016f);  // the component starts in this frame; its first calls come with the next
  Take();
  Step(0.004f);  // completes one fixed step of 20 ms
  EXPECT_EQ(Take(),
            (Lines{"fixed 20", "fixed2 20", "update 4", "update2 4", "late 4", "late2 4", "late3 4"}));
  EXPECT_THROW(Loop()->Add(UpdateQueue::Count, Make("x")->Callback()), IndexError);
  EXPECT_THROW(Loop()->Add(static_cast<UpdateQueue>(-1), Make("x")->Callback()), IndexError);
  Loop()->Add(UpdateQueue::None, Make("none")->Callback());
  EXPECT_EQ(Loop()->TotalCount(), 7);
}

TEST_F(GameLoopTest, ChangesDuringAPass) {
  Step();
  Ref<Entry> self = Register(UpdateQueue::Update, "self");
  Ref<Entry> remover = Register(UpdateQueue::Update, "remover");
  Ref<Entry> victim = Register(UpdateQueue::Update, "victim");
  Ref<Entry> adder = Register(UpdateQueue::Update, "adder");
  Ref<Entry> added = Make("added");
  Ref<Entry> lateAdded = Make("next-frame");
  self->then = [&](Entry& entry) { Loop()->Remove(UpdateQueue::Update, entry.Callback()); };
  remover->then = [&](Entry&) { Loop()->Remove(UpdateQueue::Update, victim->Callback()); };
  adder->then = [&](Entry&) {
    Loop()->Add(UpdateQueue::Update, added->Callback());
    adder->then = nullptr;
  };
  Register(UpdateQueue::LateUpdate, "late")->then = [&](Entry& entry) {
    Loop()->Add(UpdateQueue::Update, lateAdded->Callback());
    entry.then = nullptr;
  };
  Step(0.01f);
  EXPECT_EQ(Take(), (Lines{"self 10", "remover 10", "adder 10", "added 10", "late 10"}));
  EXPECT_EQ(Loop()->TotalCount(), 5);  // remover, adder, added, late, next-frame
  Step(0.01f);
  EXPECT_EQ(Take(), (Lines{"remover 10", "adder 10", "added 10", "next-frame 10", "late 10"}));
}

TEST_F(GameLoopTest, DuplicatesAndUnknownRemovals) {
  Step();
  Ref<Entry> twice = Register(UpdateQueue::Update, "twice");
  Loop()->Add(UpdateQueue::Update, twice->Callback());
  Loop()->Remove(UpdateQueue::Update, Make("stranger")->Callback());
  Loop()->Remove(UpdateQueue::Update2, twice->Callback());
  EXPECT_EQ(Loop()->TotalCount(), 2);
  Step(0.01f);
  EXPECT_EQ(Take(), (Lines{"twice 10", "twice 10"}));
  Loop()->Remove(UpdateQueue::Update, twice->Callback());
  Step(0.01f);
  EXPECT_EQ(Take(), (Lines{"twice 10"}));
  EXPECT_EQ(Loop()->TotalCount(), 1);
}

TEST_F(GameLoopTest, MethodsBoundAtCompileTimeCompareByObjectAndMethod) {
  Step();
  Ref<Entry> entry = Make("fixed");
  Loop()->Add(UpdateQueue::Update, UpdateDelegate::Bind<&Entry::Tick>(entry));
  Loop()->Remove(UpdateQueue::Update, UpdateDelegate::Bind<&Entry::Tick>(Make("other")));
  Step(0.01f);
  Loop()->Remove(UpdateQueue::Update, UpdateDelegate::Bind<&Entry::Tick>(entry));
  Step(0.01f);
  EXPECT_EQ(Take(), (Lines{"fixed 10"}));
}

TEST_F(GameLoopTest, ARemovedDelegateThatDropsItsLastHolderLivesUntilItReturns) {
  Step();
  bool finishedAlive = false;
  struct Owner : Object {
    bool* finishedAlive;
    GameLoop* loop;
    std::string state = "alive";
    void Tick(float) {
      loop->Remove(UpdateQueue::Update, UpdateDelegate::Bind(this, &Owner::Tick));
      loop->Clear();
      *finishedAlive = state == "alive";
    }
  };
  {
    auto owner = MakeRef<Owner>();
    owner->finishedAlive = &finishedAlive;
    owner->loop = Loop().Get();
    Loop()->Add(UpdateQueue::Update, UpdateDelegate::Bind(owner, &Owner::Tick));
  }  // only the loop holds the owner now
  Register(UpdateQueue::Update, "cleared");
  Step(0.01f);
  EXPECT_TRUE(finishedAlive);
  EXPECT_TRUE(Take().empty());  // Clear emptied the rest of the running queue
  EXPECT_EQ(Loop()->TotalCount(), 0);
}

TEST_F(GameLoopTest, AClearInsideAPassLetsGoOfTheClearedEntriesWhenThePassEnds) {
  Step();
  WeakRef<Entry> clearer;
  WeakRef<Entry> cleared;
  {
    Ref<Entry> first = Register(UpdateQueue::Update, "clearer");
    first->then = [this](Entry&) { Loop()->Clear(); };
    clearer = first;
    cleared = Register(UpdateQueue::Update, "cleared");
  }  // only the loop holds them now
  Step(0.01f);
  EXPECT_EQ(Take(), (Lines{"clearer 10"}));
  EXPECT_TRUE(clearer.Expired());
  EXPECT_TRUE(cleared.Expired());
}

TEST_F(GameLoopTest, ADelegateMayDestroyTheLoopItRunsIn) {
  Step();
  Register(UpdateQueue::Update, "destroyer")->then = [](Entry&) {
    engine::EngineObject::DestroyImmediate(GameLoopBehaviour::Current()->GetGameObject());
  };
  Register(UpdateQueue::Update, "after");
  Step(0.01f);
  EXPECT_EQ(Take(), (Lines{"destroyer 10", "after 10"}));
  EXPECT_FALSE(GameLoop::Instance());
  GameLoop::SAdd(UpdateQueue::Update, Make("ignored")->Callback());  // no loop: nothing happens
  EXPECT_FALSE(GameLoop::Instance());
  Register(UpdateQueue::Update, "fresh");  // a new component and loop with empty queues
  Step(0.01f);
  EXPECT_EQ(Take(), (Lines{"fresh 10"}));
}

TEST_F(GameLoopTest, ThrowingDelegatesAreReportedEveryFrameAndTheOthersRun) {
  Step();
  Register(UpdateQueue::Update, "thrower")->then = [](Entry&) { throw InvalidOperationError("bad frame"); };
  Register(UpdateQueue::Update, "steady");
  Step(0.01f);
  Step(0.01f);
  EXPECT_EQ(Take(), (Lines{"thrower 10", "steady 10", "thrower 10", "steady 10"}));
  EXPECT_EQ(log.Count(engine::LogType::Error, "GameLoop Update Loop, InvalidOperationError: bad frame"), 2);
}

TEST_F(GameLoopTest, AFrameWithoutRegistrationsStillDrainsAndRunsTasks) {
  Step();
  Lines order;
  Register(UpdateQueue::Update2, "update2")->then = [&](Entry&) {
    GameLoop::SRunInMainThread([&] { order.push_back("handed back"); });
  };
  GameLoop::SRunOnce([&] { order.push_back("task"); });
  Step();
  EXPECT_EQ(order, (Lines{"task", "handed back"}));  // handed back in Update2, run in the same pass
  Loop()->Clear();
  GameLoop::SRunInMainThread([&] { order.push_back("empty frame"); });
  Step();
  EXPECT_EQ(order.back(), "empty frame");
}

TEST_F(GameLoopTest, OneLoopAndOneComponent) {
  Loop();
  EXPECT_THROW(GameLoop(), InvalidOperationError);
  Ref<engine::GameObject> other = engine::GameObject::Create("second");
  other->AddComponent<GameLoopBehaviour>();
  EXPECT_EQ(log.Count(engine::LogType::Exception, "GameLoopBehaviour has been created"), 1);
  EXPECT_NE(GameLoopBehaviour::Current()->GetGameObject(), other);
  GameLoopBehaviour::Init();  // a live one exists: nothing
  EXPECT_EQ(engine::EngineObject::FindObjectsOfType<GameLoopBehaviour>().size(), 2u);
}

}  // namespace
}  // namespace quillon
