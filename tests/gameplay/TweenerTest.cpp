/*
 * Runs tweens through a real engine loop and checks the factor that reaches the concrete tween.
 * Probe stands in for such a tween and keeps the last factor and finished flag that TweenerBase
 * passes to OnUpdate. The tests cover the easing curves, delay and finish handling, wrapping of
 * repeated tweens and reuse by Begin. The last one follows a factor through to a property of a
 * renderer's material.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "gameplay/tweens/TweenMaterialProperty.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/render/RenderTypes.h"
#include "platform/engine/render/renderer/MeshRenderer.h"

namespace quillon {
namespace {

/// Records what the base hands to its concrete tween.
class Probe final : public Extends<Probe, TweenerBase> {
 public:
  static const TypeInfo& StaticType() {
    static const TypeInfo type = ClassBuilder<Probe, TweenerBase>("Test.TweenProbe").Build();
    return type;
  }
  void OnUpdate(float factor, bool isFinished) override {
    value = factor;
    finished = isFinished;
  }
  // The start lies outside 0..1, so a check for 0 or 1 cannot pass before OnUpdate has run.
  float value = -1;
  bool finished = false;
};

class TweenerTest : public ::testing::Test {
 protected:
  TweenerTest() { engine::RegisterRenderTypes(); }
  void Frames(int count, float seconds) {
    for (int i = 0; i < count; ++i) loop->Step(seconds);
  }
  // Each call makes a new object, so Begin finds no earlier tween there to reuse and tests can
  // hold several at once.
  Ref<Probe> Tween(float duration, TweenerBase::Style style = TweenerBase::Style::Once) {
    Ref<Probe> probe = TweenerBase::Begin<Probe>(engine::GameObject::Create("tweened"), duration);
    probe->style = style;
    return probe;
  }

  // gtest builds a fixture for each test, so each test steps an engine loop of its own. The loop
  // exists before the constructor registers the render types.
  std::unique_ptr<engine::EngineLoop> loop = std::make_unique<engine::EngineLoop>();
};

TEST_F(TweenerTest, EasingsMatchTheirFormulas) {
  auto probe = Tween(1);
  struct Case {
    TweenerBase::Method method;
    bool steeper;
    float in, out;
  };
  // At 0.5 EaseIn gives 1 - sin(pi / 4), about 0.293, and the steeper form squares it to about
  // 0.086. BounceIn at 0.5 is in the arc centred on 0.545454, hence the offset of 0.045454 and a
  // result near 0.766; BounceOut gives the remainder to 1, near 0.234.
  const Case cases[] = {
      {TweenerBase::Method::Linear, false, 0.3f, 0.3f},
      {TweenerBase::Method::EaseIn, false, 0.5f, 1 - std::sin(1.5707964f * 0.5f)},
      {TweenerBase::Method::EaseIn, true, 0.5f, std::pow(1 - std::sin(1.5707964f * 0.5f), 2.0f)},
      {TweenerBase::Method::EaseOut, false, 0.5f, std::sin(1.5707964f * 0.5f)},
      {TweenerBase::Method::EaseInOut, false, 0.25f, 0.25f - 1 / 6.2831855f},
      {TweenerBase::Method::EaseInOut, true, 0.5f, 0.5f},
      // 7.5685 in the first arc, as content was tuned.
      {TweenerBase::Method::BounceIn, false, 0.2f, 7.5685f * 0.04f},
      {TweenerBase::Method::BounceIn, false, 0.5f, 7.5625f * 0.045454f * 0.045454f + 0.75f},
      {TweenerBase::Method::BounceOut, false, 0.5f, 1 - (7.5625f * 0.045454f * 0.045454f + 0.75f)},
      {TweenerBase::Method::Linear, false, 1.5f, 1.0f},  // clamped
  };
  for (const Case& c : cases) {
    probe->method = c.method;
    probe->steeperCurves = c.steeper;
    // Sample applies the curve and passes the result straight to the probe, so no frame is needed
    // between cases.
    probe->Sample(c.in, false);
    EXPECT_NEAR(probe->value, c.out, 1e-5) << static_cast<int>(c.method) << " at " << c.in;
  }
}

TEST_F(TweenerTest, AOnceTweenWaitsForItsDelayAndFinishesOnce) {
  auto probe = Tween(2);
  probe->delay = 1;
  probe->ResetToBeginning();
  int calls = 0;
  // The first finish adds 1. The handler set from inside takes its place and adds 10 on the second
  // finish, which gives the 11 checked at the end; had the outer one stayed as well, the sum would
  // be 12.
  probe->SetOnFinished([&] {
    ++calls;
    EXPECT_TRUE(TweenerBase::current.Get() == probe.Get());
    // Set from inside: kept for the next run, not lost.
    probe->SetOnFinished([&] { calls += 10; });
  });
  // 50 frames of 0.02 s use up the delay of 1 s. The next 50 reach half of the 2 s duration, and
  // 60 more, 1.2 s, pass its end.
  Frames(50, 0.02f);
  EXPECT_EQ(probe->tweenFactor(), 0) << "nothing moves during the delay";
  Frames(50, 0.02f);
  EXPECT_NEAR(probe->tweenFactor(), 0.5f, 0.02f);
  Frames(60, 0.02f);
  EXPECT_EQ(probe->value, 1);
  EXPECT_TRUE(probe->finished);
  EXPECT_FALSE(probe->Enabled());
  EXPECT_EQ(calls, 1);
  // current names the finishing tween while its handler runs and is cleared afterwards.
  EXPECT_TRUE(TweenerBase::current == nullptr);
  probe->PlayReverse();  // the delay applies again
  // 3.2 s cover the delay of 1 s and the 2 s back to 0.
  Frames(160, 0.02f);
  EXPECT_EQ(probe->value, 0);
  EXPECT_EQ(calls, 11);
}

TEST_F(TweenerTest, ZeroDurationsAndRepeatsStayInRange) {
  // A zero duration ends at its end even in a frame far shorter than 1 ms.
  auto instant = Tween(0);
  EXPECT_EQ(instant->amountPerDelta(), 1000);
  // At 1000 a second this frame would add only 0.1 to the factor, so the rate alone does not bring
  // a zero duration to its end.
  Frames(1, 0.0001f);
  EXPECT_EQ(instant->value, 1);
  EXPECT_FALSE(instant->Enabled());
  instant->PlayReverse();
  // No frame is stepped in between: PlayReverse itself takes a zero duration to its other end.
  EXPECT_EQ(instant->value, 0);

  auto pingPong = Tween(1, TweenerBase::Style::PingPong);
  // This local hides the fixture's loop inside the test, while Frames still steps the engine loop.
  auto loop = Tween(1, TweenerBase::Style::Loop);
  Frames(1, 0);  // their start
  loop->PlayReverse();
  Frames(1, 0.25f);
  // The reversed loop goes from 0 to -0.25 and wraps to 0.75.
  EXPECT_NEAR(loop->tweenFactor(), 0.75f, 1e-5) << "a reversed loop wraps instead of sticking at 0";
  // One more second takes pingPong from 0.25 to 1.25, which folds back to 0.75 and turns its
  // direction. The reversed loop makes one full turn and is at 0.75 again.
  Frames(4, 0.25f);  // frames stay under the engine's longest step
  EXPECT_NEAR(pingPong->tweenFactor(), 0.75f, 1e-5);
  EXPECT_EQ(pingPong->direction(), TweenerBase::Direction::Reverse);
  EXPECT_NEAR(loop->tweenFactor(), 0.75f, 1e-5);
  for (auto& tween : {instant, pingPong, loop}) {
    EXPECT_TRUE(std::isfinite(tween->value));
  }
}

TEST_F(TweenerTest, BeginReusesOnlyUngroupedTweens) {
  const Ref<engine::GameObject> object = engine::GameObject::Create("grouped");
  Ref<Probe> grouped = object->AddComponent<Probe>();
  grouped->tweenGroup = 3;
  // A tween with a group other than 0 is passed over, so Begin adds a second component. The next
  // Begin finds that ungrouped one and only gives it the new duration.
  Ref<Probe> fresh = TweenerBase::Begin<Probe>(object, 1);
  EXPECT_NE(fresh, grouped);
  EXPECT_EQ(object->GetComponents<Probe>().size(), 2u);
  EXPECT_EQ(TweenerBase::Begin<Probe>(object, 2), fresh);
  EXPECT_EQ(fresh->duration, 2);
}

TEST_F(TweenerTest, AMaterialPropertyTweenDrivesTheSharedMaterial) {
  const Ref<engine::GameObject> object = engine::GameObject::Create("dissolving");
  auto material = MakeRef<engine::Material>();
  material->SetFloat("_Dissolve", 0.0f);
  object->AddComponent<engine::MeshRenderer>()->SetSharedMaterials(
      std::vector<Ref<engine::Material>>{material});
  auto tween = TweenMaterialProperty::Begin(object, 2, 1);
  ASSERT_TRUE(tween);
  tween->propertyName = "_Dissolve";
  tween->from = 0;
  Frames(50, 0.02f);
  // After 1 s of 2 the value is halfway from 0 to 1. It is read from the very material handed to
  // the renderer, so the tween writes to that object and not to a copy.
  EXPECT_NEAR(material->GetFloat("_Dissolve"), 0.5f, 0.02f);

  // Zero duration: the end value at once, the tween left disabled.
  auto other = engine::GameObject::Create("other");
  other->AddComponent<engine::MeshRenderer>()->SetSharedMaterials(
      std::vector<Ref<engine::Material>>{material});
  auto now = TweenMaterialProperty::Begin(other, 0, 0.25f);
  EXPECT_FALSE(now->Enabled());
  EXPECT_EQ(now->value(), 0) << "no property name yet: reads 0";
  auto bare = engine::GameObject::Create("bare")->AddComponent<TweenMaterialProperty>();
  bare->propertyName = "_Dissolve";
  bare->setValue(3);  // no material: nothing to write, no failure
  EXPECT_EQ(bare->value(), 0);
}

}  // namespace
}  // namespace quillon
