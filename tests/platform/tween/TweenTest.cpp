/*
 * Checks tweens without game objects or an engine loop: each tween reads and writes a plain
 * variable through delegates, and the tests call the manager's Update with the time step they
 * want. They cover end values, loops, delays, callbacks, lifetime, manual control and the easing
 * curves, the last against a reference table read from a text file. The manager is a singleton
 * shared by all tests, so teardown kills its remaining tweens.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/tween/TweenManager.h"

namespace quillon::tween {
namespace {

class TweenTest : public ::testing::Test {
 protected:
  void TearDown() override { TweenManager::Instance().KillAll(); }

  // The same seconds go in for both time arguments. A step of zero is allowed and still runs the
  // update.
  static void Frame(float seconds) { TweenManager::Instance().Update(UpdateType::Normal, seconds, seconds); }

  // The delegates hold a reference to the caller's variable, not a copy, so the variable must stay
  // alive for as long as the tween can be updated.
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
  // Six frames of 0.15 s reach 0.9 of the second. The integer is then at 9, and four of the five
  // characters are replaced. Characters are counted, not bytes: é takes two bytes in UTF-8 and
  // still counts once.
  for (int frame = 0; frame < 6; ++frame) Frame(0.15f);
  EXPECT_EQ(i, 9);  // whole values on the way
  EXPECT_EQ(text, "héll-");
  EXPECT_NE(f, 0.7f);
  // This goes to 1.4 s, well past the end. The comparisons below are exact, so the last step has
  // to write the end value itself: start plus difference, such as -3.25 + (1e-7 + 3.25), can miss
  // it by rounding.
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
  // Creating the tween writes nothing; the value changes in the first update, even one of zero
  // seconds.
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
  // Yoyo turns back on every second loop, so 2 loops end at the start and 3 at the end value.
  // Incremental begins each loop where the last one ended: 3 loops of 10 give 30.
  for (Case c : {Case{LoopType::Restart, 2, 10.0f}, Case{LoopType::Yoyo, 2, 0.0f},
                 Case{LoopType::Yoyo, 3, 10.0f}, Case{LoopType::Incremental, 3, 30.0f}}) {
    float value = 0;
    int steps = 0;
    auto tween = Tween(value, 10.0f, 1.0f);
    tween->SetLoops(c.loops, c.type).SetEase(Ease::Linear).SetDelay(0.5f);
    tween->OnStepComplete(Delegate<void()>::FromCallable([&] { ++steps; }));
    Frame(0.25f);
    EXPECT_EQ(value, 0.0f) << "still waiting for the delay";
    // Forty frames are 4 s, enough for the longest case: 0.25 s of delay left plus three loops of
    // 1 s.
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
  // This throws in the update of the first tween. The second one is created after it, so b
  // reaching 1 shows that the update went on, and a reaching 1 that the throwing tween did too.
  first->OnUpdate(Delegate<void()>::FromCallable([] { throw std::runtime_error("script failure"); }));
  Tween(b, 1.0f, 0.2f);
  for (int frame = 0; frame < 3; ++frame) Frame(0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "play", "complete", "kill"}));
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 1.0f);
}

TEST_F(TweenTest, TargetsAreReachedAndADestroyedTargetEndsItsTweens) {
  // Lets the test mark the object destroyed while its Ref still holds it, as happens to an engine
  // object that scripts still refer to.
  struct Target : Object {
    void Destroy() { MarkDestroyed(); }
  };
  auto target = MakeRef<Target>();
  float value = 0;
  auto tween = Tween(value, 1.0f, 1.0f);
  tween->SetTarget(target);
  // Pause, Play and Kill by target return how many tweens they reached.
  EXPECT_EQ(TweenManager::Instance().Pause(target), 1);
  Frame(0.5f);
  EXPECT_EQ(value, 0.0f);
  EXPECT_EQ(TweenManager::Instance().Play(target), 1);
  Frame(0.5f);
  EXPECT_GT(value, 0.0f);
  float seen = value;
  target->Destroy();
  // The tween ends without writing once more, so the value stays where it was before the target
  // went.
  Frame(0.5f);
  EXPECT_EQ(value, seen);
  EXPECT_FALSE(tween->IsActive());
  EXPECT_EQ(TweenManager::Instance().Kill(Ref<Object>()), 0);
}

TEST_F(TweenTest, TheManagerKeepsARunningTweenAliveAndACallbackMayKillIt) {
  float value = 0;
  // A strong reference captured by the tween's own callback would form a cycle and keep the tween
  // alive by itself.
  WeakRef<Tweener<float>> weak;
  {
    auto tween = Tween(value, 1.0f, 1.0f);
    weak = tween;
    tween->OnUpdate(Delegate<void()>::FromCallable([&] {
      if (auto self = weak.Lock()) self->Kill();
    }));
  }
  // The local reference ended with the block, so what keeps the tween alive here is the manager.
  EXPECT_TRUE(weak.Lock());
  Frame(0.1f);
  EXPECT_FALSE(weak.Lock());
}

TEST_F(TweenTest, RewindAndCompleteByHand) {
  float value = 2;
  std::vector<std::string> calls;
  auto tween = Tween(value, 4.0f, 1.0f);
  // Without this, Complete would also kill the tween, and Restart below would have nothing to run.
  tween->SetAutoKill(false);
  tween->OnRewind(Delegate<void()>::FromCallable([&] { calls.push_back("rewind"); }));
  Frame(0.5f);
  // Rewind goes back to the start value 2 and leaves the tween paused.
  tween->Rewind();
  EXPECT_EQ(value, 2.0f);
  EXPECT_FALSE(tween->IsPlaying());
  tween->Complete();
  EXPECT_EQ(value, 4.0f);
  EXPECT_TRUE(tween->IsComplete());
  EXPECT_TRUE(tween->IsActive());
  tween->Restart();
  EXPECT_TRUE(tween->IsPlaying());
  // Restart goes through a rewind as well, hence the second entry.
  EXPECT_EQ(calls, (std::vector<std::string>{"rewind", "rewind"}));
}

/// The closed forms of every named curve at many points, computed in double precision by
/// ease_reference.py from their textbook formulas: name, progress and eased value a line.
struct ReferencePoint {
  Ease ease;
  std::string name;
  double progress;
  double value;
};

std::vector<ReferencePoint> ReferenceTable() {
  // The path is relative, so the test must run in the directory that holds the table. If the file
  // does not open, the loop reads no line and the table stays empty, which the count of eases then
  // catches.
  std::ifstream in("ease-reference.txt");
  std::vector<ReferencePoint> points;
  const TypeInfo& eases = DescribeType(TypeTag<Ease>{});
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    ReferencePoint point;
    fields >> point.name >> point.progress >> point.value;
    const std::optional<int64_t> value = eases.EnumValueOf(point.name);
    if (!value) throw std::runtime_error("the reference names an unknown ease: " + point.name);
    point.ease = static_cast<Ease>(*value);
    points.push_back(point);
  }
  return points;
}

double ReferenceValue(const std::vector<ReferencePoint>& table, Ease ease, double progress) {
  for (const ReferencePoint& point : table) {
    // Comparing doubles exactly works because the progress values looked up are multiples of 1/8,
    // which binary floating point holds without rounding.
    if (point.ease == ease && point.progress == progress) return point.value;
  }
  throw std::runtime_error("no reference point");
}

TEST_F(TweenTest, EveryNamedEaseFollowsItsClosedForm) {
  const std::vector<ReferencePoint> table = ReferenceTable();
  std::map<std::string, int> pointsPerEase;
  for (const ReferencePoint& point : table) {
    ++pointsPerEase[point.name];
    // Evaluate works on a float progress while the table is in double precision; the tolerance
    // covers that difference.
    EXPECT_NEAR(Evaluate(point.ease, static_cast<float>(point.progress)), point.value, 1e-5)
        << point.name << " at " << point.progress;
  }
  // Every value the enum names except Unset, which stands for the default curve.
  EXPECT_EQ(pointsPerEase.size(), DescribeType(TypeTag<Ease>{}).values.size() - 1);
  for (const auto& [name, count] : pointsPerEase) EXPECT_GE(count, 60) << name;
  EXPECT_EQ(Evaluate(Ease::Unset, 0.3f), Evaluate(kDefaultEase, 0.3f));
}

TEST_F(TweenTest, OvershootingEasesCarryTheValueBeyondBothEndsAndOnlyTheEndsArePinned) {
  const std::vector<ReferencePoint> table = ReferenceTable();
  struct Case {
    Ease ease;
    double progress;  // a point of the table, where the curve leaves [0, 1]
  };
  for (Case c : {Case{Ease::InBack, 0.25}, Case{Ease::OutBack, 0.5}, Case{Ease::InOutBack, 0.125},
                 Case{Ease::InOutBack, 0.875}, Case{Ease::OutElastic, 0.125}, Case{Ease::InElastic, 0.875},
                 Case{Ease::InOutElastic, 0.625}}) {
    const double eased = ReferenceValue(table, c.ease, c.progress);
    ASSERT_TRUE(eased < 0 || eased > 1) << "the case must overshoot";
    float value = 10;
    int32_t whole = 100;
    auto tween = Tween(value, 20.0f, 2.0f);
    auto wholeTween = Tween(whole, 200, 2.0f);
    tween->SetEase(c.ease);
    wholeTween->SetEase(c.ease);
    Frame(0.0f);
    EXPECT_EQ(value, 10.0f) << "the start value at the start";
    // The tween lasts 2 s, so progress 0.125 is reached after 0.25 s, and the last frame adds the
    // remaining 1.75 s. Multiples of 1/8 keep both steps exact, so the end is really reached.
    Frame(static_cast<float>(c.progress * 2));
    EXPECT_NEAR(value, 10 + 10 * eased, 1e-4) << static_cast<int>(c.ease) << " at " << c.progress;
    // Whole numbers are rounded to the nearest and not held between 100 and 200: an eased value of
    // 1.1 would give 210.
    EXPECT_EQ(whole, static_cast<int32_t>(std::round(100 + 100 * eased))) << static_cast<int>(c.ease);
    Frame(static_cast<float>(2 - c.progress * 2));
    EXPECT_EQ(value, 20.0f) << "the end value at the end";
    EXPECT_EQ(whole, 200);
  }
}

TEST_F(TweenTest, GotoSetsTheValueAtThatTimeAtOnceAndPlaysOnOnlyWhenAsked) {
  struct Case {
    const char* what;
    int loops;
    LoopType type;
    bool pausedBefore;
    float seconds;
    bool andPlay;
    float atOnce;      // the value right after Goto
    float afterFrame;  // and after a further quarter of a second
  };
  for (const Case& c : {
           // The time given to Goto counts across loops. 1.25 s is a quarter into the second loop:
           // 2.5 for Restart, 7.5 for Yoyo on its way back. 2.5 s of Incremental is two full loops
           // and a half: 20 + 5 = 25.
           Case{"paused", 1, LoopType::Restart, true, 0.25f, false, 2.5f, 2.5f},
           Case{"paused, then played", 1, LoopType::Restart, true, 0.25f, true, 2.5f, 5.0f},
           Case{"playing, then paused", 1, LoopType::Restart, false, 0.5f, false, 5.0f, 5.0f},
           Case{"playing on", 1, LoopType::Restart, false, 0.25f, true, 2.5f, 5.0f},
           Case{"second loop", 3, LoopType::Restart, false, 1.25f, true, 2.5f, 5.0f},
           Case{"yoyo coming back", 3, LoopType::Yoyo, false, 1.25f, true, 7.5f, 5.0f},
           Case{"third incremental loop", 3, LoopType::Incremental, false, 2.5f, true, 25.0f, 27.5f},
           Case{"endless loops", -1, LoopType::Restart, true, 7.75f, false, 7.5f, 7.5f},
       }) {
    float value = 0;
    auto tween = Tween(value, 10.0f, 1.0f);
    // The delay is there to show that Goto leaves it out: the playing cases move on by a full 0.25
    // s in the next frame.
    tween->SetEase(Ease::Linear).SetLoops(c.loops, c.type).SetDelay(0.5f);
    if (c.pausedBefore) tween->Pause();
    tween->Goto(c.seconds, c.andPlay);
    // No frame has run yet, so Goto itself must have written the value.
    EXPECT_FLOAT_EQ(value, c.atOnce) << c.what;
    EXPECT_EQ(tween->IsPlaying(), c.andPlay) << c.what;
    Frame(0.25f);
    EXPECT_FLOAT_EQ(value, c.afterFrame) << c.what;
    tween->Kill();
  }

  // Back from a later incremental loop to the first, and past the end, which completes the tween.
  float value = 0;
  int completions = 0;
  auto tween = Tween(value, 10.0f, 1.0f);
  tween->SetEase(Ease::Linear).SetLoops(2, LoopType::Incremental);
  tween->OnComplete(Delegate<void()>::FromCallable([&] { ++completions; }));
  tween->Goto(1.5f);
  EXPECT_FLOAT_EQ(value, 15.0f);
  // Going back must also take off what the finished loop had added: 15 was 10 + 5, and half of the
  // first loop is 5.
  tween->Goto(0.5f);
  EXPECT_FLOAT_EQ(value, 5.0f);
  // A time past the total of 2 s is held to the end, which raises OnComplete and, with auto kill
  // left on, ends the tween.
  tween->Goto(9.0f);
  EXPECT_FLOAT_EQ(value, 20.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(tween->IsActive());

  // Completing by hand early lands where the last incremental loop would have ended, too.
  value = 0;
  auto early = Tween(value, 10.0f, 1.0f);
  early->SetLoops(3, LoopType::Incremental);
  early->Complete();
  EXPECT_FLOAT_EQ(value, 30.0f);
}

}  // namespace
}  // namespace quillon::tween
