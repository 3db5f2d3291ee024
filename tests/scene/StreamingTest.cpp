/*
 * Places props, points a scene manager at a player transform and checks which objects are shown as
 * the player moves. Each test gives objects to the manager through AddObject or lets their start
 * register them, then calls Step, after which visibility, renderer state and counters are read.
 * The manager is a singleton that the fixture fetches and the tests share with the runtime object,
 * whose scale and quality it follows. Fixture names such as Step, AddProp, camera and material are
 * inherited. The second fixture adds one dissolving object and follows its fade through the
 * material its renderer holds.
 */
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "platform/engine/device/Device.h"
#include "runtime/root/GameRuntime.h"
#include "scene/streaming/SceneMgr.h"
#include "scene/streaming/SceneObject.h"

namespace quillon {
namespace {

using engine::Vector3;

// Objects are streamed by their distance from player, which starts at the origin; tests move it
// and then Step, since a move by itself changes nothing that they read.
class Streaming : public testing::StreamedSceneTest {
 protected:
  Streaming() {
    manager = SceneMgr::instance();
    player = engine::GameObject::Create("player")->GetTransform();
    manager->target = player;
    manager->mainCamera = camera;
  }

  /// A scene object on a prop, registered before its start as the grid manager does.
  Ref<SceneObject> Stream(Ref<engine::MeshRenderer> renderer, SceneLODLevel level = SceneLODLevel::Low,
                          SceneLODExpressType express = SceneLODExpressType::HideRender) {
    // Level and reaction type are set before AddObject, because the level decides at that call
    // whether the object enters a tree at all: with NoLOD it gets no nodes.
    const Ref<SceneObject> object = renderer->GetGameObject()->AddComponent<SceneObject>();
    object->lodLevel = level;
    object->lodExpressType = express;
    manager->AddObject(object);
    return object;
  }

  // Made on first use, so tests that never call it run without a runtime object. Later calls
  // return the same component.
  Ref<GameRuntime> Runtime() {
    if (!runtime) runtime = engine::GameObject::Create("Quillon")->AddComponent<GameRuntime>();
    return runtime;
  }

  Ref<SceneMgr> manager;
  Ref<engine::Transform> player;
  Ref<GameRuntime> runtime;
};

// Boxes up to one metre go by their position alone: the first case spans x 9.5 to 10.5 and crosses
// the border at 10.24, yet gets one leaf. At 1.01 m the box spans 9.735 to 10.745 and gets both.
// Touching a border is no overlap, so a box from 0 to 2 stays in one leaf, as does one of no width
// lying on the border.
TEST_F(Streaming, ObjectsGoIntoTheLeavesTheirBoxesOverlap) {
  struct Case {
    const char* name;
    Vector3 position;
    Vector3 scale;
    size_t leaves;
  };
  // Low leaves are 10.24 m wide, with a border at 0.
  const Case cases[] = {
      {"one metre", Vector3(10.0f, 0, 5), Vector3(1, 1, 1), 1},
      {"just over a metre across a border", Vector3(10.24f, 0, 5), Vector3(1.01f, 1, 1), 2},
      {"edge on a border", Vector3(1, 0, 5), Vector3(2, 2, 2), 1},
      {"flat on a border", Vector3(0, 0, 5), Vector3(0, 2, 2), 1},
      {"across four leaves", Vector3(10.24f, 0, 10.24f), Vector3(3, 3, 3), 4},
  };
  for (const Case& c : cases) {
    const Ref<engine::MeshRenderer> prop = AddProp(c.name, c.position);
    prop->GetTransform()->SetLocalScale(c.scale);
    EXPECT_EQ(Stream(prop)->Nodes().size(), c.leaves) << c.name;
  }
  // Without a renderer only the position counts, custom box or not.
  const Ref<SceneObject> marker = engine::GameObject::Create("marker")->AddComponent<SceneObject>();
  marker->GetTransform()->SetPosition(Vector3(-0.004f, 0, 3));
  marker->enableCustomBounds = true;
  // These bounds are 50 m across and would reach over several leaves; the single node asserted
  // below shows that they are ignored.
  marker->bounds = engine::Bounds(Vector3::Zero(), Vector3(50, 50, 50));
  manager->AddObject(marker);
  ASSERT_EQ(marker->Nodes().size(), 1u);
  EXPECT_EQ(marker->Nodes()[0]->rect.xMin, 0);  // -0.004 m is 0 cm: the high side
  EXPECT_TRUE(marker->Nodes()[0]->isLeaf);
  // Node rectangles are in centimetres, so 1024 is the 10.24 m leaf width.
  EXPECT_EQ(marker->Nodes()[0]->rect.width(), 1024);
  // A position on a leaf border in metres is on it in centimetres too: the high side.
  const Ref<SceneObject> post = engine::GameObject::Create("post")->AddComponent<SceneObject>();
  post->GetTransform()->SetPosition(Vector3(10.24f, 0, 3));
  manager->AddObject(post);
  ASSERT_EQ(post->Nodes().size(), 1u);
  EXPECT_EQ(post->Nodes()[0]->rect.xMin, 1024);
}

// The move needed for a new query lies above 1.9 m and at no more than 2 m. At x = 1.9 the far
// object is 29.1 m away, about as near as the one shown from the origin at 29 m, but it stays
// hidden because the trees still hold their old answer.
TEST_F(Streaming, TreesQueryAgainOnlyAfterTheTargetMovedFarEnough) {
  const Ref<engine::MeshRenderer> inside = AddProp("inside", Vector3(29, 0, 0));
  const Ref<engine::MeshRenderer> beyond = AddProp("beyond", Vector3(31, 0, 0));
  const Ref<SceneObject> near = Stream(inside);
  const Ref<SceneObject> far = Stream(beyond);
  Step();
  EXPECT_TRUE(near->visible());
  EXPECT_FALSE(beyond->Enabled());  // its reaction hides it at its start
  EXPECT_TRUE(inside->Enabled());
  EXPECT_FALSE(far->visible());
  player->SetPosition(Vector3(1.9f, 0, 0));
  Step();
  EXPECT_FALSE(far->visible());
  player->SetPosition(Vector3(2.0f, 0, 0));
  Step();
  EXPECT_TRUE(far->visible());
  EXPECT_TRUE(beyond->Enabled());
  player->SetPosition(Vector3(200, 0, 0));
  Step();
  EXPECT_FALSE(near->visible());
  EXPECT_FALSE(inside->Enabled());
}

// The three objects lie just past the reach of their own trees at scale 1 and inside it at scale
// 2. The player never moves here, so the change of scale has to bring on the new query by itself.
TEST_F(Streaming, TheRuntimeScaleWidensEveryTreeAtOnce) {
  Runtime();
  const Ref<SceneObject> low = Stream(AddProp("low", Vector3(55, 0, 0)), SceneLODLevel::Low);
  const Ref<SceneObject> middle = Stream(AddProp("middle", Vector3(190, 0, 0)), SceneLODLevel::Middle);
  const Ref<SceneObject> high = Stream(AddProp("high", Vector3(390, 0, 0)), SceneLODLevel::High);
  Step();
  EXPECT_FALSE(low->visible() || middle->visible() || high->visible());
  runtime->SetLodScale(2);
  Step();
  EXPECT_EQ(manager->lodScale, 2);
  EXPECT_TRUE(low->visible() && middle->visible() && high->visible());
  // Step copies the scale from the runtime again, so a value written straight to the manager lasts
  // only until then.
  manager->lodScale = 1;  // the runtime's value wins
  Step();
  EXPECT_EQ(manager->lodScale, 2);
}

TEST_F(Streaming, ObjectsAreHandledOnceAndLeaveWhenRemoved) {
  const Ref<engine::MeshRenderer> prop = AddProp("prop", Vector3(3, 0, 3));
  const Ref<SceneObject> object = Stream(prop);
  // The second AddObject must neither add a node nor list the object twice in its leaf, or the
  // visible count would not match the one leaf that shows it.
  manager->AddObject(object);
  EXPECT_EQ(object->Nodes().size(), 1u);
  EXPECT_EQ(object->Nodes()[0]->GetObjectCount(), 1);
  Step();
  EXPECT_EQ(object->VisibleCount(), 1);
  // Removal takes effect at once, without a Step: the object leaves its nodes, counts as hidden,
  // and its reaction disables the renderer. It stays marked as handled, which is why adding it
  // again does nothing.
  manager->RemoveObject(object);
  EXPECT_FALSE(object->visible());
  EXPECT_FALSE(prop->Enabled());
  manager->AddObject(object);  // still handled: nothing
  EXPECT_TRUE(object->Nodes().empty());
  // The count stops at 0, so one decrement too many cannot turn it negative and swallow a later
  // increment.
  object->IncVisibleCount(-1);
  EXPECT_EQ(object->VisibleCount(), 0);
  // An object outside the levels is handled and left out.
  const Ref<SceneObject> unlisted = Stream(AddProp("unlisted", Vector3(3, 0, 3)), SceneLODLevel::NoLOD);
  EXPECT_TRUE(unlisted->isHandled);
  EXPECT_TRUE(unlisted->Nodes().empty());
}

// These objects are not passed to AddObject; their own start registers them. The reaction is made
// at that start too, so lodExpressType has to be set before the first Step.
TEST_F(Streaming, ReactionsSwitchTheRendererTheObjectOrNothingElse) {
  const Ref<engine::MeshRenderer> off = AddProp("off", Vector3(3, 0, 3));
  // Disabled before the start on purpose: the reaction remembers this state, and coming into range
  // must not switch on a renderer that was off to begin with.
  off->SetEnabled(false);
  const Ref<SceneObject> kept = off->GetGameObject()->AddComponent<SceneObject>();
  const Ref<engine::MeshRenderer> node = AddProp("node", Vector3(4, 0, 3));
  const Ref<SceneObject> whole = node->GetGameObject()->AddComponent<SceneObject>();
  whole->lodExpressType = SceneLODExpressType::HideNode;
  const Ref<engine::MeshRenderer> grow = AddProp("grow", Vector3(5, 0, 3));
  const Ref<SceneObject> growing = grow->GetGameObject()->AddComponent<SceneObject>();
  growing->lodExpressType = SceneLODExpressType::Grow;
  Step();  // starts: reactions made, objects registered
  Step();
  EXPECT_FALSE(off->Enabled());  // disabled at Init stays disabled
  EXPECT_TRUE(node->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(grow->Enabled());
  player->SetPosition(Vector3(500, 0, 0));
  Step();
  EXPECT_FALSE(kept->visible());
  EXPECT_FALSE(node->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(grow->Enabled());
  player->SetPosition(Vector3::Zero());
  Step();
  // The whole game object was inactive until this Step, so the manager has to keep streaming
  // objects that it has itself deactivated.
  EXPECT_TRUE(node->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(off->Enabled());
  EXPECT_TRUE(grow->Enabled());
}

TEST_F(Streaming, DebugCountersSumTheThreeTrees) {
  manager->debug = true;
  Stream(AddProp("near", Vector3(3, 0, 3)));
  // Shares its upper nodes with the object at 3 m. Leaves of 10.24 m at depth 10 make a node at
  // depth 5 327.68 m wide, which holds both 3 and 300; at depth 6 it is 163.84 m wide and the
  // paths part.
  Stream(AddProp("far", Vector3(300, 0, 3)));
  Stream(AddProp("middle", Vector3(3, 0, 3)), SceneLODLevel::Middle);
  Step();
  EXPECT_EQ(manager->leafCount, 3);
  EXPECT_EQ(manager->visibleLeafCount, 2);
  EXPECT_EQ(manager->objectCount, 3);
  EXPECT_EQ(manager->visibleObjectCount, 2);
  // Low: the root, five levels shared by both, then five each (leaves at depth 10); Middle: the root and
  // eight levels (leaves at depth 8); High: its root.
  EXPECT_EQ(manager->nodeCount, 16 + 9 + 1);
  // Clear leaves just the three roots, and the counters show it without another Step.
  manager->Clear();
  EXPECT_EQ(manager->nodeCount, 3);
  EXPECT_EQ(manager->objectCount, 0);
}

TEST_F(Streaming, WithoutInstancingSupportInstancedContentFallsBack) {
  engine::DeviceFacts facts = engine::Device::Facts();
  facts.supportsInstancing = false;
  engine::Device::SetFacts(facts);
  // A new manager reads the device at its creation.
  engine::EngineObject::DestroyImmediate(manager->GetGameObject());
  manager = SceneMgr::instance();
  // The replaced manager took its target with it, so the new one must be given the player again.
  manager->target = player;
  const Ref<engine::GameObject> parent = engine::GameObject::Create("bushes");
  const Ref<engine::MeshRenderer> bush = AddProp("bush", Vector3(3, 0, 3), parent->GetTransform());
  const Ref<SceneObject> bushes = parent->AddComponent<SceneObject>();
  bushes->recursive = bushes->enableInstancing = bushes->destroyChildren = bushes->disableWhenInstancingFail =
      true;
  manager->AddObject(bushes);
  EXPECT_FALSE(bush->Enabled());  // hidden rather than drawn unstreamed
  // At its start the object deactivates itself and gets no reaction.
  const Ref<engine::MeshRenderer> lone = AddProp("lone", Vector3(4, 0, 3));
  const Ref<SceneObject> unregistered = lone->GetGameObject()->AddComponent<SceneObject>();
  unregistered->enableInstancing = unregistered->disableWhenInstancingFail = true;
  Step();
  // Destroying an object makes the references to it test false, so the held bush reads as empty
  // here although the variable was never reset.
  EXPECT_FALSE(bush);  // the children still go
  EXPECT_FALSE(lone->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(unregistered->lodExpress);
  EXPECT_FALSE(unregistered->isHandled);
  // Device facts are held statically and outlive this manager, so support is switched on again.
  // The checks above are all EXPECT, which do not return early, so a failed one still gets here.
  facts.supportsInstancing = true;
  engine::Device::SetFacts(facts);
}

// InitLOD is called by hand, so the dissolve reaction is in place before the first Step, and that
// Step can start the fade.
class Dissolving : public Streaming {
 protected:
  Dissolving() {
    manager->dissolveMaterial = InstancingMaterial("dissolve");
    prop = AddProp("rock", Vector3(3, 0, 3));
    object = Stream(prop, SceneLODLevel::Low, SceneLODExpressType::Dissolve);
    object->InitLOD();
  }
  // Reads whatever material the renderer has at the moment, so the value describes the fade only
  // while the copy is in place.
  float Clip() const { return prop->SharedMaterial()->GetFloat("_Clipbias"); }

  Ref<engine::MeshRenderer> prop;
  Ref<SceneObject> object;
};

TEST_F(Dissolving, FadesInAndOutThroughItsOwnCopy) {
  Step();  // enters range: the fade starts
  ASSERT_NE(prop->SharedMaterial(), material);
  EXPECT_TRUE(prop->Enabled());
  Step(0.25f);
  const float early = Clip();
  Step(0.25f);
  EXPECT_LT(Clip(), early);  // 1 dissolved .. 0 shown
  // With the two steps above this makes 1.5 s of fading, by which time the original material must
  // be back. The way out gets the same 1.5 s, and the renderer has to stay enabled until it ends,
  // or the fade could not be seen.
  for (int i = 0; i < 4; ++i) Step(0.25f);
  EXPECT_EQ(prop->SharedMaterial(), material);
  EXPECT_TRUE(prop->Enabled());
  player->SetPosition(Vector3(500, 0, 0));
  Step();
  EXPECT_NE(prop->SharedMaterial(), material);
  EXPECT_TRUE(prop->Enabled());
  for (int i = 0; i < 6; ++i) Step(0.25f);
  EXPECT_EQ(prop->SharedMaterial(), material);
  EXPECT_FALSE(prop->Enabled());
}

// Level 1 counts as low quality and level 2 does not. The level is set before the object comes
// into range, so it is shown directly and no material copy is put on the renderer.
TEST_F(Dissolving, LowQualitySwitchesAtOnce) {
  Runtime()->SetQualityLevel(1);
  EXPECT_TRUE(manager->IsInLowQuality());
  Step();
  EXPECT_EQ(prop->SharedMaterial(), material);
  EXPECT_TRUE(prop->Enabled());
  runtime->SetQualityLevel(2);
  EXPECT_FALSE(manager->IsInLowQuality());
}

TEST_F(Dissolving, DestroyedMidFadeGivesTheRendererItsMaterialBackAndHidesIt) {
  Step();
  Step(0.25f);
  // A weak reference, since a strong one would keep the copy alive and the last check could never
  // hold.
  const WeakRef<engine::Material> copy = prop->SharedMaterial();
  // Destroy acts during a later Step. The object was fading in, yet the renderer ends up hidden,
  // as after a removal.
  engine::EngineObject::Destroy(object);
  Step(0.25f);
  EXPECT_EQ(prop->SharedMaterial(), material);
  EXPECT_FALSE(prop->Enabled());
  Step();
  EXPECT_TRUE(copy.Expired());
}

}  // namespace
}  // namespace quillon
