/*
 * Drives the animation system frame by frame through loop->Step and checks the states, poses,
 * warnings and callbacks that result. Locomotion builds the two-layer controller that several
 * tests share, MakeAnimator puts a controller on a new GameObject, and Recorder behaviours write
 * state entries and exits to the Probe journal for a test to take and compare. Expected times
 * follow from the step sizes and the clip lengths. Later tests load controllers and clips from
 * JSON and check that bad input names the field at fault. Recorder's hook is static, so the test
 * that sets it also clears it.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/animation/AnimationFiles.h"
#include "platform/engine/animation/AnimationTypes.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/BundleFile.h"
#include "platform/engine/frame/Time.h"
#include "platform/engine/json/JsonError.h"
#include "platform/engine/json/JsonReader.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/object/Transform.h"

namespace quillon::engine::testing {
namespace {

using Lines = std::vector<std::string>;
using Type = AnimatorControllerParameterType;

/// Journals its calls as "label.Enter name@layer"; the hooks let a test act from inside.
class Recorder : public Extends<Recorder, StateMachineBehaviour> {
 public:
  // Built once, on the first call. The name is what a controller file gives as a behaviour's type,
  // and the registered label is what the file's "fields" object can set; updates isn't registered.
  static const TypeInfo& StaticType() {
    static const TypeInfo type = ClassBuilder<Recorder, StateMachineBehaviour>("Test.Recorder")
                                     .Field("label", &Recorder::label)
                                     .Build();
    return type;
  }
  std::string label = "rec";
  // Counted rather than journaled, so that per-frame calls don't crowd the entries and exits. It
  // also tells which copy of a behaviour ran.
  int updates = 0;
  // One hook for all Recorders, empty until a test assigns to the returned reference.
  static std::function<void(Animator&)>& OnEnter() {
    static std::function<void(Animator&)> hook;
    return hook;
  }

  void OnStateEnter(Animator& animator, const AnimatorStateInfo&, int32_t layer) override {
    // Written before the hook runs, so anything the hook causes is journaled after this entry.
    // Entering idle on the base layer gives "idle.Enter@0".
    Probe::Journal().push_back(label + ".Enter@" + std::to_string(layer));
    // Calling an empty std::function throws, hence the check.
    if (OnEnter()) OnEnter()(animator);
  }
  void OnStateUpdate(Animator&, const AnimatorStateInfo&, int32_t) override { ++updates; }
  void OnStateExit(Animator&, const AnimatorStateInfo&, int32_t layer) override {
    Probe::Journal().push_back(label + ".Exit@" + std::to_string(layer));
  }
};

// With no curves there are no keys to give a length, so emptyLength sets it. Such a clip poses
// nothing but still paces its state.
Ref<AnimationClip> Clip(float seconds) {
  auto clip = MakeRef<AnimationClip>();
  clip->emptyLength = seconds;
  return clip;
}

Ref<StateMachineBehaviour> Rec(std::string label) {
  auto rec = MakeRef<Recorder>();
  rec->label = std::move(label);
  return rec;
}

/// Base layer: idle <-> run on "Speed", jump from any state on the "Jump" trigger, then back to idle at
/// its end; an upper layer with a single state.
Ref<AnimatorController> Locomotion() {
  auto controller = MakeRef<AnimatorController>();
  controller->AddParameter("Speed", Type::Float);
  controller->AddParameter("Jump", Type::Trigger);
  // AddParameter returns the new entry, so its default can be set in place.
  controller->AddParameter("Armed", Type::Bool).defaultBool = true;
  controller->AddParameter("Combo", Type::Int).defaultInt = 2;
  AnimatorControllerLayer base;
  base.name = "Base Layer";
  AnimatorState idle{.name = "idle", .motion = Clip(1)};
  idle.behaviours = {Rec("idle")};
  // With no duration given the switch is instant: run already plays in the step that leaves idle.
  idle.transitions.push_back(
      {.destination = "run", .conditions = {{AnimatorConditionMode::Greater, "Speed", 0.1f}}});
  AnimatorState run{.name = "run", .motion = Clip(0.5f)};
  // The duration is a fraction of the cycle being left, not seconds: 0.5 of run's 0.5 s clip is a
  // blend of 0.25 s.
  run.transitions.push_back({.destination = "idle",
                             .conditions = {{AnimatorConditionMode::Less, "Speed", 0.1f}},
                             .duration = 0.5f});
  AnimatorState jump{.name = "jump", .motion = Clip(1), .loop = false};
  jump.behaviours = {Rec("jump")};
  // No condition is needed here; reaching 0.9 of the one-second cycle is enough to leave.
  jump.transitions.push_back({.destination = "idle", .hasExitTime = true, .exitTime = 0.9f});
  // The states are copied here, so their transitions and behaviours must be filled in before this
  // line. No default state is named, and the layer starts in the first one, idle.
  base.states = {idle, run, jump};
  base.anyStateTransitions.push_back(
      {.destination = "jump", .conditions = {{AnimatorConditionMode::If, "Jump", 0}}});
  AnimatorControllerLayer upper;
  upper.name = "Down Layer";
  upper.defaultWeight = 0.5f;
  // A two-second clip, so this layer's normalized time grows at half the rate of idle's.
  upper.states = {AnimatorState{.name = "aim", .motion = Clip(2)}};
  controller->layers = {base, upper};
  return controller;
}

class AnimationTest : public EngineTest {
 protected:
  // The cap on a frame's time would otherwise cut the long steps short, and the traced times, such
  // as the single 2.5 s step in the clip event test, would no longer hold.
  AnimationTest() {
    RegisterAnimationTypes();
    Time::SetMaximumDeltaTime(10);  // steps of up to a second, taken whole
  }

  Ref<Animator> MakeAnimator(const Ref<AnimatorController>& controller) {
    Ref<GameObject> model = GameObject::Create("model");
    Ref<Animator> animator = model->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(controller);
    return animator;
  }

  // Gives the hash of the bare state name, to compare with Hash("run"); the full path, "Base
  // Layer.run", has a hash of its own.
  int32_t Current(const Animator& animator, int32_t layer = 0) {
    return animator.GetCurrentAnimatorStateInfo(layer).shortNameHash;
  }
  static int32_t Hash(std::string_view name) { return AnimatorController::StringToHash(name); }
};

// Parameters can be reached by name or by hash, and both ways lead to the same value. A bad access
// never throws: it warns, a set changes nothing and a get returns false or 0. Only an index out of
// range throws.
TEST_F(AnimationTest, ParametersByNameAndHashWarnOnUnknownNamesAndWrongTypes) {
  Ref<Animator> animator = MakeAnimator(Locomotion());
  ASSERT_EQ(animator->parameterCount(), 4);
  EXPECT_TRUE(animator->GetBool("Armed"));
  EXPECT_EQ(animator->GetInteger(Hash("Combo")), 2);
  animator->SetFloat(Hash("Speed"), 2.5f);
  EXPECT_EQ(animator->GetFloat("Speed"), 2.5f);
  // Index order is the order of the AddParameter calls, so Speed comes first.
  EXPECT_EQ(animator->GetParameter(0).nameHash, Hash("Speed"));

  animator->SetFloat("Missing", 1);
  animator->SetInteger("Speed", 3);  // a float, not an int
  EXPECT_EQ(animator->GetBool("Combo"), false);
  EXPECT_EQ(animator->GetFloat("Speed"), 2.5f);
  // A hash can't be turned back into a name, so the warning shows it as "#12345".
  EXPECT_EQ(animator->GetFloat(12345), 0.0f);
  Lines warnings;
  // Compared as a whole list, so the four bad calls must warn once each and in call order, and the
  // valid calls above must not warn at all.
  for (const auto& entry : log->Entries()) {
    if (entry.type == LogType::Warning) warnings.push_back(entry.text);
  }
  EXPECT_EQ(warnings, (Lines{"Animator parameter 'Missing' does not exist.",
                             "Animator parameter 'Speed' is a float, not a int.",
                             "Animator parameter 'Combo' is a int, not a bool.",
                             "Animator parameter '#12345' does not exist."}));
  EXPECT_THROW(animator->GetParameter(4), IndexError);

  // Without a controller there are no parameters or layers, yet the lookups still answer with 0
  // and -1.
  Ref<Animator> bare = GameObject::Create("bare")->AddComponent<Animator>();
  EXPECT_EQ(bare->parameterCount(), 0);
  EXPECT_EQ(bare->GetFloat("Speed"), 0.0f);
  EXPECT_EQ(bare->GetLayerIndex("Base Layer"), -1);
}

// Values belong to the animator and defaults to the controller. Setting a controller starts over
// from its defaults, even one that was used before: Extra0 was set to 100 here, but reads 10 again
// once the first controller is back.
TEST_F(AnimationTest, ManyParametersKeepTheirOwnValuesAcrossAControllerChange) {
  Ref<AnimatorController> many = Locomotion();
  // Five more make nine parameters; Extra4 gets 10 + 4 = 14.
  for (int i = 0; i < 5; ++i) many->AddParameter("Extra" + std::to_string(i), Type::Int).defaultInt = 10 + i;
  Ref<Animator> animator = MakeAnimator(many);
  ASSERT_EQ(animator->parameterCount(), 9);
  EXPECT_TRUE(animator->GetBool("Armed")) << "the defaults survive growing past the first few";
  EXPECT_EQ(animator->GetInteger("Extra4"), 14);
  animator->SetFloat("Speed", 1.5f);
  for (int i = 0; i < 5; ++i) animator->SetInteger("Extra" + std::to_string(i), 100 + i);
  animator->SetTrigger("Jump");
  EXPECT_EQ(animator->GetFloat("Speed"), 1.5f);
  EXPECT_TRUE(animator->IsTriggerSet("Jump"));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(animator->GetInteger("Extra" + std::to_string(i)), 100 + i);

  animator->SetRuntimeAnimatorController(Locomotion());
  EXPECT_EQ(animator->parameterCount(), 4);
  EXPECT_EQ(animator->GetFloat("Speed"), 0.0f) << "a new controller starts from its own defaults";
  EXPECT_EQ(animator->GetInteger("Combo"), 2);
  EXPECT_FALSE(animator->IsTriggerSet("Jump"));
  animator->SetRuntimeAnimatorController(many);
  EXPECT_EQ(animator->GetInteger("Extra0"), 10);
}

// Walks the base layer through idle, run, idle, jump and idle again, once by each kind of
// transition: an instant one, a blended one, a trigger from any state and an exit time.
TEST_F(AnimationTest, TransitionsFollowConditionsTriggersAndExitTime) {
  Ref<Animator> animator = MakeAnimator(Locomotion());
  EXPECT_EQ(animator->GetLayerIndex("Down Layer"), 1);
  EXPECT_EQ(animator->GetLayerWeight(1), 0.5f);
  loop->Step(0.25f);
  EXPECT_EQ(Current(*animator), Hash("idle"));
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).fullPathHash, Hash("Base Layer.idle"));
  // 0.25 s of aim's 2 s clip is 0.125 of a cycle.
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(1).normalizedTime, 0.125f);

  animator->SetFloat("Speed", 1);
  loop->Step(0.25f);  // an instant transition: run starts and plays on in this step
  EXPECT_EQ(Current(*animator), Hash("run"));
  EXPECT_FALSE(animator->IsInTransition(0));
  loop->Step(0.5f);
  // The switching step left run at 0.25 / 0.5 = 0.5 of its cycle, and this one adds 0.5 / 0.5 = 1.
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.5f);  // grows past 1

  animator->SetFloat("Speed", 0);
  loop->Step(0.1f);  // a blend of half a cycle of run: 0.25 s
  EXPECT_TRUE(animator->IsInTransition(0));
  EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).shortNameHash, Hash("idle"));
  // 0.1 + 0.2 = 0.3 s is past the 0.25 s blend, so the transition has finished.
  loop->Step(0.2f);
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_EQ(Current(*animator), Hash("idle"));

  animator->SetTrigger("Jump");
  loop->Step(0.1f);
  EXPECT_EQ(Current(*animator), Hash("jump"));
  loop->Step(0.1f);  // the trigger was used up: no new entry into jump
  // Had the trigger still been set, jump would have been entered again and its time would have
  // started over instead of reaching 0.2.
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-6f);
  // Jump gets to 0.2 + 0.75 = 0.95 of its cycle, beyond the exit time of 0.9.
  loop->Step(0.75f);  // exit time 0.9 reached
  loop->Step(0.01f);
  EXPECT_EQ(Current(*animator), Hash("idle"));
  // Run and aim carry no Recorder, so run's visit shows only as idle's exit and its second entry.
  EXPECT_EQ(TakeJournal(), (Lines{"idle.Enter@0", "idle.Exit@0", "idle.Enter@0", "idle.Exit@0",
                                  "jump.Enter@0", "jump.Exit@0", "idle.Enter@0"}));
}

// Play and CrossFade only queue a request, which the next evaluation carries out. Step(0)
// evaluates without moving time on, so the start time asked for can be read back exactly.
TEST_F(AnimationTest, PlayAndCrossFadeApplyAtTheNextEvaluation) {
  Ref<Animator> animator = MakeAnimator(Locomotion());
  loop->Step(0.1f);
  // Layer -1 leaves the choice to the animator, which takes a layer that has the state.
  animator->Play("jump", -1, 0.5f);
  EXPECT_EQ(Current(*animator), Hash("idle"));
  loop->Step(0);
  EXPECT_EQ(Current(*animator), Hash("jump"));
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);

  animator->Play(Hash("aim"), -1, 0.25f);  // the first layer that has it
  loop->Step(0);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(1).normalizedTime, 0.25f);

  // The blend lasts 0.5 of jump's cycle, so 0.5 s. Run starts at 0.3, and 0.25 s of its 0.5 s clip
  // adds 0.5, which makes 0.8 halfway through the blend.
  animator->CrossFade("run", 0.5f, 0, 0.3f);  // half of jump's one-second cycle
  loop->Step(0.25f);
  ASSERT_TRUE(animator->IsInTransition(0));
  EXPECT_NEAR(animator->GetNextAnimatorStateInfo(0).normalizedTime, 0.8f, 1e-6f);
  loop->Step(0.25f);
  EXPECT_EQ(Current(*animator), Hash("run"));

  // The warning comes from the call itself, as no step follows. The count of one also shows that
  // the requests above gave none.
  animator->Play("nowhere");
  EXPECT_EQ(log->Count(LogType::Warning), 1u);
}

// Two animators share one controller, but each runs its own copies of the behaviours, so counts
// and labels don't mix. The hook also changes the animator from within its own evaluation, which
// has to cope with being disabled and given a new request midway.
TEST_F(AnimationTest, BehavioursAreCopiesThatMayActFromInside) {
  Ref<AnimatorController> controller = Locomotion();
  Ref<Animator> first = MakeAnimator(controller);
  Ref<Animator> second = MakeAnimator(controller);
  // Entering jump disables the animator and asks for run, as a state behaviour may.
  Recorder::OnEnter() = [](Animator& animator) {
    // The hook runs for idle's entries too, and for both animators, so it acts only when jump is
    // involved, be it as the current state or as the next.
    if (animator.GetCurrentAnimatorStateInfo(0).IsName("jump") ||
        animator.GetNextAnimatorStateInfo(0).IsName("jump")) {
      animator.SetEnabled(false);
      animator.Play("run");
    }
  };
  loop->Step(0.1f);
  first->SetTrigger("Jump");
  loop->Step(0.1f);
  // Cleared before the first check: a failed ASSERT leaves the test early, and the static hook
  // would then act in later tests.
  Recorder::OnEnter() = nullptr;
  EXPECT_FALSE(first->Enabled());
  const std::vector<Ref<Recorder>> mine = first->GetBehaviours<Recorder>();
  const std::vector<Ref<Recorder>> theirs = second->GetBehaviours<Recorder>();
  // The copies come in state order: idle's first, then jump's.
  ASSERT_EQ(mine.size(), 2u);
  EXPECT_NE(mine[0], theirs[0]);
  EXPECT_EQ(mine[1]->label, "jump");
  EXPECT_GT(mine[0]->updates, 0);
  // The controller's own behaviour is only the pattern for the copies, so it never counts an
  // update.
  EXPECT_EQ(controller->layers[0].states[0].behaviours[0].As<Recorder>()->updates, 0);

  // Frozen while disabled; the queued play waits for a hand-driven step.
  loop->Step(0.1f);
  EXPECT_EQ(Current(*first), Hash("jump"));
  // A direct Update evaluates even a disabled animator, and so carries out the Play("run") that
  // the hook queued.
  first->Update(0.1f);
  EXPECT_EQ(Current(*first), Hash("run"));
  EXPECT_GT(theirs[0]->updates, 1);
}

// An event fires when a step passes its time, once for each cycle passed. Ping falls at 0.25 and
// Tell at 0.5 of every one-second cycle, so a long step can owe several calls, and they must come
// in time order.
TEST_F(AnimationTest, ClipEventsCallComponentsWithTheirArgument) {
  auto controller = MakeRef<AnimatorController>();
  Ref<AnimationClip> clip = Clip(1);
  // Given out of time order on purpose of the check: Ping must still fire first.
  clip->SetEvents({{0.5f, "Tell", Variant("step")}, {0.25f, "Ping", {}}});
  AnimatorControllerLayer layer;
  layer.states = {AnimatorState{.name = "walk", .motion = clip}};
  controller->layers = {layer};
  Ref<Animator> animator = MakeAnimator(controller);
  AddProbe(animator->GetGameObject(), "model");
  // Drops what adding the probe wrote, so that only lines from the steps below are compared.
  TakeJournal();
  loop->Step(0.3f);
  loop->Step(0.3f);
  loop->Step(0.7f);  // on into the second cycle, up to 1.3
  // This one step owes Tell at 1.5, Ping at 2.25, Tell at 2.5, Ping at 3.25 and Tell at 3.5.
  loop->Step(2.5f);  // 1.3 to 3.8: the Tell of the second cycle, then two whole cycles
  Lines events;
  for (const std::string& line : TakeJournal()) {
    // The probe also journals its ordinary frame calls, which are not clip events.
    if (line != "model.Start" && line != "model.Update") events.push_back(line);
  }
  EXPECT_EQ(events, (Lines{"model.Ping", "model.Tell step", "model.Ping", "model.Tell step", "model.Ping",
                           "model.Tell step", "model.Ping", "model.Tell step"}));
}

TEST_F(AnimationTest, ClipPlayerPlaysOneStateAndStopsAtTheEnd) {
  Ref<GameObject> door = GameObject::Create("door");
  Ref<GameObject> leaf = GameObject::Create("leaf");
  leaf->GetTransform()->SetParent(door->GetTransform());
  auto open = MakeRef<AnimationClip>();
  // The path is relative to the object holding the Animation, and x runs from 0 to 2 over one
  // second, so x is twice the clip time.
  open->SetCurve("leaf", Transform::StaticType(), "localPosition.x", AnimationCurve::Linear(0, 0, 1, 2));
  Ref<Animation> animation = door->AddComponent<Animation>();
  animation->AddClip(open, "open");
  animation->AddClip(Clip(1), "idle");
  ASSERT_EQ(animation->GetClipCount(), 2);

  animation->GetState("open")->time = 0.5f;  // a preset time is kept by Play
  animation->Play("idle");
  // Playing open replaces idle, as only one state plays at a time.
  ASSERT_TRUE(animation->Play("open"));
  EXPECT_FALSE(animation->IsPlaying("idle"));
  loop->Step(0.25f);
  // The preset 0.5 plus 0.25 is 0.75 s, so x is 1.5.
  EXPECT_FLOAT_EQ(leaf->GetTransform()->LocalPosition().x, 1.5f);
  loop->Step(0.5f);  // past the end: the end pose, then stopped
  EXPECT_FLOAT_EQ(leaf->GetTransform()->LocalPosition().x, 2.0f);
  EXPECT_FALSE(animation->isPlaying());

  Ref<AnimationState> state = animation->GetState("open");
  // Played backward from the end: 1 - 0.75 = 0.25 s gives x = 0.5. The next 0.5 s passes the
  // start, which ends the clip just as passing the end does forward.
  state->speed = -1;
  state->SetNormalizedTime(1);
  animation->Play("open");
  loop->Step(0.75f);
  EXPECT_FLOAT_EQ(leaf->GetTransform()->LocalPosition().x, 0.5f);
  loop->Step(0.5f);
  EXPECT_FALSE(animation->IsPlaying("open"));
  EXPECT_EQ(state->speed, -1);  // stays until changed
  animation->Stop();
  EXPECT_EQ(state->time, 0);
  // An unknown name gives an empty Ref and doesn't create a state.
  EXPECT_FALSE(animation->GetState("none"));
}

}  // namespace
}  // namespace quillon::engine::testing

namespace quillon::engine::testing {
namespace {

/// Idle holds the leg back at -30 degrees and the hips at 0.8; walk holds the leg forward at 30; the
/// upper layer lifts the hips to 2, at half weight. Walk follows "IsWalk" over half a second.
constexpr std::string_view kLegs = R"({
  "parameters": [{"name": "IsWalk", "type": "Bool"}],
  "layers": [
    {"name": "Base Layer", "states": [
      {"name": "idle", "motion": {"asset": "idle.anim"},
       "transitions": [{"destination": "walk", "duration": 0.5, "conditions": [{"mode": "If", "parameter": "IsWalk"}]}]},
      {"name": "walk", "motion": {"asset": "walk.anim"}}]},
    {"name": "Lift", "weight": 0.5, "states": [{"name": "up", "motion": {"asset": "lift.anim"}}]}]})";

// Each curve holds one value from 0 to 1 s, so the pose depends only on the blend and the layer
// weights, not on where in the clip a state is. The object names must spell the curve path
// "Hips/Leg" below the animator.
TEST_F(AnimationTest, AnimatorPosesItsHierarchyBlendingTransitionsAndLayers) {
  // The controller finds its clips among the loaded bundles.
  BundleWriter writer("legs");
  writer.Add(
      "idle.anim", "Engine.AnimationClip",
      R"({"curves": [{"path": "Hips/Leg", "property": "localEulerAngles.x", "keys": [[0, -30], [1, -30]]},
                              {"path": "Hips", "property": "localPosition.y", "keys": [[0, 0.8], [1, 0.8]]}]})");
  writer.Add(
      "walk.anim", "Engine.AnimationClip",
      R"({"curves": [{"path": "Hips/Leg", "property": "localEulerAngles.x", "keys": [[0, 30], [1, 30]]}]})");
  writer.Add("lift.anim", "Engine.AnimationClip",
             R"({"curves": [{"path": "Hips", "property": "localPosition.y", "keys": [[0, 2], [1, 2]]}]})");
  writer.Add("legs.controller", "Engine.AnimatorController", std::string(kLegs));
  const Ref<AssetBundle> bundle = AssetBundle::LoadFromMemory(writer.Bytes());
  const Ref<AnimatorController> controller = bundle->LoadAsset<AnimatorController>("legs.controller");
  ASSERT_TRUE(controller);
  Ref<Animator> animator = MakeAnimator(controller);
  Ref<GameObject> hips = GameObject::Create("Hips");
  hips->GetTransform()->SetParent(animator->GetTransform(), false);
  Ref<GameObject> leg = GameObject::Create("Leg");
  leg->GetTransform()->SetParent(hips->GetTransform(), false);
  // DeltaAngle gives the signed difference from 0, so an angle stored as 330 still compares as
  // -30.
  const auto legAngle = [&] { return Mathf::DeltaAngle(0, leg->GetTransform()->LocalEulerAngles().x); };

  loop->Step(0.1f);
  EXPECT_NEAR(legAngle(), -30, 1e-3);
  // 0.8 + 0.5 * (2 - 0.8) = 1.4, the upper layer counting for half.
  EXPECT_NEAR(hips->GetTransform()->LocalPosition().y, 1.4f, 1e-4) << "0.8 lifted halfway to 2";

  animator->SetBool("IsWalk", true);
  loop->Step(0.25f);  // half of the half-second blend
  // Idle's clip lasts 1 s, so the blend takes 0.5 s and is half done here: midway between -30 and
  // 30 is 0, where going the long way round would give 180.
  EXPECT_NEAR(legAngle(), 0, 1e-3) << "through straight down, not round the back";
  loop->Step(0.3f);
  EXPECT_NEAR(legAngle(), 30, 1e-3);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("walk"));

  animator->SetEnabled(false);  // a disabled animator keeps its pose
  leg->GetTransform()->SetLocalEulerAngles({5, 0, 0});
  loop->Step(0.1f);
  EXPECT_NEAR(legAngle(), 5, 1e-3);
  // Loaded bundles are reachable from everywhere, so this one and its assets are dropped rather
  // than left for later tests.
  AssetBundle::UnloadAllAssetBundles(true);
}

// The animator looks its bones up once; these are the changes of the hierarchy and the clip it must see.
TEST_F(AnimationTest, AnimatorKeepsItsBonesYetFollowsChangesToThemAndToTheClip) {
  auto clip = MakeRef<AnimationClip>();
  clip->SetCurve("Hips/Leg", Transform::StaticType(), "localEulerAngles.x",
                 AnimationCurve::Linear(0, 20, 1, 20));
  auto controller = MakeRef<AnimatorController>();
  AnimatorControllerLayer base{.name = "Base Layer"};
  base.states = {AnimatorState{.name = "stand", .motion = clip}};
  controller->layers = {base};
  Ref<Animator> animator = MakeAnimator(controller);
  Ref<GameObject> hips = GameObject::Create("Hips");
  hips->GetTransform()->SetParent(animator->GetTransform(), false);
  // Captures hips by reference; each new leg is placed under it, at the path that the curve names.
  const auto addLeg = [&](const char* name) {
    Ref<GameObject> leg = GameObject::Create(name);
    leg->GetTransform()->SetParent(hips->GetTransform(), false);
    return leg;
  };
  const auto angle = [](const Ref<GameObject>& leg) {
    return Mathf::DeltaAngle(0, leg->GetTransform()->LocalEulerAngles().x);
  };

  // The missing bone must not be remembered as missing, or the leg added next would never be
  // posed.
  loop->Step(0.1f);  // no leg yet: nothing to pose, and the next frames look again
  Ref<GameObject> first = addLeg("Leg");
  loop->Step(0.1f);
  EXPECT_NEAR(angle(first), 20, 1e-3) << "a bone made after the first frame";

  // Destroyed at once, so the next step already meets a remembered bone that is gone.
  EngineObject::DestroyImmediate(first);
  Ref<GameObject> second = addLeg("Leg");
  loop->Step(0.1f);
  EXPECT_NEAR(angle(second), 20, 1e-3) << "a destroyed bone is looked up again";

  second->SetName("OldLeg");
  Ref<GameObject> third = addLeg("Leg");
  // The renamed leg is still alive, so nothing about the remembered bone itself is stale; Rebind
  // makes the animator look up "Hips/Leg" anew and find the third leg.
  animator->Rebind();
  loop->Step(0.1f);
  EXPECT_NEAR(angle(third), 20, 1e-3) << "a rename, once rebound";

  // Setting a curve for the same path, type and property replaces the old one, while the second
  // call adds a binding. No Rebind follows, so the animator must notice both by itself.
  clip->SetCurve("Hips/Leg", Transform::StaticType(), "localEulerAngles.x",
                 AnimationCurve::Linear(0, 45, 1, 45));
  clip->SetCurve("Hips", Transform::StaticType(), "localPosition.y",
                 AnimationCurve::Linear(0, 0.9f, 1, 0.9f));
  loop->Step(0.1f);
  EXPECT_NEAR(angle(third), 45, 1e-3) << "a changed curve";
  EXPECT_NEAR(hips->GetTransform()->LocalPosition().y, 0.9f, 1e-5) << "an added curve";
}

TEST_F(AnimationTest, ClipAndControllerFilesReadTheirPartsAndNameTheFieldAtFault) {
  // The controller file names its behaviour class by text, which can only be found once the class
  // is registered.
  TypeRegistry::Register<Recorder>();
  Ref<AnimationClip> clip = ReadAnimationClip(ParseJson(R"({"legacy": true,
      "curves": [{"path": "Arm", "property": "localPosition.z", "keys": [[0, 0, 0, 2], [0.5, 1]]}],
      "events": [{"time": 0.4, "function": "Step", "argument": 3}, {"time": 0.1, "function": "Lift"}]})"),
                                              "wave.anim");
  EXPECT_TRUE(clip->legacy);
  ASSERT_EQ(clip->Bindings().size(), 1u);
  // The curve names no type, and Transform is what it falls back to.
  EXPECT_EQ(clip->Bindings()[0].type, &Transform::StaticType());
  EXPECT_EQ(clip->Bindings()[0].curve->keys[0].outTangent, 2.0f);
  // The length is the time of the last key.
  EXPECT_EQ(clip->length(), 0.5f);
  ASSERT_EQ(clip->events().size(), 2u);
  EXPECT_EQ(clip->events()[0].functionName, "Lift") << "events in time order";
  EXPECT_EQ(clip->events()[1].argument, Variant(int64_t{3}));

  Ref<AnimatorController> controller = ReadAnimatorController(ParseJson(R"({
      "parameters": [{"name": "Speed", "type": "Float", "default": 1.5}, {"name": "Combo", "type": "Int", "default": 2},
                     {"name": "Jump", "type": "Trigger"}],
      "layers": [{"name": "Base Layer", "defaultState": "run", "states": [
        {"name": "idle", "length": 2, "behaviours": [{"type": "Test.Recorder", "fields": {"label": "calm"}}]},
        {"name": "run", "speed": 2, "loop": false, "transitions": [{"destination": "idle", "hasExitTime": true,
          "exitTime": 0.75, "duration": 0.1, "offset": 0.2,
          "conditions": [{"mode": "Less", "parameter": "Speed", "threshold": 0.5}]}]}],
        "anyStateTransitions": [{"destination": "run", "conditions": [{"mode": "If", "parameter": "Jump"}]}]}]})"),
                                                              "run.controller", nullptr);
  ASSERT_EQ(controller->parameters.size(), 3u);
  EXPECT_EQ(controller->parameters[0].defaultFloat, 1.5f);
  EXPECT_EQ(controller->parameters[1].defaultInt, 2);
  EXPECT_EQ(controller->parameters[2].type, Type::Trigger);
  EXPECT_EQ(controller->parameters[2].nameHash, Hash("Jump"));
  const AnimatorControllerLayer& layer = controller->layers.at(0);
  // The file names the default state; the layer keeps its index, and run is the second state.
  EXPECT_EQ(layer.defaultState, 1);
  // Idle has no motion, so its length comes from the file's own "length".
  EXPECT_EQ(layer.states[0].Length(), 2.0f);
  ASSERT_EQ(layer.states[0].behaviours.size(), 1u);
  EXPECT_EQ(layer.states[0].behaviours[0].Cast<Recorder>()->label, "calm");
  const AnimatorStateTransition& back = layer.states[1].transitions.at(0);
  EXPECT_TRUE(back.hasExitTime);
  EXPECT_EQ(back.exitTime, 0.75f);
  EXPECT_EQ(back.offset, 0.2f);
  EXPECT_EQ(back.conditions.at(0).mode, AnimatorConditionMode::Less);
  EXPECT_EQ(back.conditions[0].threshold, 0.5f);
  EXPECT_FALSE(layer.states[1].loop);
  EXPECT_EQ(layer.anyStateTransitions.size(), 1u);

  struct Case {
    const char* text;
    const char* message;
  };
  // Each text carries one fault, and the message must give the full path to it, such as
  // curves[0].keys[1], after the asset name passed in.
  for (const Case& bad :
       {Case{R"({"curves": [{"property": "localPosition.x", "keys": [[0, 1], [1]]}]})",
             "bad: curves[0].keys[1]: expected [time, value] or [time, value, inTangent, outTangent]"},
        Case{R"({"curves": [{"property": "localPosition.x", "keys": [[1, 0], [0, 1]]}]})",
             "bad: curves[0].keys[1]: keys must come in time order"},
        Case{R"({"curves": [{"property": "x", "type": "Nope", "keys": [[0, 1]]}]})",
             "bad: curves[0].type: no class Nope"},
        Case{R"({"events": [{"time": 1}]})", "bad: events[0].function: an event needs a function"},
        Case{R"({"layers": []})", "bad: layers: a controller needs a layer"},
        Case{R"({"parameters": [{"name": "A", "type": "Vector"}], "layers": [{"states": [{"name": "s"}]}]})",
             "bad: parameters[0].type: expected one of Float, Int, Bool, Trigger"},
        Case{R"({"layers": [{"states": [{"name": "s", "transitions": [{"destination": "t"}]}]}]})",
             "bad: layers[0].states[0].transitions[0].destination: no state t in the layer"},
        Case{R"({"layers": [{"states": [{"name": "s"}, {"name": "s"}]}]})",
             "bad: layers[0].states[1].name: a second state s"},
        Case{R"({"layers": [{"defaultState": "t", "states": [{"name": "s"}]}]})",
             "bad: layers[0].defaultState: no state t"},
        Case{R"({"layers": [{"states": [{"name": "s", "transitions": [{"destination": "s",
                "conditions": [{"mode": "Sometimes"}]}]}]}]})",
             "bad: layers[0].states[0].transitions[0].conditions[0].mode: expected one of If, IfNot"},
        Case{R"({"layers": [{"states": [{"name": "s", "behaviours": [{"type": "Engine.Animator"}]}]}]})",
             "bad: layers[0].states[0].behaviours[0].type: no state behaviour class Engine.Animator"}}) {
    try {
      const JsonValue document = ParseJson(bad.text);
      // A text with layers or parameters is read as a controller, and the others as clips.
      if (document.Find("layers") != nullptr || document.Find("parameters") != nullptr) {
        ReadAnimatorController(document, "bad", nullptr);
      } else {
        ReadAnimationClip(document, "bad");
      }
      // Reached only if the reader accepted the faulty text.
      ADD_FAILURE() << bad.text;
    } catch (const JsonError& error) {
      // Looks for the message as a part of the whole, so a case may give just its start, as the
      // one for the condition mode does.
      EXPECT_NE(std::string(error.what()).find(bad.message), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace quillon::engine::testing
