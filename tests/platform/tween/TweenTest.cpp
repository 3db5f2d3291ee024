#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/tween/TweenManager.h"

namespace quillon::tween {
namespace {

class TweenTest : public ::testing::Test {
 protected:
  void TearDown() override { TweenManager::Instance().KillAll(); }

  static void Frame(float seconds) { TweenManager::Instance().Update(UpdateType::Normal, seconds, seconds); }

  template <class T>
  static Ref<Tweener<T>> Tween(T& value, T end, float seconds) {
    return To<T>(Delegate<T()>::FromCallable([&value] { return value; }),
                 Delegate<void(T)>::FromCallable([&value](T v) { value = v; }), end, seconds);
  }
};

TEST_F(TweenTest, EndsExactlyOnTheEndValue) {
  float f = 0.1f;
  double d = -3.25;
  int32_t i = 0;
  uint64_t big = 0;
  std::string text = "-----";
  Tween(f, 0.7f, 1.0f)->SetEase(Ease::InOutQuad);
  Tween(d, 1e-7, 1.0f);
  Tween(i, 10, 1.0f)->SetEase(Ease::Linear);
  Tween(big, uint64_t{1} << 63, 1.0f);
  Tween(text, std::string("héllo"), 1.0f)->SetEase(Ease::Linear);
  for (int frame = 0; frame < 6; ++frame) Frame(0.15f);
  EXPECT_EQ(i, 9);  // whole values on the way
  EXPECT_EQ(text, "héll-");
  EXPECT_NE(f, 0.7f);
  Frame(0.5f);
  EXPECT_EQ(i, 10);
  EXPECT_EQ(text, "héllo");
  EXPECT_EQ(f, 0.7f);
  EXPECT_EQ(d, 1e-7);
  EXPECT_EQ(big, uint64_t{1} << 63);
  EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0);
}

TEST_F(TweenTest, ZeroDurationCompletesAtTheFirstStep) {
  int value = 3;
  auto tween = Tween(value, 9, 0.0f);
  int completions = 0;
  tween->OnComplete(Delegate<void()>::FromCallable([&] { ++completions; }));
  EXPECT_EQ(value, 3);
  Frame(0.0f);
  EXPECT_EQ(value, 9);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(tween->IsActive());
}

TEST_F(TweenTest, LoopsDelaysAndDirections) {
  struct Case {
    LoopType type;
    int loops;
    float endValue;
  };
  for (Case c : {Case{LoopType::Restart, 2, 10.0f}, Case{LoopType::Yoyo, 2, 0.0f},
                 Case{LoopType::Yoyo, 3, 10.0f}, Case{LoopType::Incremental, 3, 30.0f}}) {
    float value = 0;
    int steps = 0;
    auto tween = Tween(value, 10.0f, 1.0f);
    tween->SetLoops(c.loops, c.type).SetEase(Ease::Linear).SetDelay(0.5f);
    tween->OnStepComplete(Delegate<void()>::FromCallable([&] { ++steps; }));
    Frame(0.25f);
    EXPECT_EQ(value, 0.0f) << "still waiting for the delay";
    for (int frame = 0; frame < 40; ++frame) Frame(0.1f);
    EXPECT_EQ(value, c.endValue) << static_cast<int>(c.type) << " x" << c.loops;
    EXPECT_EQ(steps, c.loops);
  }
}

TEST_F(TweenTest, CallbacksRunInOrderAndAThrowingOneDoesNotStopTheUpdate) {
  std::vector<std::string> calls;
  auto note = [&calls](const char* what) {
    return Delegate<void()>::FromCallable([&calls, what] { calls.push_back(what); });
  };
  float a = 0;
  float b = 0;
  auto first = Tween(a, 1.0f, 0.2f);
  first->OnStart(note("start")).OnPlay(note("play")).OnComplete(note("complete")).OnKill(note("kill"));
  first->OnUpdate(Delegate<void()>::FromCallable([] { throw std::runtime_error("script failure"); }));
  Tween(b, 1.0f, 0.2f);
  for (int frame = 0; frame < 3; ++frame) Frame(0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "play", "complete", "kill"}));
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 1.0f);
}

TEST_F(TweenTest, TargetsAreReachedAndADestroyedTargetEndsItsTweens) {
  struct Target : Object {
    void Destroy() { MarkDestroyed(); }
  };
  auto target = MakeRef<Target>();
  float value = 0;
  auto tween = Tween(value, 1.0f, 1.0f);
  tween->SetTarget(target);
  EXPECT_EQ(TweenManager::Instance().Pause(target), 1);
  Frame(0.5f);
  EXPECT_EQ(value, 0.0f);
  EXPECT_EQ(TweenManager::Instance().Play(target), 1);
  Frame(0.5f);
  EXPECT_GT(value, 0.0f);
  float seen = value;
  target->Destroy();
  Frame(0.5f);
  EXPECT_EQ(value, seen);
  EXPECT_FALSE(tween->IsActive());
  EXPECT_EQ(TweenManager::Instance().Kill(Ref<Object>()), 0);
}

TEST_F(TweenTest, TheManagerKeepsARunningTweenAliveAndACallbackMayKillIt) {
  float value = 0;
  WeakRef<Tweener<float>> weak;
  {
    auto tween = Tween(value, 1.0f, 1.0f);
    weak = tween;
    tween->OnUpdate(Delegate<void()>::FromCallable([&] {
      if (auto self = weak.Lock()) self->Kill();
    }));
  }
  EXPECT_TRUE(weak.Lock());
  Frame(0.1f);
  EXPECT_FALSE(weak.Lock());
}

TEST_F(TweenTest, RewindAndCompleteByHand) {
  float value = 2;
  std::vector<std::string> calls;
  auto tween = Tween(value, 4.0f, 1.0f);
  tween->SetAutoKill(false);
  tween->OnRewind(Delegate<void()>::FromCallable([&] { calls.push_back("rewind"); }));
  Frame(0.5f);
  tween->Rewind();
  EXPECT_EQ(value, 2.0f);
  EXPECT_FALSE(tween->IsPlaying());
  tween->Complete();
  EXPECT_EQ(value, 4.0f);
  EXPECT_TRUE(tween->IsComplete());
  EXPECT_TRUE(tween->IsActive());
  tween->Restart();
  EXPECT_TRUE(tween->IsPlaying());
  EXPECT_EQ(calls, (std::vector<std::string>{"rewind", "rewind"}));
}

}  // namespace
}  // namespace quillon::tween
