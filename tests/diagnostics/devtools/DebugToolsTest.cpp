/*
 * Exercises small debugging helpers against a simulated engine: scene tree drawing, object
 * collection monitoring, particle counts, key-driven animation, transform mirroring and a
 * colour-space test screen. Each test builds its objects in code, sets their fields, then advances
 * frames with Step and reads back what the helper left in its fields or in engine state. Order
 * matters throughout, since fields and input have to be in place before the Step that is to see
 * them. Some tests also change state that outlives their own objects, such as the timer instance
 * and the working directory, and put it back at the end.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/support/CoreTest.h"
#include "core/timer/PriorityTimer.h"
#include "diagnostics/devtools/ObjectGCMonitor.h"
#include "diagnostics/devtools/ParticleSystemProfiler.h"
#include "diagnostics/devtools/PlayAnimationForDebug.h"
#include "diagnostics/devtools/SceneDebugTool.h"
#include "diagnostics/devtools/TestUILinearSpace.h"
#include "diagnostics/devtools/TransformDebug.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/render/frame/DebugDraw.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/lua/State.h"
#include "scene/streaming/SceneQuadTree.h"

namespace quillon {
namespace {

using engine::Color;
using engine::Vector3;

class DebugTools : public testing::CoreTest {
 protected:
  /// Frames of a quarter second, short enough that game time keeps up with them.
  void Seconds(int seconds) {
    // Four steps of 0.25 s make one second, so Seconds(6) runs 24 frames.
    for (int i = 0; i < seconds * 4; ++i) Step(0.25f);
  }
};

TEST_F(DebugTools, QuadtreeCountsAndBoxesFollowTheNodes) {
  Ref<SceneMgr> manager = engine::GameObject::Create("scene")->AddComponent<SceneMgr>();
  auto tree = MakeRef<SceneQuadTree>(*manager, SceneQuadTreeCreateConfig{});
  // Rectangles are in hundredths of a world unit: 1600 here is drawn below as 16 units, less a 0.2
  // gap.
  auto root = MakeRef<SceneQuadNode>(*tree, RectInt(0, 0, 1600, 1600), false, 0);
  auto shown = MakeRef<SceneQuadNode>(*tree, RectInt(0, 0, 800, 800), true, 1);
  auto hidden = MakeRef<SceneQuadNode>(*tree, RectInt(800, 0, 800, 800), true, 1);
  auto culled = MakeRef<SceneQuadNode>(*tree, RectInt(0, 800, 800, 800), true, 1);
  root->visible = shown->visible = culled->visible = true;
  // Culled and visible are separate flags; this node has both set, so it still counts as a visible
  // leaf but is drawn in its own colour.
  culled->isCulled = true;
  root->SetChild(0, shown);
  root->SetChild(1, hidden);
  root->SetChild(3, culled);  // slot 2 stays empty
  // The root plus three children; the empty slot is skipped rather than counted or followed.
  EXPECT_EQ(SceneDebugTool::CountNode(*root), 4);
  EXPECT_EQ(SceneDebugTool::CountLeaf(*root), 3);
  EXPECT_EQ(SceneDebugTool::CountVisibleLeaf(*root), 2);  // the visible inner node is no leaf
  EXPECT_EQ(SceneDebugTool::CountNode(*hidden), 1);
  EXPECT_EQ(SceneDebugTool::CountVisibleLeaf(*hidden), 0);
  EXPECT_EQ(SceneDebugTool::CountObjects(*root), 0);

  // Copies the cubes out, so the result stays valid after the engine's list is cleared.
  auto cubes = [] {
    return std::vector<engine::WireCube>(engine::DebugDraw::WireCubes().begin(),
                                         engine::DebugDraw::WireCubes().end());
  };
  SceneDebugTool::DrawQuadNode(*manager, *root, 0);  // leaves only, every depth
  std::vector<engine::WireCube> drawn = cubes();
  ASSERT_EQ(drawn.size(), 3u);
  // The 800-wide leaf at the origin spans 8 units, so its centre is at 4 and its side is 8 - 0.2 =
  // 7.8. The height of the centre is the node's depth, 1.
  EXPECT_EQ(drawn[0].center, Vector3(4, 1, 4));
  EXPECT_EQ(drawn[0].size, Vector3(7.8f, 0.8f, 7.8f));
  // Leaves come in slot order: visible is green, hidden red, culled blue.
  EXPECT_EQ(drawn[0].color, Color::Green());
  EXPECT_EQ(drawn[1].color, Color::Red());
  EXPECT_EQ(drawn[2].color, Color::Blue());

  // Cubes stay listed until the frame ends, so without this the three from the previous call would
  // still be there.
  engine::DebugDraw::Clear();
  manager->drawNode = true;
  SceneDebugTool::DrawQuadNode(*manager, *root, 0);
  drawn = cubes();
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_EQ(drawn[0].center, Vector3(8, 0, 8));
  EXPECT_EQ(drawn[0].size, Vector3(15.8f, 0.8f, 15.8f));
  EXPECT_EQ(drawn[0].color, Color::White());  // an inner node at an even depth
  engine::DebugDraw::Clear();
  // The same root passed in as depth 1 is odd, which turns it from white to black.
  SceneDebugTool::DrawQuadNode(*manager, *root, 1);
  EXPECT_EQ(cubes()[0].color, Color::Black());

  engine::DebugDraw::Clear();
  manager->drawOnlyDepth = 2;  // counted from the depth passed in: the children here
  SceneDebugTool::DrawQuadNode(*manager, *root, 1);
  EXPECT_EQ(cubes().size(), 3u);
  Step();
  EXPECT_TRUE(engine::DebugDraw::WireCubes().empty());  // kept for one frame
}

TEST_F(DebugTools, TheCollectionMonitorCallsOnceAfterTheObjectIsGoneOrNeverWhenCancelled) {
  auto timer = engine::GameObject::Create("timer")->AddComponent<PriorityTimer>();
  // The monitor's checks run on game time, so the timer instance is set before anything is
  // monitored.
  PriorityTimer::SetInstance(timer);
  lua::State state;
  state.DoString("called = 0; function onCollected() called = called + 1 end");
  auto monitor = MakeRef<ObjectGCMonitor>();
  Ref<Object> target = MakeRef<ObjectGCMonitor>();
  monitor->Monitor(target, state.GetFunction("onCollected"));
  // The throwing call must not disturb the watch already running: its callback still arrives
  // below.
  EXPECT_THROW(monitor->Monitor(target, nullptr), InvalidOperationError);
  Seconds(6);
  state.DoString("assert(called == 0)");  // still alive at the first check
  // Drops the test's own reference. The monitor must not keep the target alive itself, or the
  // callback would never come.
  target = nullptr;
  Seconds(5);
  state.DoString("assert(called == 1, called)");
  EXPECT_EQ(monitor->monitorHandle(), 0);
  // Ten more seconds show that a finished watch does not fire again.
  Seconds(10);
  state.DoString("assert(called == 1)");

  // The same monitor can be used again once its first watch has ended. The count then stays at 1
  // because Cancel comes before the target is released.
  target = MakeRef<ObjectGCMonitor>();
  monitor->Monitor(target, state.GetFunction("onCollected"));
  monitor->Cancel();
  target = nullptr;
  Seconds(10);
  state.DoString("assert(called == 1)");
  // The instance is static and would otherwise remain set for later tests.
  PriorityTimer::SetInstance(nullptr);
}

TEST_F(DebugTools, TheParticleProfilerSumsItsSystemsAndKeepsThePeak) {
  Ref<engine::GameObject> effect = engine::GameObject::Create("fireworks");
  auto a = effect->AddComponent<engine::ParticleSystem>();
  auto b = engine::GameObject::Create("sparks")->AddComponent<engine::ParticleSystem>();
  Ref<ParticleSystemProfiler> first = ParticleSystemProfiler::Create(effect, {a});
  // Taken before the second Create, because a Ref to a destroyed object tests false even while it
  // is held.
  Ref<engine::GameObject> firstHost = first->GetGameObject();
  Ref<ParticleSystemProfiler> profiler = ParticleSystemProfiler::Create(effect, {a, b});
  EXPECT_FALSE(firstHost);  // replaced at once
  EXPECT_EQ(ParticleSystemProfiler::instance, profiler);
  EXPECT_EQ(profiler->GetGameObject()->Name(), "particlesystem_profilor");

  a->SetParticles(std::vector<engine::Particle>(30));
  b->SetParticles(std::vector<engine::Particle>(12));
  Step();
  EXPECT_EQ(profiler->ps_count, 42);
  // The current count falls from 42 to 12 while the peak stays at 42.
  a->Clear();
  Step();
  EXPECT_EQ(profiler->ps_count, 12);
  EXPECT_EQ(profiler->ps_max_count, 42);
  // Resets the peak to 0 at once; the next frame raises it again from the live count, here 12.
  profiler->RefreshData();
  EXPECT_EQ(profiler->ps_max_count, 0);
  Step();
  EXPECT_EQ(profiler->ps_max_count, 12);
}

TEST_F(DebugTools, AKeyRaisesTheFirstMatchingParameterForOneFrame) {
  auto controller = MakeRef<engine::AnimatorController>();
  controller->AddParameter("Wave", engine::AnimatorControllerParameterType::Bool);
  controller->AddParameter("Jump", engine::AnimatorControllerParameterType::Bool);
  Ref<engine::GameObject> actor = engine::GameObject::Create("actor");
  Ref<engine::Animator> animator = actor->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(controller);
  Ref<PlayAnimationForDebug> keys = actor->AddComponent<PlayAnimationForDebug>();
  // Order matters: Space is listed twice, and the earlier pair, "Wave", wins.
  keys->shortcuts = {
      {engine::KeyCode::Space, "Wave"}, {engine::KeyCode::Space, "Jump"}, {engine::KeyCode::Return, "Jump"}};
  Step();
  EXPECT_EQ(keys->animator, animator);  // found on its own object

  engine::Input::Inject({.type = engine::InputEvent::Type::KeyDown, .key = engine::KeyCode::Space});
  Step();
  EXPECT_TRUE(animator->GetBool("Wave"));
  EXPECT_FALSE(animator->GetBool("Jump"));  // only the first pair of a key counts
  engine::Input::Inject({.type = engine::InputEvent::Type::KeyUp, .key = engine::KeyCode::Space});
  Step();
  EXPECT_FALSE(animator->GetBool("Wave"));
}

TEST_F(DebugTools, TransformDebugMirrorsRectangleValuesOnlyForUiTargets) {
  Ref<engine::GameObject> plain = engine::GameObject::Create("plain");
  plain->GetTransform()->SetLocalPosition(Vector3(1, 2, 3));
  // No target is set, so the component mirrors the transform of its own object.
  Ref<TransformDebug> mirror = plain->AddComponent<TransformDebug>();
  Step();
  EXPECT_EQ(mirror->position, Vector3(1, 2, 3));
  EXPECT_FALSE(mirror->isRectTransform);
  EXPECT_EQ(mirror->sizeDelta, engine::Vector2());

  Ref<engine::GameObject> widget = engine::GameObject::Create("widget");
  engine::RectTransform::Of(widget)->SetSizeDelta(engine::Vector2(40, 20));
  // The target can change at run time; the mirrored values follow at the next frame.
  mirror->target = widget->GetTransform();
  Step();
  EXPECT_TRUE(mirror->isRectTransform);
  EXPECT_EQ(mirror->sizeDelta, engine::Vector2(40, 20));
  EXPECT_EQ(mirror->rect.width, 40);
}

TEST_F(DebugTools, TheLinearSpaceTestWritesItsImagesOnceAndGreyLabels) {
  // The process id keeps runs going on at the same time out of each other's folders.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("linear-space-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path before = std::filesystem::current_path();
  // The images go to a path relative to the working directory, so it is moved into the temporary
  // folder first.
  std::filesystem::current_path(folder);
  Ref<engine::GameObject> parent = engine::GameObject::Create("labels");
  Ref<engine::Text> label = engine::GameObject::Create("label")->AddComponent<engine::Text>();
  Ref<TestUILinearSpace> test = engine::GameObject::Create("test")->AddComponent<TestUILinearSpace>();
  // Set after AddComponent but before Step, which is when the labels are made.
  test->textParent = parent->GetTransform();
  test->textTemplate = label;
  Step();
  const std::filesystem::path red = folder / "Assets/Test/LinearSpace/R.png";
  ASSERT_TRUE(std::filesystem::exists(red));
  EXPECT_TRUE(std::filesystem::exists(folder / "Assets/Test/LinearSpace/Gray.png"));
  const auto written = std::filesystem::last_write_time(red);
  ASSERT_EQ(parent->GetTransform()->ChildCount(), 50);
  Ref<engine::Text> last =
      parent->GetTransform()->GetChild(49)->GetGameObject()->GetComponent<engine::Text>();
  EXPECT_EQ(last->text(), "测试Text 049");
  // Compared as 8-bit channels, which avoids depending on exact float values.
  EXPECT_EQ(engine::Color32(last->color()), engine::Color32(250, 250, 250, 255));

  engine::GameObject::Create("again")->AddComponent<TestUILinearSpace>();
  Step();
  EXPECT_EQ(std::filesystem::last_write_time(red), written);  // an image that exists is left alone
  // The working directory belongs to the whole process, so it is restored before the folder it
  // points to is removed.
  std::filesystem::current_path(before);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace quillon
