/*
 * Checks the order, time budget, cancellation and lifetime of queued tasks, and the hand-back of
 * work to the main thread. Tasks write words into a shared journal, so the order of the words is
 * the order in which the tasks ran. The earlier tests run passes by calling Update on the manager
 * directly; the last two start the game loop and let engine frames do it. The base fixture clears
 * the manager's singleton around each test, so ids can be expected to begin at 1.
 */
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/threading/MainThread.h"
#include "support/CoreTest.h"

namespace quillon {
namespace {

using Lines = std::vector<std::string>;

class TaskManagerTest : public testing::CoreTest {
 protected:
  // The closure holds the fixture by pointer and the text by value, so it must not run after the
  // test has ended.
  std::function<void()> Note(std::string text) {
    return [this, text] { journal.push_back(text); };
  }
  // Initialised after the base constructor has reset the singleton. Holding the Ref keeps this
  // manager alive even when a test clears the instance.
  Ref<TaskManager> tasks = TaskManager::Instance();
  Lines journal;
};

TEST_F(TaskManagerTest, HigherPoolsFirstQueuedOrderWithin) {
  EXPECT_EQ(tasks->Add(Note("A"), TaskPriority::Low), 1);
  tasks->Add(Note("B"), TaskPriority::Urgent);
  tasks->Add(Note("C"), TaskPriority::Normal);
  tasks->Add(Note("D"), TaskPriority::High);
  // With no priority given the task joins the Normal pool, which then holds two and runs C before
  // C2.
  tasks->Add(Note("C2"));
  EXPECT_EQ(tasks->GetTotalTaskCount(), 5);
  EXPECT_EQ(tasks->GetPoolTaskCount(TaskPriority::Normal), 2);
  tasks->Update();
  EXPECT_EQ(journal, (Lines{"B", "D", "C", "C2", "A"}));
  EXPECT_EQ(tasks->GetTotalTaskCount(), 0);
  // 3 and -2 lie outside the pools; adding and counting must both throw rather than pick some
  // other pool.
  EXPECT_THROW(tasks->Add(Note("x"), static_cast<TaskPriority>(3)), IndexError);
  EXPECT_THROW(tasks->GetPoolTaskCount(static_cast<TaskPriority>(-2)), IndexError);
}

// A small task is kept inside its action, a big one on the heap: either way its captures live until the
// task has run or been cleared, and die once.
TEST_F(TaskManagerTest, TaskCapturesOfEverySizeDieOnceAfterRunningOrClearing) {
  // The use count of the token shows how many captures are alive, and its value how many tasks
  // ran.
  const auto token = std::make_shared<int>(0);
  const auto small = [token] { ++*token; };
  const auto big = [token, padding = std::array<char, 128>{}] { *token += 1 + padding[0]; };
  for (const bool run : {true, false}) {
    tasks->Add(small);
    tasks->Add(big);
    // The third task reaches the queue through a copy and then moves. A move must empty its
    // source: a capture left behind would make the count below 7 instead of 6.
    TaskAction moved(small);
    TaskAction target = std::move(moved);
    EXPECT_FALSE(moved);
    tasks->Add(std::move(target));
    EXPECT_EQ(token.use_count(), 6);  // the token and two lambdas here, and one in each queued task
    if (run) {
      tasks->Update();
    } else {
      tasks->ClearAll();
    }
    EXPECT_EQ(token.use_count(), 3) << (run ? "run" : "cleared");
  }
  // Only the first round ran its three tasks, each adding 1, since the padding is zeroed; the
  // cleared round adds nothing.
  EXPECT_EQ(*token, 3);
  EXPECT_THROW(TaskAction(std::function<void()>())(), std::bad_function_call);
}

// A pass goes down through the pools and does not return to one it has left. While the Normal task
// runs, its own pool and Low are still to be served, but Urgent is already behind, so that task
// waits for the second Update.
TEST_F(TaskManagerTest, TasksQueuedDuringAPassRunNowOrNextFrameByPriority) {
  tasks->Add([&] {
    journal.push_back("normal");
    tasks->Add(Note("same pool"));
    tasks->Add(Note("lower pool"), TaskPriority::Low);
    tasks->Add(Note("higher pool"), TaskPriority::Urgent);
  });
  tasks->Update();
  EXPECT_EQ(journal, (Lines{"normal", "same pool", "lower pool"}));
  tasks->Update();
  EXPECT_EQ(journal.back(), "higher pool");
}

TEST_F(TaskManagerTest, BudgetZeroRunsOneTaskAPassAndHoldsLowerPools) {
  for (const char* name : {"n1", "n2"}) tasks->Add(Note(name));
  const int64_t cancelled = tasks->Add(Note("never"), TaskPriority::Low);
  tasks->Add(Note("urgent"), TaskPriority::Urgent);
  tasks->Cancel(cancelled);
  // Even a budget of 0 lets a pass take one step, so a queue cannot stall. The passes here run
  // urgent, then n1, then n2, and the fourth drops the cancelled task.
  tasks->Update(0.0f);
  EXPECT_EQ(journal, (Lines{"urgent"}));  // the budget ran out on the pool's last task
  tasks->Update(0.0f);
  tasks->Update(0.0f);
  EXPECT_EQ(journal, (Lines{"urgent", "n1", "n2"}));
  tasks->Update(0.0f);  // the cancelled task is skipped, and counts as the pass's one step
  tasks->Update(0.0f);
  EXPECT_EQ(journal, (Lines{"urgent", "n1", "n2"}));
  EXPECT_EQ(tasks->GetTotalTaskCount(), 0);
}

// The cancelled task sits in a pool that this pass has already left, so the cancellation has to
// outlast the pass. Were it forgotten at the end, the second Update would write "late urgent".
TEST_F(TaskManagerTest, ACancellationForATaskQueuedIntoAFinishedPoolHolds) {
  tasks->Add([&] {
    const int64_t late = tasks->Add(Note("late urgent"), TaskPriority::Urgent);
    tasks->Cancel(late);
  });
  tasks->Update();
  tasks->Update();
  EXPECT_TRUE(journal.empty());
}

TEST_F(TaskManagerTest, IdsKeepRisingAcrossClearsAndClearedTasksNeverRun) {
  tasks->Add(Note("dropped"));
  tasks->Add(Note("dropped too"), TaskPriority::High);
  tasks->Clear(TaskPriority::High);
  EXPECT_EQ(tasks->GetPoolTaskCount(TaskPriority::High), 0);
  tasks->ClearAll();
  tasks->Update();
  EXPECT_TRUE(journal.empty());
  // Ids 1 and 2 went to the dropped tasks. Clearing does not restart the numbering, so an id kept
  // from before cannot name a newer task.
  EXPECT_EQ(tasks->Add(Note("after")), 3);
}

// The High task runs first and throws, which is logged without ending the pass. Then "first"
// starts a nested pass that runs "second" and "clearer"; the latter empties the queue, so
// "cleared" never runs and the outer pass finds nothing left.
TEST_F(TaskManagerTest, TasksMayClearNestOrDropTheQueue) {
  tasks->Add([&] {
    journal.push_back("first");
    tasks->Update();  // a nested pass: must not run "first" again
  });
  tasks->Add(Note("second"));
  tasks->Add([&] {
    journal.push_back("clearer");
    tasks->ClearAll();
    // Drops the singleton in the middle of its own pass; the fixture's Ref keeps the object alive
    // until the pass has unwound.
    TaskManager::ClearInstance();
  });
  tasks->Add(Note("cleared"));
  tasks->Add([] { throw InvalidOperationError("task failed"); }, TaskPriority::High);
  tasks->Update();
  EXPECT_EQ(journal, (Lines{"first", "second", "clearer"}));
  EXPECT_EQ(log.Count(engine::LogType::Exception, "task failed"), 1);
  EXPECT_NE(TaskManager::Instance(), tasks);
  EXPECT_EQ(tasks->GetTotalTaskCount(), 0);
  EXPECT_EQ(tasks->Add(Note("reused node")), 6);  // recycled nodes are sound after all that
  tasks->Update();
  EXPECT_EQ(journal.back(), "reused node");
}

TEST_F(TaskManagerTest, HandBackRunsInTheFrameItArrivesBeforeTheTaskPass) {
  Loop();
  Step();
  // Hand-backs are taken before a frame's task pass. One made by a task has missed its own frame,
  // so it shows up only after the next Step.
  GameLoop::SRunOnce([&] {
    journal.push_back("task");
    GameLoop::SRunInMainThread(Note("from a task"));
  });
  Step();
  EXPECT_EQ(journal, (Lines{"task"}));
  Step();
  EXPECT_EQ(journal, (Lines{"task", "from a task"}));

  AsyncTaskManager::RunInMainThread(Note("cleared"));
  // Clearing discards a hand-back that has not run yet, so the journal keeps its two entries.
  AsyncTaskManager::Clear();
  Step();
  EXPECT_EQ(journal.size(), 2u);
}

TEST_F(TaskManagerTest, WorkerHandBackKeepsOrderAndRunsOnTheMainThread) {
  Loop();
  std::thread worker([&] {
    for (int i = 0; i < 10; ++i) GameLoop::SRunInMainThread(Note(std::to_string(i)));
  });
  // Joining first puts all ten hand-backs in the queue before any further frame, so their order
  // can be compared exactly.
  worker.join();
  // Atomic because the pool thread writes it; the plain flag below is written by the hand-back on
  // the main thread.
  std::atomic<bool> backgroundRan{false};
  bool mainOnMainThread = false;
  AsyncTaskManager::Add(
      [&] {
        backgroundRan = true;
        // A background part that throws is logged, and the main-thread part must still run.
        throw InvalidOperationError("background failed");
      },
      [&] { mainOnMainThread = engine::MainThread::IsCurrent(); });
  // Frames run until the pool thread has finished and handed back; the deadline only bounds a hang on a
  // loaded machine, where a thousand yields can pass before the pool thread is scheduled.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!mainOnMainThread && std::chrono::steady_clock::now() < deadline) {
    Step();
    if (!mainOnMainThread) std::this_thread::yield();
  }
  EXPECT_EQ(journal, (Lines{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
  EXPECT_TRUE(backgroundRan);
  EXPECT_TRUE(mainOnMainThread);
  EXPECT_EQ(log.Count(engine::LogType::Exception, "background failed"), 1);
}

}  // namespace
}  // namespace quillon
