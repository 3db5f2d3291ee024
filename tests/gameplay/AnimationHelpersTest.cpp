/*
 * Builds small animator controllers in code, puts them on a character with named parts, and steps
 * an engine loop to see what the helpers do to that character. Part visibility, layer weights,
 * parameters and the current state are the observable results. Parameter changes are made between
 * steps and take effect during the next step, so a check placed before the step would see the old
 * picture. The controllers come from factory functions, which gives each test its own states and
 * behaviours.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/extensions/TransformExtension.h"
#include "gameplay/animation/AnimatorExtension.h"
#include "gameplay/animation/AnyStateInterruption.h"
#include "gameplay/animation/DisableAnimatorLayer.h"
#include "gameplay/animation/StateShowObject.h"
#include "gameplay/animation/SyncAnimatorState.h"
#include "gameplay/animation/WeaponSwitch.h"
#include "platform/engine/animation/AnimationTypes.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/object/Transform.h"

namespace quillon {
namespace {

using engine::AnimatorController;
using engine::AnimatorControllerLayer;
using engine::AnimatorState;
using engine::GameObject;
using Type = engine::AnimatorControllerParameterType;

int32_t Hash(std::string_view name) { return AnimatorController::StringToHash(name); }

Ref<engine::AnimationClip> Clip(std::string name, float seconds) {
  auto clip = MakeRef<engine::AnimationClip>();
  clip->SetName(std::move(name));
  // The clip has no curves, so this field alone supplies its length; the 1.5 given to "Idle" is
  // what the duration lookup reads back.
  clip->emptyLength = seconds;
  return clip;
}

class AnimationHelpersTest : public ::testing::Test {
 protected:
  AnimationHelpersTest() { engine::RegisterAnimationTypes(); }

  /// A character with an animator on its root and parts below it.
  Ref<engine::Animator> Character(const Ref<AnimatorController>& controller) {
    root = GameObject::Create("hero");
    for (const char* name : {"body", "axe", "hammer"}) {
      GameObject::Create(name)->GetTransform()->SetParent(root->GetTransform());
    }
    // The cloak hangs under the body rather than the root, which gives the tests a two-level path,
    // "body/cloak". The body has to be parented first, because Part() searches from the root.
    GameObject::Create("cloak")->GetTransform()->SetParent(Part("body"));
    Ref<engine::Animator> animator = root->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(controller);
    return animator;
  }
  Ref<engine::Transform> Part(std::string_view path) {
    return TransformExtension::FindWithPath(root->GetTransform(), path);
  }
  // Reads the part's own active flag, not its visibility in the hierarchy: "body/cloak" can report
  // true while "body" is switched off.
  bool Shown(std::string_view path) { return Part(path)->GetGameObject()->ActiveSelf(); }

  std::unique_ptr<engine::EngineLoop> loop = std::make_unique<engine::EngineLoop>();
  Ref<GameObject> root;
};

Ref<AnimatorController> Tools() {
  auto controller = MakeRef<AnimatorController>();
  controller->AddParameter("IsCutTree", Type::Bool);
  controller->AddParameter("IsRepair", Type::Bool);
  controller->AddParameter("Speed", Type::Float);
  AnimatorControllerLayer layer;
  layer.states = {AnimatorState{.name = "idle", .motion = Clip("Idle", 1.5f)}};
  controller->layers = {layer};
  return controller;
}

TEST_F(AnimationHelpersTest, ExtensionLookupsOnTheController) {
  Ref<engine::Animator> animator = Character(Tools());
  EXPECT_EQ(AnimatorExtension::GetClipDuration(animator, "Idle"), 1.5f);
  EXPECT_EQ(AnimatorExtension::GetClipDuration(animator, "Run"), 0.0f);
  EXPECT_TRUE(AnimatorExtension::HasParameter(animator, Hash("IsRepair")));
  EXPECT_EQ(AnimatorExtension::FindParameter(animator, "Speed")->type, Type::Float);
  EXPECT_FALSE(AnimatorExtension::HasParameter(animator, "IsDead"));

  // An animator without a controller has no clips to search, and a null animator is accepted too:
  // the lookups answer with an empty result, 0 or false instead of failing.
  Ref<engine::Animator> bare = GameObject::Create("bare")->AddComponent<engine::Animator>();
  EXPECT_FALSE(AnimatorExtension::FindClip(bare, "Idle"));
  EXPECT_EQ(AnimatorExtension::GetClipDuration(bare, "Idle"), 0.0f);
  EXPECT_FALSE(AnimatorExtension::HasParameter(nullptr, "Speed"));
}

TEST_F(AnimationHelpersTest, WeaponSwitchShowsToolsWhileTheirParametersAreTrue) {
  Ref<engine::Animator> animator = Character(Tools());
  Ref<WeaponSwitch> weapons = root->AddComponent<WeaponSwitch>();
  weapons->axe = Part("axe")->GetGameObject();
  weapons->hammerRoot = Part("hammer")->GetGameObject();
  weapons->AddAttachment(Part("body"), "IsCutTree,IsRepair");
  weapons->AddAttachment(Part("body/cloak"), "IsCutTree, IsRepair,IsFlying");  // " IsRepair" is not a name
  loop->Step(0.02f);
  EXPECT_FALSE(Shown("axe"));
  EXPECT_FALSE(Shown("hammer"));
  EXPECT_FALSE(Shown("body"));
  ASSERT_EQ(weapons->attachments.size(), 4u);
  // A name the controller doesn't know keeps its place in the list as 0 rather than being dropped,
  // so three names give three entries. Index 1 is the cloak, which means the axe and hammer
  // entries were appended after the two added by hand.
  EXPECT_EQ(weapons->attachments[1].parameterHashes, (std::vector<int32_t>{Hash("IsCutTree"), 0, 0}));

  animator->SetBool("IsRepair", true);
  loop->Step(0.02f);
  EXPECT_TRUE(Shown("hammer"));
  // One true parameter from the list is enough to show a part: IsCutTree is still false here.
  EXPECT_TRUE(Shown("body"));
  EXPECT_FALSE(Shown("axe"));

  animator->SetBool("IsRepair", false);
  animator->SetBool("IsCutTree", true);
  // Removed while still shown and before the step that would have hidden it, since IsRepair has
  // just gone false.
  weapons->RemoveAttachment(Part("hammer"));
  loop->Step(0.02f);
  EXPECT_TRUE(Shown("axe"));
  EXPECT_TRUE(Shown("body/cloak"));
  EXPECT_TRUE(Shown("hammer"));  // no longer switched: stays as it was
}

/// Base layer idle -> attack -> idle, a "Down Layer" to switch off, and a swim state reached from any state.
Ref<AnimatorController> Fighter() {
  auto controller = MakeRef<AnimatorController>();
  controller->AddParameter("Attack", Type::Bool);
  controller->AddParameter("Speed", Type::Float);
  controller->AddParameter("Swim", Type::Bool);
  controller->AddParameter("Combo", Type::Int);
  AnimatorControllerLayer base;
  base.name = "Base Layer";
  AnimatorState idle{.name = "idle", .motion = Clip("Idle", 1)};
  idle.transitions.push_back(
      {.destination = "attack", .conditions = {{engine::AnimatorConditionMode::If, "Attack", 0}}});
  AnimatorState attack{.name = "attack", .motion = Clip("Attack", 1)};
  auto show = MakeRef<StateShowObject>();
  // The second path matches no part of the character; the behaviour has to pass over it and still
  // show the axe.
  show->shows = {"axe", "nowhere/at/all"};
  show->hides = {"body/cloak"};
  // Leaving the attack state undoes both lists, so the axe is hidden again and the cloak comes
  // back.
  show->restoreWhenExit = true;
  auto layerOff = MakeRef<DisableAnimatorLayer>();
  attack.behaviours = {show, layerOff};
  attack.transitions.push_back(
      {.destination = "idle", .conditions = {{engine::AnimatorConditionMode::IfNot, "Attack", 0}}});
  AnimatorState swim{.name = "swim", .motion = Clip("Swim", 1)};
  auto interruption = MakeRef<AnyStateInterruption>();
  interruption->exitStateName = "idle";
  // This list is separated by bars, the next one by commas. Combo is missing here, so a change to
  // it ends the swim; it is named in the next list, so it is also set back.
  interruption->ignoreParamerters = "Swim|Speed";
  interruption->changeParameters = "Swim,Combo";
  swim.behaviours = {interruption};
  base.states = {idle, attack, swim};
  // Swim has to be cleared on the way out: while it stays true, this transition could pull the
  // character from idle straight back into swim.
  base.anyStateTransitions.push_back(
      {.destination = "swim", .conditions = {{engine::AnimatorConditionMode::If, "Swim", 0}}});
  AnimatorControllerLayer down;
  // The DisableAnimatorLayer above is given no layer by the test, so its own defaults must lead it
  // here. The layer sits at index 1, which is where the weight is checked.
  down.name = "Down Layer";
  down.states = {AnimatorState{.name = "legs", .motion = Clip("Legs", 1)}};
  controller->layers = {base, down};
  return controller;
}

TEST_F(AnimationHelpersTest, StateBehavioursShowPartsSwitchLayersAndInterrupt) {
  Ref<engine::Animator> animator = Character(Fighter());
  // Starts the axe hidden, so that showing it on entry and hiding it again on exit are both
  // visible changes.
  Part("axe")->GetGameObject()->SetActive(false);
  loop->Step(0.02f);

  animator->SetBool("Attack", true);
  // A single step both takes the transition and runs the behaviours of the state it enters.
  loop->Step(0.02f);
  EXPECT_TRUE(Shown("axe"));
  EXPECT_FALSE(Shown("body/cloak"));
  EXPECT_EQ(animator->GetLayerWeight(1), 0.0f);
  animator->SetBool("Attack", false);
  loop->Step(0.02f);
  EXPECT_FALSE(Shown("axe"));
  EXPECT_TRUE(Shown("body/cloak"));
  EXPECT_EQ(animator->GetLayerWeight(1), 1.0f);

  // Speed and Swim are ignored; a changed Combo leaves the state and is set back with Swim.
  animator->SetBool("Swim", true);
  animator->SetFloat("Speed", 3);
  loop->Step(0.02f);
  loop->Step(0.02f);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, Hash("swim"));
  animator->SetInteger("Combo", 2);
  loop->Step(0.02f);  // the interruption asks for idle and resets Swim and Combo
  loop->Step(0.02f);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, Hash("idle"));
  EXPECT_FALSE(animator->GetBool("Swim"));
  EXPECT_EQ(animator->GetInteger("Combo"), 0);
  EXPECT_EQ(animator->GetFloat("Speed"), 3.0f);
}

TEST_F(AnimationHelpersTest, SyncAnimatorStateBringsALayerBackInPhase) {
  auto controller = MakeRef<AnimatorController>();
  AnimatorControllerLayer upper;
  upper.name = "Upper";
  upper.states = {AnimatorState{.name = "walk", .motion = Clip("Walk", 1)}};
  AnimatorControllerLayer lower = upper;
  lower.name = "Lower";
  // The copy gives the lower layer its own state list while the clip stays shared, so the
  // behaviour lands on the lower layer only and the upper one serves as the reference.
  lower.states[0].behaviours = {MakeRef<SyncAnimatorState>()};
  controller->layers = {upper, lower};
  Ref<engine::Animator> animator = Character(controller);
  loop->Step(0.02f);
  animator->Play("walk", 1, 0.5f);  // half a cycle out of phase
  loop->Step(0.02f);                // the lower layer notices and asks for a blend
  loop->Step(0.02f);
  ASSERT_TRUE(animator->IsInTransition(1));
  // The clip lasts one second, so normalized time equals seconds. The two steps up to the request
  // give 0.04, and two further amounts of 0.02 bring the blend target to 0.08, far from the 0.5
  // that was forced.
  EXPECT_NEAR(animator->GetNextAnimatorStateInfo(1).normalizedTime, 0.04f + 0.02f + 0.02f, 1e-5f);
  EXPECT_FALSE(animator->IsInTransition(0));
}

}  // namespace
}  // namespace quillon
