#pragma once
/// The state machine an animator runs: parameters, layers of states with transitions, and the state
/// behaviours attached to states.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/animation/AnimationClip.h"
#include "platform/engine/assets/Asset.h"

namespace quillon::engine {

class Animator;

/// The kinds of animator parameter, with the codes that controller files use.
enum class AnimatorControllerParameterType : int32_t { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

/// One parameter as the controller declares it.
struct AnimatorControllerParameter {
  std::string name;
  int32_t nameHash = 0;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0;
  int32_t defaultInt = 0;
  bool defaultBool = false;
};

/// What a layer reports of a state it plays.
struct AnimatorStateInfo {
  int32_t shortNameHash = 0;
  int32_t fullPathHash = 0;
  /// Cycles played: 0 to 1 over the first, and on past 1.
  float normalizedTime = 0;
  /// Seconds of one cycle.
  float length = 0;
  float speed = 1;
  bool loop = false;

  bool IsName(std::string_view name) const;
};

/// Code attached to a state; each animator gets instances of its own. Main thread, from the animator's
/// evaluation.
class StateMachineBehaviour : public Extends<StateMachineBehaviour, Object> {
 public:
  static const TypeInfo& StaticType();

  virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int32_t layerIndex);
  virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int32_t layerIndex);
  virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int32_t layerIndex);
  /// When its animator is destroyed.
  virtual void OnBehaviourDestroyed() {}
};

/// How a transition tests a parameter.
enum class AnimatorConditionMode : int32_t {
  If = 1,
  IfNot = 2,
  Greater = 3,
  Less = 4,
  Equals = 6,
  NotEqual = 7
};

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0;
};

/// A transition to a state of the same layer; every condition must hold.
struct AnimatorStateTransition {
  std::string destination;
  std::vector<AnimatorCondition> conditions;
  /// Taken only once the source state's normalised time reaches exitTime.
  bool hasExitTime = false;
  float exitTime = 1;
  /// Blend length, in cycles of the source state.
  float duration = 0;
  /// Normalised time the destination starts at.
  float offset = 0;
};

struct AnimatorState {
  std::string name;
  Ref<AnimationClip> motion;
  /// Seconds of one cycle when there is no clip.
  float length = 1;
  float speed = 1;
  bool loop = true;
  std::vector<AnimatorStateTransition> transitions;
  /// Prototypes; an animator plays copies of them.
  std::vector<Ref<StateMachineBehaviour>> behaviours;

  float Length() const { return motion ? motion->length() : length; }
};

struct AnimatorControllerLayer {
  std::string name;
  float defaultWeight = 1;
  std::vector<AnimatorState> states;
  /// Tried before the current state's own transitions, from every state.
  std::vector<AnimatorStateTransition> anyStateTransitions;
  /// Index of the state the layer starts in.
  int32_t defaultState = 0;

  /// Index of the state with that name, -1 when none.
  int32_t FindState(std::string_view stateName) const;
  /// Index of the state whose short or full-path ("Layer.state") name hash matches, -1 when none.
  int32_t FindState(int32_t hash) const;
};

/// A controller asset; animators share it and keep their own parameter values and layer states.
class AnimatorController : public Extends<AnimatorController, Asset> {
 public:
  static const TypeInfo& StaticType();

  /// The stable 32-bit hash of a parameter or state name.
  static int32_t StringToHash(std::string_view name);

  std::vector<AnimatorControllerParameter> parameters;
  std::vector<AnimatorControllerLayer> layers;

  /// Declares a parameter, its hash computed from its name.
  AnimatorControllerParameter& AddParameter(std::string name, AnimatorControllerParameterType type);
  /// Every state's clip, each once, in layer and state order.
  std::vector<Ref<AnimationClip>> animationClips() const;
};

const TypeInfo& DescribeType(TypeTag<AnimatorControllerParameterType>);

}  // namespace quillon::engine
