/*
 * Checks the components that turn clip playback and animation events into script calls. Script
 * functions made by Note() append to a shared list, frames of 0.1 s move the clip along, and
 * Heard() returns the list and empties it. Each expectation therefore covers just the calls since
 * the previous Heard(), and skipping one would let old entries leak into the next check.
 */
#include <gtest/gtest.h>

#include <memory>

#include "gameplay/animation/AnimationEventListener.h"
#include "gameplay/animation/AnimationFinishCallback.h"
#include "platform/engine/animation/AnimationTypes.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/object/Transform.h"
#include "platform/lua/State.h"

namespace quillon {
namespace {

/// A door with a one-second clip "open", and script functions that count their calls in `heard`.
class AnimationWatchersTest : public ::testing::Test {
 protected:
  AnimationWatchersTest() {
    engine::RegisterAnimationTypes();
    state.DoString("heard = {}");
    auto open = MakeRef<engine::AnimationClip>();
    open->SetCurve("", engine::Transform::StaticType(), "localPosition.y",
                   engine::AnimationCurve::Linear(0, 0, 1, 1));
    animation = door->AddComponent<engine::Animation>();
    animation->AddClip(open, "open");
  }
  ~AnimationWatchersTest() override {
    // The loop is torn down first and the script state closed after it. Left to the members'
    // reverse declaration order, the state would go before the loop.
    loop.reset();
    state.Close();
  }

  /// A function that appends "tag" and its first argument to `heard`; `body` runs after.
  Ref<lua::LuaFunction> Note(const std::string& tag, const std::string& body = "") {
    // Note("v") called with 7 appends "v7", and called with nothing appends "v", because a nil
    // argument becomes an empty string. The entry is written before `body` runs, so it survives an
    // error raised there.
    return state
        .Load("return function(v) heard[#heard + 1] = '" + tag + "' .. tostring(v or '') " + body + " end",
              "=note")
        ->Call<Ref<lua::LuaFunction>>();
  }
  std::string Heard() {
    state.DoString("text = table.concat(heard, ','); heard = {}");
    return state.Load("return text", "=read")->Call<std::string>();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) loop->Step(0.1f);
  }

  // Members are built in this order and before the constructor body, so the loop exists when the
  // door is created, and the door exists when the clip player is added to it.
  std::unique_ptr<engine::EngineLoop> loop = std::make_unique<engine::EngineLoop>();
  lua::State state;
  Ref<engine::GameObject> door = engine::GameObject::Create("door");
  Ref<engine::Animation> animation;
};

TEST_F(AnimationWatchersTest, AFinishCallbackRunsOncePerPlayAndNotAfterStop) {
  Ref<AnimationFinishCallback> watcher = door->AddComponent<AnimationFinishCallback>();
  // Creation takes the clip player beside it and names the queue; nothing is watched or reported before
  // the first Play.
  EXPECT_EQ(watcher->animationComponent, animation);
  EXPECT_EQ(watcher->updateQueue, UpdateQueue::LateUpdate);
  EXPECT_FALSE(watcher->IsUpdating());
  watcher->finishCallback = Note("done");
  Frames(2);
  EXPECT_EQ(Heard(), "");
  watcher->Play("open");
  // Five frames cover half of the one-second clip, so nothing may be reported yet; the ten after
  // them carry it past the end.
  Frames(5);
  EXPECT_EQ(Heard(), "");
  Frames(10);
  EXPECT_EQ(Heard(), "done");
  Frames(5);
  EXPECT_EQ(Heard(), "") << "one play, one call";

  watcher->Play("open", true);
  Frames(2);
  watcher->Stop();
  // These frames would be long enough to finish the clip, so silence here comes from the Stop and
  // not from too short a wait.
  Frames(15);
  EXPECT_EQ(Heard(), "") << "stopped before the end";

  // Without a clip player the first update counts as the end.
  const Ref<AnimationFinishCallback> bare =
      engine::GameObject::Create("bare")->AddComponent<AnimationFinishCallback>();
  EXPECT_EQ(bare->animationComponent, nullptr);
  bare->finishCallback = Note("bare");
  bare->Play("open");
  Frames(1);
  EXPECT_EQ(Heard(), "bare");
}

TEST_F(AnimationWatchersTest, AWatchedClipReportsItsNameOnceEvenWhenTheReportRaises) {
  Ref<AnimationEvent> watcher = door->AddComponent<AnimationEvent>();
  watcher->SubscribeAnimFinishd(Note("end:", "error('boom')"));
  watcher->PlayAnim("open");
  Frames(15);
  EXPECT_EQ(Heard(), "end:open") << "the watch is cleared before the call";
  watcher->UnsubscribeAnimFinished();
  watcher->PlayAnim("open");
  Frames(15);
  EXPECT_EQ(Heard(), "");
  // Takes the clip player down along with the watcher: after one more frame both handles test
  // false.
  watcher->Dctor();
  Frames(1);
  EXPECT_FALSE(watcher);
  EXPECT_FALSE(animation);
}

TEST_F(AnimationWatchersTest, AnEventListenerPassesEachArgumentAndSendsNothingWhenUnset) {
  Ref<AnimationEventListener> listener = door->AddComponent<AnimationEventListener>();
  listener->OnCallInt(3);  // no callback: nothing
  listener->callback = Note("v");
  // The message is delivered by method name to the components on the door, the way the listener is
  // reached without a direct reference to it.
  door->SendMessage("OnCall");
  door->SendMessage("OnCallInt", Variant(int32_t{7}));
  door->SendMessage("OnCallString", Variant(std::string("step")));
  listener->OnCallFloat(0.5f);
  EXPECT_EQ(Heard(), "v,v7,vstep,v0.5");
  engine::EngineObject::Destroy(listener);
  Frames(1);
  EXPECT_FALSE(listener);
}

}  // namespace
}  // namespace quillon
