#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/timer/PriorityTimer.h"
#include "support/CoreTest.h"

namespace quillon {
namespace {

using Lines = std::vector<std::string>;

class PriorityTimerTest : public testing::CoreTest {
 protected:
  PriorityTimerTest() { timer->ManualUpdate = true; }
  std::function<void()> Note(std::string text) {
    return [this, text] {
      fired.push_back(text + "@" + std::to_string(static_cast<int64_t>(timer->getTimeMs())));
    };
  }
  Ref<PriorityTimer> timer = engine::GameObject::Create("Quillon")->AddComponent<PriorityTimer>();
  Lines fired;
};

TEST_F(PriorityTimerTest, ShortTimersFireOnTheNextTickEvenWhenItIsShort) {
  EXPECT_EQ(timer->addTimer(0, Note("zero")), 1);
  timer->addTimer(0.005, Note("five ms"));
  timer->addTimer(0.5, Note("later"));
  timer->tick(1);
  EXPECT_EQ(fired, (Lines{"zero@1", "five ms@1"}));
  timer->tick(498);
  EXPECT_EQ(fired.size(), 2u);
  timer->tick(1);
  EXPECT_EQ(fired.back(), "later@500");
}

TEST_F(PriorityTimerTest, EqualDueTimesFireInSchedulingOrderOverdueInDueOrder) {
  timer->addTimer(0.2, Note("b"));
  timer->addTimer(0.1, Note("a"));
  timer->addTimer(0.2, Note("c"));
  timer->tick(1000);
  EXPECT_EQ(fired, (Lines{"a@1000", "b@1000", "c@1000"}));
}

TEST_F(PriorityTimerTest, RepeatingTimersKeepTheirPhaseAndCatchUpOncePerTick) {
  timer->addLoopTimer(1, 0.1, Note("loop"));
  while (fired.size() < 3) timer->tick(16);
  EXPECT_EQ(fired,
            (Lines{"loop@1008", "loop@1104", "loop@1200"}));  // first ticks at or after 1000, 1100, 1200
  fired.clear();
  timer->tick(1000);  // now at 2200: due at 1300 ... 2200
  for (int frame = 0; frame < 12; ++frame) timer->tick(1);
  EXPECT_EQ(fired.size(), 10u);  // one a tick, for the due times 1300 to 2200
  EXPECT_EQ(fired.back(), "loop@2209");
}

TEST_F(PriorityTimerTest, DeletedTimersNeverFire) {
  const int64_t shortOne = timer->addTimer(0, Note("short"));
  timer->delTimer(shortOne);
  int64_t self = 0;
  int selfCalls = 0;
  self = timer->addLoopTimer(0.05, 0.05, [&] {
    ++selfCalls;
    timer->delTimer(self);
    for (int i = 0; i < 20; ++i) timer->delTimer(100000 + i);  // enough marks for a purge this tick
  });
  for (int i = 0; i < 20; ++i) timer->tick(50);
  EXPECT_TRUE(fired.empty());
  EXPECT_EQ(selfCalls, 1);
  EXPECT_GE(timer->ResetCount, 1);
  EXPECT_EQ(timer->TimerCount, 0);
}

TEST_F(PriorityTimerTest, PurgeDropsMarkedNodesAndKeepsOrder) {
  std::vector<int64_t> handles;
  for (int i = 0; i < 30; ++i) handles.push_back(timer->addTimer(1 + (i % 3) * 0.5, Note(std::to_string(i))));
  for (int i = 0; i < 30; i += 2) timer->delTimer(handles[static_cast<size_t>(i)]);
  timer->tick(1);  // 15 marks over a third of 30: a purge
  EXPECT_EQ(timer->ResetCount, 1);
  EXPECT_EQ(timer->TimerCount, 15);
  timer->tick(5000);
  Lines expected;
  for (int group = 0; group < 3; ++group) {
    for (int i = 1; i < 30; i += 2) {
      if (i % 3 == group) expected.push_back(std::to_string(i) + "@5001");
    }
  }
  EXPECT_EQ(fired, expected);
  const int32_t allocated = timer->TotalNodeCount;
  for (int i = 0; i < 30; ++i) timer->addTimer(1, Note("again"));
  EXPECT_EQ(timer->TotalNodeCount, allocated);  // recycled
}

TEST_F(PriorityTimerTest, CallbacksMayScheduleButNotFireInTheSameTick) {
  timer->addTimer(0, [&] {
    fired.push_back("outer");
    timer->addTimer(0, Note("inner"));
  });
  timer->addTimer(0, [] { throw InvalidOperationError("timer failed"); });
  timer->addLoopTimer(0, 1, nullptr);
  timer->tick(1);
  EXPECT_EQ(fired, (Lines{"outer"}));
  timer->tick(1);
  EXPECT_EQ(fired.back(), "inner@2");
  EXPECT_EQ(log.Count(engine::LogType::Error, "Timer, InvalidOperationError: timer failed"), 1);
  EXPECT_EQ(log.Count(engine::LogType::Error, "PriorityTimer: Callback is null"), 1);
}

TEST_F(PriorityTimerTest, TheClockKeepsWholeMillisecondsAndCarriesFrameFractionsOn) {
  timer->ManualUpdate = false;
  Step(0.0169f);
  EXPECT_EQ(timer->getTimeMs(), 16);
  Step(0.0169f);
  EXPECT_EQ(timer->getTimeMs(), 33) << "16.9 + 16.9 ms";
  timer->ManualUpdate = true;
  Step(0.0169f);
  EXPECT_EQ(timer->getTimeMs(), 33);
}

TEST_F(PriorityTimerTest, TimersFollowRealTimeAtCommonFrameRates) {
  timer->ManualUpdate = false;
  for (const int fps : {30, 50, 60, 144}) {
    int frames = 0;
    bool due = false;
    timer->addTimer(5, [&due] { due = true; });
    while (!due && frames < 1000) {
      Step(1.0f / static_cast<float>(fps));
      ++frames;
    }
    // The timer fires on the first frame that reaches 5 s, give or take one frame of float rounding.
    EXPECT_NEAR(frames, 5 * fps, 1) << fps << " frames a second";
  }
}

TEST_F(PriorityTimerTest, FixedStepModeTicksInWholeSteps) {
  timer->UseFixedDelta = true;
  timer->FixedDeltaTime = 100;
  std::vector<int> tickedAfterFrame;
  for (int frame = 1; frame <= 10; ++frame) {
    const double before = timer->getTimeMs();
    timer->advance(30);
    if (timer->getTimeMs() != before) tickedAfterFrame.push_back(frame);
  }
  EXPECT_EQ(tickedAfterFrame, (std::vector<int>{4, 7, 10}));
  EXPECT_EQ(timer->getTime(), 0.3);
}

}  // namespace
}  // namespace quillon
