/*
 * Steps an engine loop by hand and checks when timed calls, messages, coroutines and fixed updates
 * run. Runner's routines write lines tagged with the frame number into a shared journal, and the
 * fixture reads and empties it between steps. Because each step passes an explicit delta, the
 * expected frames follow from simple sums and not from real time.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "platform/engine/frame/Time.h"

namespace quillon::engine::testing {
namespace {

using Lines = std::vector<std::string>;

/// A request finished by the test.
class Flag final : public AsyncRequest {
 public:
  // The loop learns of completion by asking, so setting done takes effect at the next Step and not
  // at the moment of the change.
  bool IsDone() const override { return done; }
  bool done = false;
};

/// Runs routines whose progress the test reads from the journal.
class Runner : public Extends<Runner, Probe> {
 public:
  static const TypeInfo& StaticType() {
    static const TypeInfo type = ClassBuilder<Runner, Probe>("Test.Runner").Build();
    return type;
  }

  // Goes through each kind of wait in turn, with a note after every resumption, so the journal
  // shows the frame in which each wait ended.
  Routine Waits(Ref<Flag> flag) {
    Note("begin");
    co_yield nullptr;
    Note("next frame");
    co_await WaitForSeconds{0.05f};
    Note("after seconds");
    co_await flag;
    Note("after request");
    co_await WaitForEndOfFrame{};
    Note("end of frame");
    co_await WaitForFixedUpdate{};
    Note("fixed step");
  }

  // Has no end of its own and runs until something stops it. The yield hands control back each
  // frame; without it the first resumption would not return.
  Routine Forever() {
    for (;;) {
      Note("tick");
      co_yield nullptr;
    }
  }

  // Yields first so that the exception is thrown while the loop resumes the routine, not inside
  // StartCoroutine.
  Routine Fails() {
    co_yield nullptr;
    throw InvalidOperationError("routine broke");
  }

  // Stops itself while it is still running. The code continues up to the next yield and is not
  // resumed after that, so "never" must not reach the journal.
  Routine StopsItself() {
    Note("stopping");
    StopAllCoroutines();
    co_yield nullptr;
    Note("never");
  }

  // The '@' is what Notes() looks for when it picks these lines out of the journal.
  void Note(const char* text) {
    Journal().push_back(std::string(text) + " @" + std::to_string(Time::FrameCount()));
  }
};

class TimedCallsAndRoutines : public EngineTest {
 protected:
  Ref<Runner> MakeRunner() {
    Ref<GameObject> object = GameObject::Create("runner");
    Ref<Runner> runner = object->AddComponent<Runner>();
    runner->onUpdate = nullptr;
    return runner;
  }
  void Frames(int count, float delta = 0.02f) {
    for (int i = 0; i < count; ++i) loop->Step(delta);
  }
  // Takes the journal, so each call returns what was added since the last one. Lines with neither
  // '@' nor "Ping" are dropped; some tests call this just to discard earlier lines.
  std::vector<std::string> Notes() {
    std::vector<std::string> notes;
    for (auto& line : TakeJournal()) {
      if (line.find('@') != std::string::npos || line.find("Ping") != std::string::npos)
        notes.push_back(line);
    }
    return notes;
  }
};

TEST_F(TimedCallsAndRoutines, InvokeRunsOnceAndRepeatingRunsAtMostOncePerFrame) {
  Ref<Runner> runner = MakeRunner();
  runner->Invoke("Ping", 0.05f);
  EXPECT_TRUE(runner->IsInvoking("Ping"));
  Frames(2);  // 0.04 s
  EXPECT_EQ(runner->pings, 0);
  Frames(1);  // 0.06 s
  EXPECT_EQ(runner->pings, 1);
  EXPECT_FALSE(runner->IsInvoking());

  // With a 0.001 s interval about twenty calls fall due in a 0.02 s frame, yet each frame makes
  // one: 1 + 3 frames = 4.
  runner->InvokeRepeating("Ping", 0, 0.001f);
  Frames(3);
  EXPECT_EQ(runner->pings, 4);
  runner->CancelInvoke("Ping");
  Frames(2);
  EXPECT_EQ(runner->pings, 4);

  // An unknown method name is reported as one logged error, does not throw and leaves nothing
  // pending.
  runner->Invoke("NoSuchMethod", 0);
  EXPECT_FALSE(runner->IsInvoking());
  EXPECT_EQ(log->Count(LogType::Error), 1u);
}

// Cancels its own repeating call from inside it.
class SelfCancelling : public Extends<SelfCancelling, Behaviour> {
 public:
  static const TypeInfo& StaticType() {
    static const TypeInfo type = ClassBuilder<SelfCancelling, Behaviour>("Test.SelfCancelling")
                                     .Method("Tick", &SelfCancelling::Tick)
                                     .Build();
    return type;
  }
  void Tick() {
    // Cancels from within the call being run, so the scheduler must tolerate its list changing
    // under it. Five frames therefore give two ticks.
    if (++ticks == 2) CancelInvoke();
  }
  int ticks = 0;
};

TEST_F(TimedCallsAndRoutines, ATimedCallCanCancelItselfAndDiesWithItsBehaviour) {
  Ref<SelfCancelling> ticker = GameObject::Create("ticker")->AddComponent<SelfCancelling>();
  ticker->InvokeRepeating("Tick", 0, 0.02f);
  Frames(5);
  EXPECT_EQ(ticker->ticks, 2);

  Ref<Runner> runner = MakeRunner();
  runner->InvokeRepeating("Ping", 0, 0);
  EngineObject::Destroy(runner->GetGameObject());
  Frames(3);
  // Read through Get(), because using runner-> after the destruction throws, as the last check
  // shows.
  EXPECT_EQ(runner.Get()->pings, 1);  // the frame of the Destroy still ran it
  EXPECT_FALSE(runner.Get()->IsInvoking());
  EXPECT_THROW(runner->Invoke("Ping", 0), NullReferenceError);
}

TEST_F(TimedCallsAndRoutines, MessagesReachTheNamedObjectOnTheMainThread) {
  Ref<Runner> runner = MakeRunner();
  runner->label = "r";
  // Joining the thread ensures the message is posted before the loop steps. Delivery waits for
  // that step.
  std::thread sender([] { EngineLoop::PostMessage("runner", "Tell", "hello"); });
  sender.join();
  EXPECT_TRUE(Notes().empty());
  Frames(1);
  // Reads the whole journal because Notes() would filter out "r.Tell hello".
  std::vector<std::string> journal = Probe::Journal();
  EXPECT_NE(std::find(journal.begin(), journal.end(), "r.Tell hello"), journal.end());
  // In contrast to PostMessage, this call reaches the method at once, without a step.
  runner->SendMessage("Ping");
  EXPECT_EQ(runner->pings, 1);
}

TEST_F(TimedCallsAndRoutines, RoutinesRunToTheirFirstWaitThenResumeInLaterFrames) {
  Ref<Runner> runner = MakeRunner();
  Frames(1);
  Notes();
  auto flag = MakeRef<Flag>();
  Ref<Coroutine> routine = runner->StartCoroutine(runner->Waits(flag));
  ASSERT_TRUE(routine);
  // StartCoroutine itself runs the routine to its first wait, so this line belongs to the current
  // frame.
  EXPECT_EQ(Notes(), (Lines{"begin @1"}));
  Frames(1);
  EXPECT_EQ(Notes(), (Lines{"next frame @2"}));
  Frames(2);  // 0.04 s of the 0.05 s wait
  EXPECT_TRUE(Notes().empty());
  // The wait began in frame 2; frames 3 to 5 add 0.06 s, which passes the 0.05 s.
  Frames(1);
  EXPECT_EQ(Notes(), (Lines{"after seconds @5"}));
  Frames(2);
  EXPECT_TRUE(Notes().empty());
  flag->done = true;
  Frames(1);
  // The request finished, and the end-of-frame wait that follows ends in that same frame.
  EXPECT_EQ(Notes(), (Lines{"after request @8", "end of frame @8"}));
  Frames(1);
  EXPECT_EQ(Notes(), (Lines{"fixed step @9"}));
  EXPECT_TRUE(routine->IsDone());
}

TEST_F(TimedCallsAndRoutines, RoutinesStopWithDeactivationDestructionOrFromInside) {
  Ref<Runner> runner = MakeRunner();
  Ref<Coroutine> ticking = runner->StartCoroutine(runner->Forever());
  Frames(2);
  // One tick comes from StartCoroutine and one from each of the two frames.
  EXPECT_EQ(Notes().size(), 3u);
  runner->SetEnabled(false);  // disabling alone does not stop routines
  Frames(1);
  EXPECT_EQ(Notes().size(), 1u);
  runner->GetGameObject()->SetActive(false);
  Frames(2);
  EXPECT_TRUE(Notes().empty());
  EXPECT_TRUE(ticking->IsDone());
  EXPECT_FALSE(runner->StartCoroutine(runner->Forever()));  // not on an inactive object
  EXPECT_EQ(log->Count(LogType::Error), 1u);

  runner->GetGameObject()->SetActive(true);
  // The routine has already ended when StartCoroutine returns, so there is no handle to give back.
  EXPECT_FALSE(runner->StartCoroutine(runner->StopsItself()));
  Frames(2);
  EXPECT_EQ(Notes(), (Lines{"stopping @5"}));

  runner->StartCoroutine(runner->Forever());
  // Discards the tick written at the start, so that the later check sees just what follows the
  // destruction.
  Notes();
  EngineObject::DestroyImmediate(runner);
  Frames(2);
  EXPECT_TRUE(Notes().empty());
  // The world must also have let go of the stopped routines, not merely ceased to resume them.
  EXPECT_EQ(loop->GetWorld().Routines().Count(), 0u);
}

TEST_F(TimedCallsAndRoutines, AFailingRoutineIsLoggedAndEnds) {
  Ref<Runner> runner = MakeRunner();
  Ref<Coroutine> routine = runner->StartCoroutine(runner->Fails());
  // The exception comes in the first frame; the second shows that the routine is not resumed and
  // logged again.
  Frames(2);
  EXPECT_TRUE(routine->IsDone());
  EXPECT_EQ(log->Count(LogType::Exception), 1u);
}

TEST_F(TimedCallsAndRoutines, TheClockIsSteppedScaledAndCapped) {
  Time::SetTimeScale(0.5f);
  loop->Step(0.1f);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
  loop->Step(2.0f);  // a stall: game time takes at most a third of a second
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f / 3.0f);
  // The cap does not apply to real time, which counts both steps in full: 0.1 + 2.0.
  EXPECT_FLOAT_EQ(Time::RealtimeSinceStartup(), 2.1f);
  EXPECT_EQ(Time::FrameCount(), 2);
  EXPECT_THROW(Time::SetTimeScale(-1), ArgumentError);
}

// Counts fixed steps and reads the delta inside them.
class Stepper : public Extends<Stepper, Behaviour> {
 public:
  static const TypeInfo& StaticType() {
    static const TypeInfo type = ClassBuilder<Stepper, Behaviour>("Test.Stepper").Build();
    return type;
  }
  void FixedUpdate() override {
    ++steps;
    // Inside a fixed step DeltaTime gives the fixed interval, 0.02, even when the frame's own
    // delta is 0.1.
    fixedDelta = Time::DeltaTime();
  }
  int steps = 0;
  float fixedDelta = 0;
};

TEST_F(TimedCallsAndRoutines, FixedStepsFollowTheAccumulatedGameTime) {
  Ref<Stepper> stepper = GameObject::Create("stepper")->AddComponent<Stepper>();
  for (int i = 0; i < 50; ++i) loop->Step(0.01f);
  // 50 frames of 0.01 s make 0.5 s, which holds 25 steps of 0.02 s. The 0.1 s frame that follows
  // adds five at once.
  EXPECT_EQ(stepper->steps, 25);
  loop->Step(0.1f);
  EXPECT_EQ(stepper->steps, 30);
  EXPECT_FLOAT_EQ(stepper->fixedDelta, 0.02f);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.1f);
  // At scale zero no game time builds up, so the frame runs without a fixed step.
  Time::SetTimeScale(0);
  loop->Step(0.1f);
  EXPECT_EQ(stepper->steps, 30);
}

}  // namespace
}  // namespace quillon::engine::testing
