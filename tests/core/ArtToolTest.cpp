/*
 * Exercises four callback mechanisms: Signal listeners, Timer nodes, Continuation steps and
 * MessageController handlers. Continuations build on the first two, since a waiting step moves on
 * when a signal fires or a timer node runs out. The tests expect effects to be visible as soon as
 * Call, Update, Broadcast or Start returns, and mostly compare a Lines record to check both what
 * ran and in which order. A callback may change the list it is being called from; the pass under
 * way keeps to what was there when it began.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/arttool/ArtTimer.h"
#include "core/arttool/Continuation.h"
#include "core/arttool/MessageController.h"
#include "core/arttool/Signal.h"

namespace quillon::ArtTool {
namespace {

using Lines = std::vector<std::string>;
using Listener = Signal<>::Callback;

// The text is copied into the listener, but lines is held by reference and must outlive every
// signal that can still fire it.
Listener Note(Lines& lines, std::string text) {
  return Listener::FromCallable([&lines, text] { lines.push_back(text); });
}

TEST(Signal, OneShotFiringDisconnectsEveryoneFirst) {
  auto signal = MakeRef<Signal<>>();
  Lines calls;
  // Declared before it is assigned so that the lambda can capture it by reference and connect
  // itself again.
  Listener again;
  again = Listener::FromCallable([&] {
    calls.push_back("again");
    signal->Connect(again);
  });
  signal->Connect(Note(calls, "a"));
  signal->Connect(again);
  signal->Connect(Listener::FromCallable([&] { signal->Connect(Note(calls, "late")); }));
  // The first firing takes all three listeners off the signal. What they connect meanwhile,
  // "again" and then "late", forms the list of the second firing; "a" isn't reconnected and stays
  // silent.
  signal->Call();
  EXPECT_EQ(calls, (Lines{"a", "again"}));
  signal->Call();
  EXPECT_EQ(calls, (Lines{"a", "again", "again", "late"}));

  auto throwing = MakeRef<Signal<int>>();
  int after = 0;
  throwing->Connect(
      Signal<int>::Callback::FromCallable([](int) { throw InvalidOperationError("listener failed"); }));
  throwing->Connect(Signal<int>::Callback::FromCallable([&](int value) { after += value; }));
  // The exception reaches the caller and the second listener is skipped. Since disconnecting comes
  // before calling, the signal is empty even so.
  EXPECT_THROW(throwing->Call(1), InvalidOperationError);
  EXPECT_TRUE(throwing->Empty());
  EXPECT_EQ(after, 0);
}

TEST(Signal, PersistentSignalKeepsListenersAndRemovesTheLastOccurrence) {
  Signal<int, std::string> signal(true);
  Lines calls;
  auto a = Signal<int, std::string>::Callback::FromCallable(
      [&](int n, std::string text) { calls.push_back(text + std::to_string(n)); });
  auto b = Signal<int, std::string>::Callback::FromCallable([&](int, std::string) {
    calls.push_back("b");
    signal.Remove(a);  // the firing already took its list
  });
  signal.Connect(a);
  signal.Connect(b);
  signal.Connect(a);
  // The list is a, b, a. Removing one a from inside b leaves a, b for later, while this firing
  // still runs all three.
  signal.Call(1, "a");
  EXPECT_EQ(calls, (Lines{"a1", "b", "a1"}));
  signal.Remove(b);
  // A listener that was not connected is ignored: the next call still reaches the one remaining a,
  // and would record nothing if the first removal had taken both.
  signal.Remove(Signal<int, std::string>::Callback::FromCallable([](int, std::string) {}));
  calls.clear();
  signal.Call(2, "a");
  EXPECT_EQ(calls, (Lines{"a2"}));
  signal.Remove(a);
  EXPECT_TRUE(signal.Empty());
}

TEST(ArtTimer, NodesFireOldestFirstAndStartedOnesWaitForTheNextUpdate) {
  auto timer = MakeRef<Timer>();
  Lines fired;
  timer->Start(1, [&] { fired.push_back("A"); });
  timer->Start(1, [&] {
    fired.push_back("B");
    timer->Start(0, [&] { fired.push_back("started in B"); });
  });
  // A negative duration is due at the next update but gains no precedence: it fires third, by
  // order of starting.
  timer->Start(-1, [&] { fired.push_back("negative"); });
  timer->Update(1);
  EXPECT_EQ(fired, (Lines{"A", "B", "negative"}));
  // The node left over is the one started in B. Its duration of 0 doesn't let it join the pass
  // that created it, and Update(0) is then enough to fire it.
  EXPECT_EQ(timer->NodeCount(), 1u);
  timer->Update(0);
  EXPECT_EQ(fired.back(), "started in B");
  EXPECT_EQ(timer->NodeCount(), 0u);
}

TEST(ArtTimer, ACallbackMayUpdateItsOwnTimer) {
  // The nested update finishes and drops nodes that the outer walk still has to reach.
  auto timer = MakeRef<Timer>();
  Lines fired;
  timer->Start(1, [&] { fired.push_back("oldest"); });
  // The node has to count as finished before its callback runs; if the nested pass fired it again,
  // the updates would recurse without end.
  timer->Start(1, [&] {
    fired.push_back("nested");
    timer->Update(1);
  });
  // The paused node doesn't fire, and it doesn't stay either: the count of 1 below is "late"
  // alone.
  timer->Start(1, [&] { fired.push_back("middle"); })->SetPause(true);
  timer->Start(2, [&] { fired.push_back("newest"); });
  timer->Start(5, [&] { fired.push_back("late"); });
  timer->Update(1);
  // The nested pass advanced "newest" once and the outer pass again; "late" has 3 s left.
  EXPECT_EQ(fired, (Lines{"oldest", "nested", "newest"}));
  EXPECT_EQ(timer->NodeCount(), 1u);
  timer->Update(2.5f);
  EXPECT_EQ(fired, (Lines{"oldest", "nested", "newest"}));
  timer->Update(0.5f);
  EXPECT_EQ(fired.back(), "late");
  EXPECT_EQ(timer->NodeCount(), 0u);
}

TEST(ArtTimer, ScaleCancelRestartAndTheTimerSignal) {
  auto timer = MakeRef<Timer>();
  Lines fired;
  int updates = 0;
  timer->TimerSignal()->Connect(Listener::FromCallable([&] { ++updates; }));
  // With scale 0 the update of 10 advances the nodes by nothing, yet the timer signal still fires.
  timer->SetScale(0);
  Ref<TimerNode> node = timer->Start(0.5f, [&] { fired.push_back("first"); });
  node->Start(0.5f, [&] { fired.push_back("second"); });  // keeps the first callback
  timer->Update(10);
  EXPECT_TRUE(fired.empty());
  EXPECT_EQ(updates, 1);
  timer->SetScale(1);
  timer->Update(1);
  EXPECT_EQ(fired, (Lines{"first"}));
  EXPECT_EQ(updates, 1);  // one-shot: heard only the next update

  // Start on a node returns a function that cancels it. Cancelling only marks the node, so it is
  // counted until the next update drops it without firing.
  auto cancel = timer->Start(1, [&] { fired.push_back("cancelled"); })->Start(1, nullptr);
  cancel();
  EXPECT_EQ(timer->NodeCount(), 1u);
  timer->Update(5);
  EXPECT_EQ(timer->NodeCount(), 0u);
  EXPECT_EQ(fired, (Lines{"first"}));
}

// A step that finishes at once. The text is stored before Next hands control on, so the lines keep
// the order of the steps even if later ones run inside that call.
YieldCallback Record(Lines& lines, std::string text) {
  return [&lines, text](const Ref<Continuation>& con) {
    lines.push_back(text);
    con->Next();
  };
}

TEST(Continuation, RunsStepsAndCallsCompleteOnce) {
  Lines events;
  // With no steps the sequence completes inside Start. Exiting it afterwards does nothing, so a
  // continuation reports either completion or exit, not both.
  Ref<Continuation> empty = Continuation::Start(
      Steps({}), [&] { events.push_back("complete"); }, [&] { events.push_back("exit"); });
  EXPECT_TRUE(empty->Complete());
  EXPECT_EQ(events, (Lines{"complete"}));
  Continuation::ExitContinuation(empty);
  EXPECT_EQ(events, (Lines{"complete"}));

  // The IDs are consecutive only because no other continuation starts between these two
  // statements.
  const int32_t first = Continuation::Start(Steps({}))->CondID();
  EXPECT_EQ(Continuation::Start(Steps({}))->CondID(), first + 1);

  events.clear();
  Continuation::Start(Steps({Record(events, "one"), Record(events, "two")}),
                      [&] { events.push_back("complete"); });
  EXPECT_EQ(events, (Lines{"one", "two", "complete"}));
  // An empty callback is not skipped as a step; the error comes out of Start itself.
  EXPECT_THROW(Continuation::Start(Steps({YieldCallback()})), NullReferenceError);
}

TEST(Continuation, SignalWaitsAdvanceOnceAndLeaveTheSignal) {
  auto signal = MakeRef<Signal<int>>(true);  // keeps its listeners: the wait must still leave it
  Lines events;
  Ref<Continuation> con = Continuation::Start(Steps(
      {Continuation::WaitForSignal<int>(signal, [&](int n) { events.push_back("got " + std::to_string(n)); }),
       [&](const Ref<Continuation>&) { events.push_back("waiting forever"); }}));
  // The wait leaves the signal as it advances, so the 8 finds no listener. The second step doesn't
  // call Next and therefore holds the sequence there.
  signal->Call(7);
  signal->Call(8);
  EXPECT_EQ(events, (Lines{"got 7", "waiting forever"}));
  EXPECT_TRUE(signal->Empty());

  auto oneShot = MakeRef<Signal<>>();
  bool exited = false;
  Ref<Continuation> waiting =
      Continuation::Start(Continuation::SignalTask<>(oneShot), nullptr, [&] { exited = true; });
  waiting->Exit();
  EXPECT_TRUE(exited);
  EXPECT_TRUE(oneShot->Empty());
  oneShot->Call();
  // Complete() is also true after an exit: it tells that the continuation is over, not that its
  // steps all ran.
  EXPECT_TRUE(waiting->Complete());
}

TEST(Continuation, TimedWaitsAndExitBeforeTheEnd) {
  auto timer = MakeRef<Timer>();
  Lines events;
  // The returned reference is dropped here, so the pending wait itself has to keep the
  // continuation alive until the timer fires.
  Continuation::Start(Continuation::WaitForSecondsTask(1, timer, [&] { events.push_back("elapsed"); }),
                      [&] { events.push_back("complete"); });
  timer->Update(0.5f);
  EXPECT_TRUE(events.empty());
  timer->Update(0.5f);
  EXPECT_EQ(events, (Lines{"elapsed", "complete"}));

  Ref<Continuation> cut =
      Continuation::Start(Continuation::WaitForSecondsTask(1, timer, [&] { events.push_back("never"); }));
  // Exit also cancels the wait's timer node, so the update below drops it without calling the
  // callback.
  cut->Exit();
  timer->Update(2);
  EXPECT_EQ(events.size(), 2u);
  EXPECT_EQ(timer->NodeCount(), 0u);
}

TEST(Continuation, NestedWaitsAnyAndAll) {
  Lines events;
  auto a = MakeRef<Signal<>>();
  auto b = MakeRef<Signal<>>();
  // Exiting the loser matters for b's later call, which must not advance the parent a second time.
  Ref<Continuation> any = Continuation::Start(Steps(
      {Continuation::WaitForAnyContinuation({Continuation::SignalTask<>(a), Continuation::SignalTask<>(b)}),
       Record(events, "after any")}));
  a->Call();
  b->Call();
  EXPECT_EQ(events, (Lines{"after any"}));
  EXPECT_TRUE(b->Empty());  // the loser was exited

  events.clear();
  // Steps({}) completes while it is being started, which settles the wait before the second task
  // could connect to a.
  Continuation::Start(Steps({Continuation::WaitForAnyContinuation({Steps({}), Continuation::SignalTask<>(a)}),
                             Record(events, "immediate")}));
  EXPECT_EQ(events, (Lines{"immediate"}));
  EXPECT_TRUE(a->Empty());  // the second was never started

  events.clear();
  Continuation::Start(Steps(
      {Continuation::WaitForAllContinuation({Continuation::SignalTask<>(a), Continuation::SignalTask<>(b)}),
       Record(events, "after all")}));
  a->Call();
  EXPECT_TRUE(events.empty());
  b->Call();
  EXPECT_EQ(events, (Lines{"after all"}));

  events.clear();
  // Only a child's completion can advance this wait, so an empty list blocks the sequence for
  // good.
  Ref<Continuation> never =
      Continuation::Start(Steps({Continuation::WaitForAllContinuation({}), Record(events, "unreachable")}));
  EXPECT_FALSE(never->Complete());
  Continuation::Start(Steps(
      {Continuation::WaitForNextContinuation(Steps({Record(events, "child")})), Record(events, "parent")}));
  EXPECT_EQ(events, (Lines{"child", "parent"}));

  bool childExited = false;
  Ref<Continuation> parent = Continuation::Start(Steps(
      {Continuation::WaitForNextContinuation(Continuation::SignalTask<>(a), [&] { childExited = true; })}));
  // Exit passes down to the running child, which runs its own exit callback and disconnects from
  // a.
  parent->Exit();
  EXPECT_TRUE(childExited);
  EXPECT_TRUE(a->Empty());
}

TEST(MessageController, BroadcastsToTheHandlersRegisteredWhenItBegan) {
  // The controller is a shared instance; starting from a new one keeps out handlers registered
  // elsewhere.
  MessageController::ClearInstance();
  Ref<MessageController> board = MessageController::Instance();
  Lines heard;
  auto handler = MessageHandler::FromCallable([&](const std::vector<Variant>& body) {
    // Broadcast delivers its single argument as a list of one. A failing ASSERT leaves only this
    // lambda, not the test.
    ASSERT_EQ(body.size(), 1u);
    heard.push_back(body[0].AsString());
  });
  board->Broadcast("nobody", Variant("ignored"));
  board->Register(MessageHeads::CAMERA_TARGETINIT, handler);
  board->Register(MessageHeads::CAMERA_TARGETINIT, handler);
  // This handler adds a third copy and then clears the name. The running broadcast hears neither
  // change and yields "target" twice; the next one finds no handlers.
  board->Register(MessageHeads::CAMERA_TARGETINIT,
                  MessageHandler::FromCallable([&](const std::vector<Variant>&) {
                    board->Register(MessageHeads::CAMERA_TARGETINIT, handler);
                    board->ClearByName(MessageHeads::CAMERA_TARGETINIT);
                  }));
  board->Broadcast(MessageHeads::CAMERA_TARGETINIT, Variant("target"));
  EXPECT_EQ(heard, (Lines{"target", "target"}));
  board->Broadcast(MessageHeads::CAMERA_TARGETINIT, Variant("cleared"));
  EXPECT_EQ(heard.size(), 2u);
  // ClearByName empties the handler list but keeps the name known, whereas ClearAll below forgets
  // names too.
  EXPECT_TRUE(board->IsKnown(MessageHeads::CAMERA_TARGETINIT));
  board->Register("twice", handler);
  board->Register("twice", handler);
  // Removes one registration of the two, so the broadcast is heard once.
  board->Remove("twice", handler);
  board->Broadcast("twice", Variant("once"));
  EXPECT_EQ(heard.back(), "once");
  EXPECT_EQ(heard.size(), 3u);
  board->ClearAll();
  EXPECT_FALSE(board->IsKnown("twice"));
}

}  // namespace
}  // namespace quillon::ArtTool
