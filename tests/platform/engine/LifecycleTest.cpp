/*
 * Pins down when the component hooks run and in which order, by letting labelled probes write to a
 * journal and comparing it line by line. A test builds objects, changes their state or advances
 * the loop with Step, then takes the journal, which also empties it, so each comparison covers
 * just what happened since the previous one. The cases go from creation and activation through
 * destruction and quitting to failing hooks, the Update list and component searches.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"

namespace quillon::engine::testing {
namespace {

using Lines = std::vector<std::string>;

class Lifecycle : public EngineTest {};

TEST_F(Lifecycle, AwakeAndEnableRunInsideAddStartComesBeforeTheFirstUpdate) {
  Ref<GameObject> object = GameObject::Create("hero");
  AddProbe(object, "a");
  // No frame has run yet, so these two calls come from adding the component; Start is held back
  // until the first Step.
  EXPECT_EQ(TakeJournal(), (Lines{"a.Awake", "a.OnEnable"}));
  loop->Step(0.016f);
  EXPECT_EQ(TakeJournal(), (Lines{"a.Start", "a.Update"}));
  loop->Step(0.016f);
  EXPECT_EQ(TakeJournal(), (Lines{"a.Update"}));
}

TEST_F(Lifecycle, AnInactiveObjectAwakesWhenFirstActivated) {
  Ref<GameObject> parent = GameObject::Create("parent");
  Ref<GameObject> child = GameObject::Create("child");
  child->GetTransform()->SetParent(parent->GetTransform());
  // Switched off before the probe is added, so the child is inactive through its parent while its
  // own flag stays true.
  parent->SetActive(false);
  AddProbe(child, "c");
  loop->Step(0.016f);
  EXPECT_TRUE(TakeJournal().empty());
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_FALSE(child->ActiveInHierarchy());

  parent->SetActive(true);
  EXPECT_EQ(TakeJournal(), (Lines{"c.Awake", "c.OnEnable"}));
  // Both switches happen before any frame. They give a matched OnDisable and OnEnable but no
  // Start, which still waits for the Step below.
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(TakeJournal(), (Lines{"c.OnDisable", "c.OnEnable"}));  // Awake only once
  loop->Step(0.016f);
  EXPECT_EQ(TakeJournal(), (Lines{"c.Start", "c.Update"}));
}

TEST_F(Lifecycle, DisablingStopsFrameCallsAndStartRunsOnce) {
  Ref<GameObject> object = GameObject::Create("hero");
  Ref<Probe> probe = AddProbe(object, "a");
  loop->Step(0.016f);
  TakeJournal();
  probe->SetEnabled(false);
  loop->Step(0.016f);
  probe->SetEnabled(true);
  loop->Step(0.016f);
  // The middle Step left no a.Update because the probe was disabled, and enabling it again did not
  // bring a second a.Start.
  EXPECT_EQ(TakeJournal(), (Lines{"a.OnDisable", "a.OnEnable", "a.Update"}));
}

TEST_F(Lifecycle, ADisabledBehaviourStartsWhenFirstEnabled) {
  Ref<GameObject> object = GameObject::Create("hero");
  // With the object inactive, Awake is withheld, which leaves time to disable the probe before it
  // has ever been enabled.
  object->SetActive(false);
  Ref<Probe> probe = AddProbe(object, "a");
  probe->SetEnabled(false);
  object->SetActive(true);
  loop->Step(0.016f);
  // Awake depends on the object being active, not on the enabled flag; OnEnable and Start wait for
  // the flag.
  EXPECT_EQ(TakeJournal(), (Lines{"a.Awake"}));
  probe->SetEnabled(true);
  loop->Step(0.016f);
  EXPECT_EQ(TakeJournal(), (Lines{"a.OnEnable", "a.Start", "a.Update"}));
}

TEST_F(Lifecycle, DestroyDuringUpdateWaitsForTheEndOfTheFrame) {
  Ref<GameObject> object = GameObject::Create("hero");
  Ref<Probe> first = AddProbe(object, "a");
  Ref<Probe> second = AddProbe(object, "b");
  loop->Step(0.016f);
  TakeJournal();
  bool replacementSeesOld = false;
  // The probe asks for its own destruction during Update. The second probe updates later in the
  // same frame and must still count two components on the object.
  first->onUpdate = [&](Probe& self) {
    EngineObject::Destroy(RefTo(&self));
    self.onUpdate = nullptr;
  };
  second->onUpdate = [&](Probe&) { replacementSeesOld = object->GetComponents<Probe>().size() == 2; };
  loop->Step(0.016f);
  EXPECT_TRUE(replacementSeesOld);
  // The destruction hooks come after b.Update, so the removal happens once the updates are done
  // but still within the same Step.
  EXPECT_EQ(TakeJournal(), (Lines{"a.Update", "b.Update", "a.OnDisable", "a.OnDestroy"}));
  // The handle was not reset by the test. It tests false and equals nullptr because the component
  // it refers to has been destroyed.
  EXPECT_FALSE(first);
  EXPECT_EQ(first, nullptr);
  EXPECT_EQ(object->GetComponent<Probe>(), second);
  loop->Step(0.016f);
  EXPECT_EQ(TakeJournal(), (Lines{"b.Update"}));
}

TEST_F(Lifecycle, AComponentMayDestroyItselfInAwake) {
  Ref<GameObject> object = GameObject::Create("hero");
  // Made by hand rather than through AddProbe because onAwake has to be set before attaching,
  // which is when Awake runs.
  auto doomed = MakeRef<Probe>();
  doomed->label = "a";
  doomed->onAwake = [](Probe& self) { EngineObject::DestroyImmediate(RefTo(&self)); };
  Ref<Component> added = object->AttachComponent(doomed);
  EXPECT_FALSE(added);
  // There is no OnDisable, since the probe was destroyed before OnEnable had run.
  EXPECT_EQ(TakeJournal(), (Lines{"a.Awake", "a.OnDestroy"}));
  EXPECT_EQ(object->Components().size(), 1u);  // the transform alone
  loop->Step(0.016f);
  EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(Lifecycle, AComponentAddedDuringUpdateStartsNextFrame) {
  Ref<GameObject> object = GameObject::Create("hero");
  Ref<Probe> spawner = AddProbe(object, "a");
  loop->Step(0.016f);
  TakeJournal();
  spawner->onUpdate = [&](Probe& self) {
    AddProbe(object, "b");
    // Limits the callback to one frame; otherwise each later Update would add another "b".
    self.onUpdate = nullptr;
  };
  loop->Step(0.016f);
  // The new probe wakes in the middle of the frame, right after a.Update is noted, but gets no
  // Update of its own until the next Step.
  EXPECT_EQ(TakeJournal(), (Lines{"a.Update", "b.Awake", "b.OnEnable"}));
  loop->Step(0.016f);
  // Pending Start calls run ahead of the frame's updates, so b.Start comes before a.Update
  // although "a" is the older probe.
  EXPECT_EQ(TakeJournal(), (Lines{"b.Start", "a.Update", "b.Update"}));
}

TEST_F(Lifecycle, DestroyingAnObjectDisablesEverythingBeforeAnyDestroyHook) {
  Ref<GameObject> parent = GameObject::Create("parent");
  Ref<GameObject> child = GameObject::Create("child");
  child->GetTransform()->SetParent(parent->GetTransform());
  AddProbe(parent, "p");
  Ref<Probe> childProbe = AddProbe(child, "c");
  TakeJournal();
  // Unlike Destroy, this takes effect within the call, so no Step is needed before the journal is
  // read.
  EngineObject::DestroyImmediate(parent);
  // Two passes over the hierarchy, each with the parent first: a hook in OnDestroy can count on
  // the whole tree being disabled already.
  EXPECT_EQ(TakeJournal(), (Lines{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
  EXPECT_FALSE(child);
  EXPECT_FALSE(childProbe);
  // Using a handle to a destroyed component raises an error that can be caught.
  EXPECT_THROW(childProbe->GetGameObject(), NullReferenceError);
  EXPECT_TRUE(loop->GetWorld().Roots().empty());
}

TEST_F(Lifecycle, AHookThatThrowsIsLoggedAndTheFrameGoesOn) {
  Ref<GameObject> object = GameObject::Create("hero");
  Ref<Probe> failing = AddProbe(object, "a");
  AddProbe(object, "b");
  failing->onUpdate = [](Probe&) { throw InvalidOperationError("broken"); };
  TakeJournal();
  loop->Step(0.016f);
  // The probe notes its Update before running the callback, so a.Update is listed despite the
  // throw, and b.Update shows that the frame went on.
  EXPECT_EQ(TakeJournal(), (Lines{"a.Start", "b.Start", "a.Update", "b.Update"}));
  ASSERT_EQ(log->Count(LogType::Exception), 1u);
  EXPECT_EQ(log->Entries().back().text, "broken");
}

TEST_F(Lifecycle, QuitCallsComeBeforeAnyDestructionAndRepeatHarmlessly) {
  AddProbe(GameObject::Create("one"), "a");
  AddProbe(GameObject::Create("two"), "b");
  loop->Step(0.016f);
  TakeJournal();
  Application::Quit();
  Application::Quit();
  // Both quit hooks come first; then the separate root objects are taken down one at a time, each
  // disabled and destroyed before the next. The second Quit adds no lines.
  EXPECT_EQ(TakeJournal(), (Lines{"a.OnApplicationQuit", "b.OnApplicationQuit", "a.OnDisable", "a.OnDestroy",
                                  "b.OnDisable", "b.OnDestroy"}));
  EXPECT_FALSE(Application::IsPlaying());
  loop->Step(0.016f);
  EXPECT_TRUE(TakeJournal().empty());
}

// A behaviour without its own Update leaves the Update list after its first frame, so that steady frames
// do not pay for hooks nobody wrote.
class Silent : public Extends<Silent, Behaviour> {
 public:
  static const TypeInfo& StaticType() {
    static const TypeInfo type = ClassBuilder<Silent, Behaviour>("Test.Silent").Build();
    return type;
  }
};

TEST_F(Lifecycle, HooksThatAreNotOverriddenCostNothingAfterTheFirstFrame) {
  Ref<GameObject> object = GameObject::Create("hero");
  Ref<Silent> silent = object->AddComponent<Silent>();
  AddProbe(object, "a");
  World& world = loop->GetWorld();
  // Both components are on the list at first; the one that does not override Update is dropped
  // during the first Step.
  EXPECT_EQ(world.Listeners(FrameCall::Update), 2u);
  loop->Step(0.016f);
  EXPECT_EQ(world.Listeners(FrameCall::Update), 1u);
  EXPECT_EQ(world.Listeners(FrameCall::LateUpdate), 0u);
  // Disabling and enabling again must not put the component back on the list.
  silent->SetEnabled(false);
  silent->SetEnabled(true);
  EXPECT_EQ(world.Listeners(FrameCall::Update), 1u);
}

TEST_F(Lifecycle, ComponentQueriesFollowRunTimeTypeAndHierarchy) {
  Ref<GameObject> root = GameObject::Create("root");
  Ref<GameObject> hidden = GameObject::Create("hidden");
  Ref<GameObject> leaf = GameObject::Create("leaf");
  hidden->GetTransform()->SetParent(root->GetTransform());
  leaf->GetTransform()->SetParent(hidden->GetTransform());
  // "two" is added before "one", so the expected results show that order of adding decides, not
  // the label.
  Ref<Probe> two = AddProbe(leaf, "two");
  Ref<Probe> one = AddProbe(leaf, "one");
  hidden->SetActive(false);

  EXPECT_EQ(leaf->GetComponent(Behaviour::StaticType()), two);  // derived types match, first added first
  EXPECT_EQ(leaf->GetComponents<Probe>().size(), 2u);
  // The leaf is inactive through "hidden", so a search without the include-inactive argument
  // passes over its probes.
  EXPECT_EQ(root->GetComponentInChildren<Probe>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Probe>(true), two);
  // Component is the common base, so the three transforms and two probes match, which makes 5.
  EXPECT_EQ(root->GetComponentsInChildren(Component::StaticType(), true).size(), 5u);  // 3 transforms
  EXPECT_EQ(EngineObject::FindObjectOfType<Probe>(), nullptr);
  EXPECT_EQ(EngineObject::FindObjectsOfType<Probe>(true).size(), 2u);
  // Returns the existing component; a third probe is not created.
  EXPECT_EQ(leaf->GetOrAddComponent<Probe>(), two);
  EXPECT_EQ(two->ToString(), "leaf (Test.Probe)");

  // A find in an earlier branch stands: later siblings without the component do not undo it.
  hidden->SetActive(true);
  GameObject::Create("sibling")->GetTransform()->SetParent(root->GetTransform());
  EXPECT_EQ(root->GetComponentInChildren<Probe>(), two);
  EXPECT_EQ(root->GetComponentInChildren(Probe::StaticType()), two);
  // An object has its transform from creation, and adding a second one is refused.
  EXPECT_THROW(leaf->AddComponent(Transform::StaticType()), ArgumentError);
}

}  // namespace
}  // namespace quillon::engine::testing
