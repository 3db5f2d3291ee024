#pragma once
/// The component that animates a model's hierarchy from its controller.

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/animation/ClipSampler.h"
#include "platform/engine/object/Behaviour.h"

namespace quillon::engine {

/// Runs its controller's state machine once a frame, after the routines and before LateUpdate, while
/// enabled; a disabled animator keeps its pose and can be advanced by hand with Update. Play and
/// CrossFade take effect at the next evaluation. Parameter access by an unknown name or of the wrong type
/// logs a warning and changes nothing. Main thread.
class Animator final : public Extends<Animator, Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// The stable hash of a parameter or state name, as the controller hashes them.
  static int32_t StringToHash(std::string_view name) { return AnimatorController::StringToHash(name); }

  /// Keeps the state time it had: Play and CrossFade without a time.
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  Animator();
  ~Animator() override;

  const Ref<AnimatorController>& runtimeAnimatorController() const noexcept { return controller_; }
  /// Starts over: parameters at their defaults, every layer in its default state at the next evaluation.
  void SetRuntimeAnimatorController(Ref<AnimatorController> controller);
  /// Scale on every state's speed.
  float speed = 1;

  // Parameters, in the controller's order.
  int32_t parameterCount() const;
  /// A copy of the declaration; throws IndexError for a bad index.
  AnimatorControllerParameter GetParameter(int32_t index) const;
  float GetFloat(std::string_view name) const;
  float GetFloat(int32_t hash) const;
  void SetFloat(std::string_view name, float value);
  void SetFloat(int32_t hash, float value);
  int32_t GetInteger(std::string_view name) const;
  int32_t GetInteger(int32_t hash) const;
  void SetInteger(std::string_view name, int32_t value);
  void SetInteger(int32_t hash, int32_t value);
  bool GetBool(std::string_view name) const;
  bool GetBool(int32_t hash) const;
  void SetBool(std::string_view name, bool value);
  void SetBool(int32_t hash, bool value);
  void SetTrigger(std::string_view name);
  void SetTrigger(int32_t hash);
  void ResetTrigger(std::string_view name);
  void ResetTrigger(int32_t hash);
  /// Whether the trigger is set and not yet used up by a transition.
  bool IsTriggerSet(std::string_view name) const;

  // Layers.
  int32_t layerCount() const;
  /// -1 when there is no layer of that name.
  int32_t GetLayerIndex(std::string_view layerName) const;
  std::string GetLayerName(int32_t layerIndex) const;
  float GetLayerWeight(int32_t layerIndex) const;
  void SetLayerWeight(int32_t layerIndex, float weight);
  bool IsInTransition(int32_t layerIndex) const;
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int32_t layerIndex) const;
  /// The state a transition leads to; all zero outside a transition.
  AnimatorStateInfo GetNextAnimatorStateInfo(int32_t layerIndex) const;
  /// Whether the layer has a state with that short name hash.
  bool HasState(int32_t layerIndex, int32_t stateHash) const;

  /// Switches to a state at a normalised time (kKeepTime: from 0, or on if it is the current state). A
  /// layer of -1 is the first layer that has the state; a state no layer has logs a warning.
  void Play(std::string_view stateName, int32_t layer = -1, float normalizedTime = kKeepTime);
  void Play(int32_t stateHash, int32_t layer = -1, float normalizedTime = kKeepTime);
  /// Blends to a state over `normalizedDuration` cycles of the current state, the new one starting at
  /// `normalizedTimeOffset` (kKeepTime: 0).
  void CrossFade(std::string_view stateName, float normalizedDuration, int32_t layer = -1,
                 float normalizedTimeOffset = kKeepTime);
  void CrossFade(int32_t stateHash, float normalizedDuration, int32_t layer = -1,
                 float normalizedTimeOffset = kKeepTime);

  /// Advances the state machine by `deltaSeconds`: pending plays, transitions, state times, clip events
  /// and the state behaviours' calls, then poses the hierarchy from the states' clips. The engine calls it
  /// each frame while enabled.
  void Update(float deltaSeconds);
  using Behaviour::Update;  // the per-frame hook of every behaviour, beside this timed step

  /// Looks the bindings up again after the hierarchy or its meshes changed.
  void Rebind();
  /// How often the bindings were looked up again.
  uint32_t RebindCount() const noexcept { return rebinds_; }

  /// The behaviours of type T this animator runs, over all states; they are its own copies.
  template <class T>
  std::vector<Ref<T>> GetBehaviours() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  /// Lets go of the controller: a destroyed animator has none, which passes over many animators can
  /// test on the line they read anyway.
  void OnDestroyed() override;

 private:
  struct Value {
    float f = 0;
    int32_t i = 0;
    bool b = false;
  };
  /// The parameter values, in the controller's order. A controller's usual few live in the animator
  /// itself, beside the controller: setting a trigger on thousands of animators then reads one place
  /// per animator rather than one more allocation each.
  class Values {
   public:
    size_t size() const noexcept { return size_; }
    Value& operator[](size_t index) noexcept { return Data()[index]; }
    const Value& operator[](size_t index) const noexcept { return const_cast<Values*>(this)->Data()[index]; }
    void clear() noexcept {
      size_ = 0;
      spilled_.clear();
    }
    void push_back(const Value& value) {
      if (size_ < kInline) {
        inline_[size_++] = value;
        return;
      }
      if (size_ == kInline) spilled_.assign(inline_.begin(), inline_.end());
      spilled_.push_back(value);
      ++size_;
    }

   private:
    static constexpr size_t kInline = 4;
    Value* Data() noexcept { return size_ <= kInline ? inline_.data() : spilled_.data(); }
    uint32_t size_ = 0;
    std::array<Value, kInline> inline_{};
    std::vector<Value> spilled_;
  };
  struct LayerRun {
    int32_t state = -1;
    float time = 0;
    int32_t next = -1;
    float nextTime = 0;
    /// Seconds of the blend and seconds gone.
    float blend = 0;
    float blendGone = 0;
    float weight = 1;
  };
  struct Pending {
    int32_t layer = -1;
    int32_t state = -1;
    float time = kKeepTime;
    float duration = -1;  ///< < 0: play at once
  };

  int32_t FindParameter(std::string_view name) const;
  int32_t FindParameter(int32_t hash) const;
  /// Whether `index` names a parameter of `type`; nothing is logged.
  bool Fits(int32_t index, AnimatorControllerParameterType type) const noexcept;
  /// Warns that `what` (the parameter at `index`) is missing or not of `type`.
  void WarnMisfit(int32_t index, AnimatorControllerParameterType type, std::string_view what) const;
  template <class Key, class T>
  T Read(Key key, AnimatorControllerParameterType type, T Value::*member) const;
  template <class Key, class T>
  void Write(Key key, AnimatorControllerParameterType type, T Value::*member, T value);
  static std::string Shown(std::string_view name);
  static std::string Shown(int32_t hash);
  const LayerRun& LayerAt(int32_t layerIndex) const;
  int32_t CurrentState(int32_t layerIndex) const;
  void Queue(int32_t stateHash, int32_t layer, float time, float duration, std::string_view shown);
  void ResetState();
  void DestroyBehaviours();

  void ApplyPending(int32_t layerIndex, const Pending& pending);
  void EvaluateLayer(int32_t layerIndex, float deltaSeconds);
  bool TryTransitions(int32_t layerIndex, const std::vector<AnimatorStateTransition>& transitions,
                      bool fromAnyState);
  bool ConditionsHold(const AnimatorStateTransition& transition) const;
  void ConsumeTriggers(const AnimatorStateTransition& transition);
  void StartTransition(int32_t layerIndex, int32_t state, float seconds, float offset);
  void FinishTransition(int32_t layerIndex);
  float Advance(int32_t layerIndex, int32_t state, float time, float deltaSeconds);
  void FireEvents(const AnimatorState& state, float from, float to);
  /// Puts the clips of the layers' states, at their times, on the hierarchy.
  void WritePose();
  void SampleState(int32_t layerIndex, int32_t state, float normalizedTime, float weight);
  AnimatorStateInfo Info(int32_t layerIndex, int32_t state, float time) const;
  void Enter(int32_t layerIndex, int32_t state, float time);
  void Exit(int32_t layerIndex, int32_t state, float time);
  void CallBehaviours(int32_t layerIndex, int32_t state, float time,
                      void (StateMachineBehaviour::*call)(Animator&, const AnimatorStateInfo&, int32_t));

  // What setting a parameter reads, on one cache line of its own.
  alignas(64) Ref<AnimatorController> controller_;
  Values values_;
  std::vector<LayerRun> layers_;
  std::vector<Pending> pending_;
  /// [layer][state]: this animator's copies of the state behaviours.
  std::vector<std::vector<std::vector<Ref<StateMachineBehaviour>>>> behaviours_;
  /// [layer][state]: the objects below this one that the state's clip poses, looked up once.
  std::vector<std::vector<ClipSampler::Binding>> poses_;
  bool started_ = false;
  uint32_t rebinds_ = 0;
};

template <class T>
std::vector<Ref<T>> Animator::GetBehaviours() const {
  std::vector<Ref<T>> found;
  for (const auto& layer : behaviours_) {
    for (const auto& state : layer) {
      for (const Ref<StateMachineBehaviour>& behaviour : state) {
        if (Ref<T> typed = behaviour.template As<T>()) found.push_back(typed);
      }
    }
  }
  return found;
}

}  // namespace quillon::engine
