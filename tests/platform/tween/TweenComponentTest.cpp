/*
 * Drives the tween components on real game objects through the engine loop. The tests build an
 * inactive object, fill in the component's fields, activate it and step frames to see where the
 * object or value ends up. The loop belongs to the fixture, but the tweens live in the
 * TweenManager singleton, so teardown kills what is left there before the next test starts.
 */
#include <gtest/gtest.h>

#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenPath.h"

namespace quillon::tween {
namespace {

using engine::GameObject;
using engine::Vector3;

class TweenComponentTest : public ::testing::Test {
 protected:
  void TearDown() override { TweenManager::Instance().KillAll(); }

  // With the default step a frame is a tenth of a second, so 5 frames cover a 0.5 s tween. Tests
  // step past the duration rather than stop exactly on it.
  void Frames(int count, float seconds = 0.1f) {
    for (int i = 0; i < count; ++i) loop.Step(seconds);
  }

  // Settings saved in a scene are in place before the component wakes, so make it on an inactive object.
  template <class T>
  Ref<T> Dormant(Ref<GameObject>& object) {
    object = GameObject::Create("mover");
    object->SetActive(false);
    return object->AddComponent<T>();
  }

  engine::EngineLoop loop;
};

TEST_F(TweenComponentTest, AnimationMovesItsObjectAndRaisesWiredListeners) {
  Ref<GameObject> object;
  auto animation = Dormant<TweenAnimation>(object);
  animation->animationType = AnimationType::LocalMove;
  animation->endValueV3 = Vector3(4, 0, 0);
  animation->duration = 0.5f;
  int completions = 0;
  auto listeners = MakeRef<TweenListeners>();
  listeners->Add(Delegate<void()>::FromCallable([&] { ++completions; }));
  animation->SetCallbackFlag(TweenCallback::Complete);
  animation->SetListeners(TweenCallback::Complete, listeners);
  object->SetActive(true);
  // Activation alone has created the tween; no frame has been stepped yet.
  ASSERT_TRUE(animation->LiveTween());
  Frames(3);
  EXPECT_GT(object->GetTransform()->LocalPosition().x, 0.0f);
  // Eight frames make 0.8 s against a duration of 0.5 s, so the count of 1 also shows that
  // completion is not raised again in the spare frames.
  Frames(5);
  EXPECT_EQ(object->GetTransform()->LocalPosition(), Vector3(4, 0, 0));
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(animation->LiveTween());
}

TEST_F(TweenComponentTest, DestroyingTheObjectEndsItsTween) {
  Ref<GameObject> object;
  auto animation = Dormant<TweenAnimation>(object);
  animation->animationType = AnimationType::Scale;
  animation->endValueV3 = Vector3(2, 2, 2);
  object->SetActive(true);
  // The test keeps its own reference, so the tween can still be asked for its state once the
  // object and component are gone.
  Ref<Tween> tween = animation->LiveTween();
  Frames(2);
  engine::EngineObject::Destroy(object);
  Frames(2);
  EXPECT_FALSE(tween->IsActive());
  EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0);
}

TEST_F(TweenComponentTest, PathGoesThroughItsWaypointsAtAnEvenSpeed) {
  std::vector<Vector3> corners{Vector3(3, 0, 0), Vector3(3, 1, 0)};
  // The path from the origin is 3 + 1 = 4 units long. Progress 0.75 is 3 units, exactly the
  // corner, and 0.875 is 3.5 units, halfway up the second leg.
  EXPECT_EQ(TweenPath::PointAt(Vector3(), corners, 0.75f), Vector3(3, 0, 0));
  EXPECT_EQ(TweenPath::PointAt(Vector3(), corners, 0.875f), Vector3(3, 0.5f, 0));
  EXPECT_EQ(TweenPath::PointAt(Vector3(), {}, 0.5f), Vector3());

  Ref<GameObject> object;
  auto path = Dormant<TweenPath>(object);
  path->waypoints = corners;
  // Relative waypoints are added to the position the object has when it wakes, so (3, 1, 0) from
  // (0, 0, 5) ends at (3, 1, 5).
  path->isRelative = true;
  path->easeType = Ease::Linear;
  path->duration = 1.0f;
  object->GetTransform()->SetPosition(Vector3(0, 0, 5));
  object->SetActive(true);
  Frames(11);
  EXPECT_EQ(object->GetTransform()->Position(), Vector3(3, 1, 5));
}

TEST_F(TweenComponentTest, WithoutAutoPlayTheTweenWaitsForPlay) {
  Ref<GameObject> object;
  auto animation = Dormant<TweenAnimation>(object);
  animation->animationType = AnimationType::Value;
  animation->endValueFloat = 10;
  animation->autoPlay = false;
  object->SetActive(true);
  Frames(5);
  EXPECT_EQ(animation->CurrentValue(), 0.0f);
  animation->Play();
  Frames(12);
  EXPECT_EQ(animation->CurrentValue(), 10.0f);
}

}  // namespace
}  // namespace quillon::tween
