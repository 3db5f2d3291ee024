/*
 * Drives the clip-player helpers against a real door object: it queries an empty player, registers
 * one clip whose curve lifts the door, then plays that clip backwards and forwards while reading
 * the door's height back. Each expectation builds on the plays and steps before it, so their order
 * matters.
 */
#include <gtest/gtest.h>

#include <memory>

#include "gameplay/animation/AnimationExtensions.h"
#include "platform/engine/animation/AnimationTypes.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/object/Transform.h"

namespace quillon {
namespace {

TEST(AnimationExtensionsTest, PlayFromEitherEndAndLookUpStates) {
  engine::RegisterAnimationTypes();
  auto loop = std::make_unique<engine::EngineLoop>();
  Ref<engine::GameObject> door = engine::GameObject::Create("door");
  Ref<engine::Animation> animation = door->AddComponent<engine::Animation>();
  EXPECT_FALSE(AnimationExtensions::GetState(animation, 0));
  EXPECT_TRUE(AnimationExtensions::GetAllStates(animation).empty());

  auto open = MakeRef<engine::AnimationClip>();
  open->SetCurve("", engine::Transform::StaticType(), "localPosition.y",
                 engine::AnimationCurve::Linear(0, 0, 2, 4));
  open->SetEvents({{1, "Ping", {}}});
  animation->AddClip(open, "open");
  ASSERT_EQ(AnimationExtensions::GetAllClip(animation), (std::vector<Ref<engine::AnimationClip>>{open}));

  Ref<engine::AnimationState> state = AnimationExtensions::PlayFromEnd(animation, "open");
  ASSERT_TRUE(state);
  EXPECT_FLOAT_EQ(door->GetTransform()->LocalPosition().y, 4.0f);  // sampled at once
  // The curve climbs 2 units per second, so a quarter second backwards takes y from 4 to 3.5, and
  // the next one to 3.
  loop->Step(0.25f);
  EXPECT_FLOAT_EQ(door->GetTransform()->LocalPosition().y, 3.5f);
  animation->Play("open");  // still backwards
  loop->Step(0.25f);
  EXPECT_FLOAT_EQ(door->GetTransform()->LocalPosition().y, 3.0f);

  AnimationExtensions::PlayFromBegin(animation, "open");
  // `state` came from the backward play, so this also shows that both plays act on one state
  // object.
  EXPECT_EQ(state->speed, 1);
  EXPECT_FLOAT_EQ(door->GetTransform()->LocalPosition().y, 0.0f);
  EXPECT_FALSE(AnimationExtensions::PlayFromBegin(animation, "close"));
  AnimationExtensions::ClearEvents(open);
  EXPECT_TRUE(open->events().empty());
}

}  // namespace
}  // namespace quillon
