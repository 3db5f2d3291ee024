/*
 * Checks how log messages, background jobs and posted work cross between threads and the main
 * loop. Messages from workers reach threaded listeners without a frame, while the main-thread
 * event receives them when the loop steps; work posted to the main thread waits for a Step in the
 * same way. The thread pool is checked for keeping blocking jobs apart from short ones, for
 * reporting exceptions and for finishing its queue on Shutdown. Listeners and stack settings
 * belong to Debug rather than to a test, so each test must undo what it registers.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "EngineTestSupport.h"
#include "platform/engine/threading/MainThread.h"
#include "platform/engine/threading/ThreadPool.h"

namespace quillon::engine::testing {
namespace {

// Records the main-thread log event; one instance per test.
struct Heard {
  std::vector<std::string> texts;
  std::vector<LogType> types;
  // The thread that ran the listener last, used to show that worker messages are delivered on the
  // thread that calls Step.
  std::thread::id lastThread;
};

class LogAndThreads : public ::testing::Test {
 protected:
  // The default handler, so that the events are raised; its printing goes to the test output.
  LogAndThreads() { Debug::SetLogHandler(nullptr); }
  // The listener captures this fixture, so it has to be removed before the fixture goes away. The
  // stack setting is put back because one test changes it.
  ~LogAndThreads() override {
    Debug::RemoveMessageListener(listener);
    Debug::SetStackTraceLogType(LogType::Log, StackTraceLogType::ScriptOnly);
  }

  // Keeps the delegate in a member, since the destructor needs the same one to remove it.
  void Listen() {
    listener =
        Debug::LogListener::FromCallable([this](const std::string& text, const std::string&, LogType type) {
          heard.texts.push_back(text);
          heard.types.push_back(type);
          heard.lastThread = std::this_thread::get_id();
        });
    Debug::AddMessageListener(listener);
  }

  EngineLoop loop;
  Heard heard;
  Debug::LogListener listener;
};

TEST_F(LogAndThreads, MessagesOfOtherThreadsReachTheMainThreadEventOnce) {
  Listen();
  // Atomic because the counting listener can be called from several worker threads at once.
  std::atomic<int> threaded{0};
  auto counter =
      Debug::LogListener::FromCallable([&](const std::string&, const std::string&, LogType) { ++threaded; });
  Debug::AddThreadedMessageListener(counter);

  Debug::LogWarning("on main");
  std::vector<std::thread> workers;
  for (int i = 0; i < 4; ++i) {
    workers.emplace_back([i] { Debug::LogFormat(LogType::Error, nullptr, "worker {0}", i); });
  }
  // Joining first makes sure the four worker messages have been logged, so their absence from
  // heard shows that they are waiting for a frame.
  for (auto& worker : workers) worker.join();
  EXPECT_EQ(heard.texts, (std::vector<std::string>{"on main"}));
  // One message from the main thread and four from workers, counted before any Step.
  EXPECT_EQ(threaded.load(), 5);

  loop.Step(0.02f);
  ASSERT_EQ(heard.texts.size(), 5u);
  // Index 0 is "on main". The workers finish in no fixed order, so a type shared by their messages
  // is checked rather than a particular text.
  EXPECT_EQ(heard.types[1], LogType::Error);
  EXPECT_EQ(heard.lastThread, std::this_thread::get_id());
  Debug::RemoveThreadedMessageListener(counter);
  Debug::RemoveThreadedMessageListener(counter);  // absent: harmless
}

TEST_F(LogAndThreads, AMessageLoggedInsideAListenerIsNotRaisedAgain) {
  Listen();
  auto echo = Debug::LogListener::FromCallable(
      [](const std::string& text, const std::string&, LogType) { Debug::Log("echo of " + text); });
  Debug::AddMessageListener(echo);
  Debug::Log("first");
  // The echo listener logs again from inside the event. That message is not raised to listeners,
  // which also keeps the echo from triggering itself without end.
  EXPECT_EQ(heard.texts, (std::vector<std::string>{"first"}));
  Debug::RemoveMessageListener(echo);
  Debug::Log("second");
  EXPECT_EQ(heard.texts.size(), 2u);
}

TEST_F(LogAndThreads, ExceptionsCarryTheirTypeAndStacksFollowTheSwitches) {
  std::string lastStack;
  auto keepStack = Debug::LogListener::FromCallable(
      [&](const std::string&, const std::string& stack, LogType) { lastStack = stack; });
  Debug::AddMessageListener(keepStack);
  Listen();
  Debug::LogException(InvalidOperationError("bad state"));
  EXPECT_EQ(heard.texts.back(), "InvalidOperationError: bad state");
  EXPECT_EQ(heard.types.back(), LogType::Exception);
  EXPECT_FALSE(lastStack.empty());

  Debug::SetScriptStackSource([] { return std::string("script.lua:12"); });
  Debug::Log("scripted");
  // With a script source set, the stack passed for a plain log is exactly the text the source
  // returned.
  EXPECT_EQ(lastStack, "script.lua:12");
  Debug::SetStackTraceLogType(LogType::Log, StackTraceLogType::None);
  Debug::Log("plain");
  EXPECT_EQ(lastStack, "");
  Debug::SetStackTraceLogType(LogType::Log, StackTraceLogType::Full);
  Debug::Log("full");
  // Full keeps the script stack at the front and appends further frames, each expected to start
  // with "at".
  EXPECT_NE(lastStack.find("script.lua:12\n  at "), std::string::npos);
  // The source is shared state, so it is cleared before other tests log.
  Debug::SetScriptStackSource(nullptr);
  Debug::RemoveMessageListener(keepStack);
}

TEST_F(LogAndThreads, BlockingJobsDoNotStarveShortOnes) {
  // One ordinary worker is the strictest setting: a single blocking job placed on it would hold up
  // the short job.
  ThreadPool pool(1);
  std::promise<void> release;
  // A shared_future can be copied, so the six jobs each wait on their own copy and one set_value
  // releases them together.
  std::shared_future<void> gate = release.get_future().share();
  std::atomic<int> blockedStarted{0};
  for (int i = 0; i < 6; ++i) {
    pool.RunBlocking([&, gate] {
      ++blockedStarted;
      gate.wait();
    });
  }
  std::promise<void> shortDone;
  pool.Run([&] { shortDone.set_value(); });
  // The time limit turns a starved job into a failed check instead of a hanging test.
  EXPECT_EQ(shortDone.get_future().wait_for(std::chrono::seconds(5)), std::future_status::ready);
  // Every blocking job got a thread of its own rather than queueing behind the others.
  for (int spin = 0; spin < 500 && blockedStarted < 6; ++spin)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(blockedStarted.load(), 6);
  EXPECT_EQ(pool.BlockingThreadCount(), 6u);
  // Must come before Shutdown, which waits for running jobs; these end only once the gate opens.
  release.set_value();
  pool.Shutdown();
  EXPECT_EQ(pool.BlockingThreadCount(), 0u);

  std::atomic<bool> ranAfterShutdown{false};  // the pool starts again on demand
  pool.Run([&] { ranAfterShutdown = true; });
  pool.Shutdown();
  EXPECT_TRUE(ranAfterShutdown);
}

TEST_F(LogAndThreads, AJobThatThrowsIsReportedAndTheWorkerGoesOn) {
  std::vector<std::string> reports;
  // The listener may run on a pool thread, so writes to the list are guarded.
  std::mutex mutex;
  auto onUnhandled = Delegate<void(const std::string&)>::FromCallable([&](const std::string& description) {
    std::lock_guard lock(mutex);
    reports.push_back(description);
  });
  Debug::AddUnhandledExceptionListener(onUnhandled);
  ThreadPool pool(1);
  std::atomic<bool> later{false};
  pool.Run([] { throw IOError("disk gone"); });
  pool.Run([&] { later = true; });
  // Shutdown finishes the queued jobs first, so the flag and the reports can be read afterwards
  // without waiting or locking.
  pool.Shutdown();
  Debug::RemoveUnhandledExceptionListener(onUnhandled);
  EXPECT_TRUE(later);
  ASSERT_EQ(reports.size(), 1u);
  // rfind with position 0 tests for a prefix, leaving the rest of the description free to vary.
  EXPECT_EQ(reports[0].rfind("IOError: disk gone", 0), 0u);
}

TEST_F(LogAndThreads, WorkPostedToTheMainThreadRunsInTheNextFrameInOrder) {
  std::vector<int> order;
  std::thread poster([&] {
    for (int i = 0; i < 3; ++i) MainThread::Post([&order, i] { order.push_back(i); });
  });
  // The posts are complete once the thread has been joined, yet the list is still empty: posting
  // only queues the work.
  poster.join();
  EXPECT_TRUE(order.empty());
  loop.Step(0.02f);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  // Creating a game object away from the main thread is refused with an exception.
  std::thread offMain([] { EXPECT_THROW(GameObject::Create("x"), InvalidOperationError); });
  offMain.join();
}

}  // namespace
}  // namespace quillon::engine::testing
