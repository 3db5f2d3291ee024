/*
 * Plays a controller's state machine on one game object. Setting the controller, or Awake on a
 * copy, builds the animator's own run data, indexed in step with the controller's parameters,
 * layers and states. Parameter setters and Play or CrossFade only store what is wanted. Update,
 * driven by the animation system while the animator is enabled, enters the first states, applies
 * the stored requests, evaluates each layer and writes the pose last. Behaviours and event
 * receivers run in the middle of this and may call back into the animator, which is why indices,
 * the controller and liveness are tested again along the way.
 */
#include "platform/engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "base/Error.h"
#include "platform/engine/animation/AnimationSystem.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/FieldCopy.h"

namespace quillon::engine {

namespace {

/// Cycles of one step that fire their events; a longer step drops the events of the cycles between.
constexpr int kMaxEventCycles = 4;

std::string_view TypeName(AnimatorControllerParameterType type) {
  switch (type) {
    case AnimatorControllerParameterType::Float:
      return "float";
    case AnimatorControllerParameterType::Int:
      return "int";
    case AnimatorControllerParameterType::Bool:
      return "bool";
    case AnimatorControllerParameterType::Trigger:
      return "trigger";
  }
  return "unknown";
}

// Makes an animator's own instance of a behaviour declared in the controller, so that animators
// sharing a controller do not share the behaviour's fields. Gives null when there is no prototype,
// its type has no create function, or the new object does not come through As.
Ref<StateMachineBehaviour> CopyBehaviour(const Ref<StateMachineBehaviour>& prototype) {
  if (!prototype) return nullptr;
  const TypeInfo& type = prototype->GetType();
  if (type.create == nullptr) return nullptr;
  Ref<StateMachineBehaviour> copy = type.create().As<StateMachineBehaviour>();
  if (copy)
    CopyFields(type, static_cast<const Object*>(prototype.Get()), static_cast<Object*>(copy.Get()), {});
  return copy;
}

}  // namespace

const TypeInfo& Animator::StaticType() {
  static const TypeInfo type =
      ClassBuilder<Animator, Behaviour>("Engine.Animator")
          .Field("runtimeAnimatorController", &Animator::controller_, FieldFlags::SerializeField)
          .Field("speed", &Animator::speed)
          .Build();
  return type;
}

Animator::Animator() = default;

Animator::~Animator() = default;

// Swaps the controller and starts over. The old behaviours are told of their end while the old
// controller is still set. Parameter values, layer weights and queued requests do not carry over.
void Animator::SetRuntimeAnimatorController(Ref<AnimatorController> controller) {
  DestroyBehaviours();
  controller_ = std::move(controller);
  ResetState();
}

// Rebuilds the run data from the controller's declarations: a value for each parameter, a run for
// each layer, and a pose binding and a list of behaviour copies for each state. The other methods
// use the controller's indices on these lists, so they must be filled in the declared order.
// Without a controller they stay empty.
void Animator::ResetState() {
  values_.clear();
  layers_.clear();
  pending_.clear();
  behaviours_.clear();
  poses_.clear();
  // Makes the next Update choose and enter the starting states again.
  started_ = false;
  if (!controller_) return;
  for (const AnimatorControllerParameter& parameter : controller_->parameters)
    values_.push_back({parameter.defaultFloat, parameter.defaultInt, parameter.defaultBool});
  for (const AnimatorControllerLayer& layer : controller_->layers) {
    LayerRun run;
    run.weight = layer.defaultWeight;
    layers_.push_back(run);
    poses_.emplace_back(layer.states.size());
    auto& states = behaviours_.emplace_back();
    for (const AnimatorState& state : layer.states) {
      auto& copies = states.emplace_back();
      for (const Ref<StateMachineBehaviour>& prototype : state.behaviours) {
        // A behaviour that could not be copied is left out, so positions in this list need not
        // match those in state.behaviours.
        if (Ref<StateMachineBehaviour> copy = CopyBehaviour(prototype)) copies.push_back(std::move(copy));
      }
    }
  }
}

void Animator::DestroyBehaviours() {
  // Taken out of the member first, so that a callback that comes back into the animator finds the
  // list empty and no behaviour is told twice.
  auto behaviours = std::move(behaviours_);
  behaviours_.clear();
  for (auto& layer : behaviours) {
    for (auto& state : layer) {
      for (Ref<StateMachineBehaviour>& behaviour : state) {
        if (!behaviour) continue;
        // One behaviour's exception is logged and the others are still told.
        try {
          behaviour->OnBehaviourDestroyed();
        } catch (const std::exception& error) {
          Debug::LogException(error, RefTo(this));
        }
      }
    }
  }
}

// A template or copy sets the controller as a saved field, without the start-over of its setter.
void Animator::Awake() {
  // Empty layers show that the setter has not built the run data. Once it has, a reset here would
  // throw away parameters and requests set before Awake.
  if (controller_ && layers_.empty()) ResetState();
}

void Animator::OnEnable() { AnimationSystem::Add(*this); }

void Animator::OnDisable() { AnimationSystem::Remove(*this); }

// Removing again after OnDisable changes nothing, as Drop then finds no matching entry. The
// controller is kept until OnDestroyed.
void Animator::OnDestroy() {
  AnimationSystem::Remove(*this);
  DestroyBehaviours();
  poses_.clear();
}

void Animator::OnDestroyed() {
  controller_ = nullptr;
  Behaviour::OnDestroyed();
}

// Clears the kept pose binding of each state and counts the call in rebinds_. Playback goes on as
// it was: unlike ResetState, this leaves states, times, parameters and requests alone.
void Animator::Rebind() {
  ++rebinds_;
  for (auto& layer : poses_) {
    for (ClipSampler::Binding& pose : layer) pose.Clear();
  }
}

// Parameters.

int32_t Animator::parameterCount() const {
  return controller_ ? static_cast<int32_t>(controller_->parameters.size()) : 0;
}

// Returns the controller's declaration, so the defaults in it are not the values now set on this
// animator.
AnimatorControllerParameter Animator::GetParameter(int32_t index) const {
  if (index < 0 || index >= parameterCount())
    throw IndexError("no animator parameter " + std::to_string(index));
  return controller_->parameters[static_cast<size_t>(index)];
}

// Searches in declared order, so the first of two equal names wins. Gives -1 for an unknown name
// or when there is no controller.
int32_t Animator::FindParameter(std::string_view name) const {
  if (!controller_) return -1;
  const std::vector<AnimatorControllerParameter>& parameters = controller_.Get()->parameters;
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == name) return static_cast<int32_t>(i);
  }
  return -1;
}

int32_t Animator::FindParameter(int32_t hash) const {
  if (!controller_) return -1;
  const std::vector<AnimatorControllerParameter>& parameters = controller_.Get()->parameters;
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].nameHash == hash) return static_cast<int32_t>(i);
  }
  return -1;
}

// Tells two causes apart: an index outside values_ means that the parameter is missing, and
// anything else that its type is wrong. Reading a Bool parameter through GetFloat warns that it is
// a bool, not a float.
void Animator::WarnMisfit(int32_t index, AnimatorControllerParameterType type, std::string_view what) const {
  const Ref<Object> context = RefTo(const_cast<Animator*>(this));
  if (index < 0 || static_cast<size_t>(index) >= values_.size()) {
    Debug::LogWarning("Animator parameter '" + std::string(what) + "' does not exist.", context);
    return;
  }
  const AnimatorControllerParameter& parameter = controller_->parameters[static_cast<size_t>(index)];
  Debug::LogWarning("Animator parameter '" + parameter.name + "' is a " +
                        std::string(TypeName(parameter.type)) + ", not a " + std::string(TypeName(type)) +
                        ".",
                    context);
}

namespace {

std::string HashText(int32_t hash) { return "#" + std::to_string(hash); }

}  // namespace

// Tests against values_ and not the controller's list, because a parameter added to the controller
// after ResetState has no value here. The -1 of FindParameter fails the first test.
bool Animator::Fits(int32_t index, AnimatorControllerParameterType type) const noexcept {
  return index >= 0 && static_cast<size_t>(index) < values_.size() &&
         controller_.Get()->parameters[static_cast<size_t>(index)].type == type;
}

// The parameter's name is spelled out only for the warning: a storm sets thousands of triggers at once.
template <class Key, class T>
T Animator::Read(Key key, AnimatorControllerParameterType type, T Value::*member) const {
  // The key's type picks the search by name or by hash. There is no conversion between parameter
  // types: a misfit warns and reads as zero or false.
  const int32_t index = FindParameter(key);
  if (Fits(index, type)) return values_[static_cast<size_t>(index)].*member;
  WarnMisfit(index, type, Shown(key));
  return T{};
}

template <class Key, class T>
void Animator::Write(Key key, AnimatorControllerParameterType type, T Value::*member, T value) {
  // A misfit warns and stores nothing; setting an unknown parameter does not create it.
  const int32_t index = FindParameter(key);
  if (Fits(index, type)) {
    values_[static_cast<size_t>(index)].*member = value;
    return;
  }
  WarnMisfit(index, type, Shown(key));
}

std::string Animator::Shown(std::string_view name) { return std::string(name); }
std::string Animator::Shown(int32_t hash) { return HashText(hash); }

using ParameterType = AnimatorControllerParameterType;

float Animator::GetFloat(std::string_view name) const { return Read(name, ParameterType::Float, &Value::f); }
float Animator::GetFloat(int32_t hash) const { return Read(hash, ParameterType::Float, &Value::f); }
void Animator::SetFloat(std::string_view name, float value) {
  Write(name, ParameterType::Float, &Value::f, value);
}
void Animator::SetFloat(int32_t hash, float value) { Write(hash, ParameterType::Float, &Value::f, value); }
int32_t Animator::GetInteger(std::string_view name) const {
  return Read(name, ParameterType::Int, &Value::i);
}
int32_t Animator::GetInteger(int32_t hash) const { return Read(hash, ParameterType::Int, &Value::i); }
void Animator::SetInteger(std::string_view name, int32_t value) {
  Write(name, ParameterType::Int, &Value::i, value);
}
void Animator::SetInteger(int32_t hash, int32_t value) { Write(hash, ParameterType::Int, &Value::i, value); }
bool Animator::GetBool(std::string_view name) const { return Read(name, ParameterType::Bool, &Value::b); }
bool Animator::GetBool(int32_t hash) const { return Read(hash, ParameterType::Bool, &Value::b); }
void Animator::SetBool(std::string_view name, bool value) {
  Write(name, ParameterType::Bool, &Value::b, value);
}
void Animator::SetBool(int32_t hash, bool value) { Write(hash, ParameterType::Bool, &Value::b, value); }
// A trigger lives in the same slot as a bool. It stays set over frames until a transition that
// tests it is taken, ResetTrigger clears it, or the run data is rebuilt.
void Animator::SetTrigger(std::string_view name) { Write(name, ParameterType::Trigger, &Value::b, true); }
void Animator::SetTrigger(int32_t hash) { Write(hash, ParameterType::Trigger, &Value::b, true); }
void Animator::ResetTrigger(std::string_view name) { Write(name, ParameterType::Trigger, &Value::b, false); }
void Animator::ResetTrigger(int32_t hash) { Write(hash, ParameterType::Trigger, &Value::b, false); }
bool Animator::IsTriggerSet(std::string_view name) const {
  return Read(name, ParameterType::Trigger, &Value::b);
}

// Layers.

int32_t Animator::layerCount() const { return static_cast<int32_t>(layers_.size()); }

int32_t Animator::GetLayerIndex(std::string_view layerName) const {
  for (int32_t i = 0; i < layerCount(); ++i) {
    if (controller_->layers[static_cast<size_t>(i)].name == layerName) return i;
  }
  return -1;
}

// The bounds check behind the public layer methods; some call it for the IndexError alone and
// ignore the result.
const Animator::LayerRun& Animator::LayerAt(int32_t layerIndex) const {
  if (layerIndex < 0 || layerIndex >= layerCount())
    throw IndexError("no animator layer " + std::to_string(layerIndex));
  return layers_[static_cast<size_t>(layerIndex)];
}

std::string Animator::GetLayerName(int32_t layerIndex) const {
  LayerAt(layerIndex);
  return controller_->layers[static_cast<size_t>(layerIndex)].name;
}

float Animator::GetLayerWeight(int32_t layerIndex) const { return LayerAt(layerIndex).weight; }

// The weight is stored as given, without a clamp. On layer 0 it is kept and returned but has no
// effect on the pose.
void Animator::SetLayerWeight(int32_t layerIndex, float weight) {
  LayerAt(layerIndex);
  layers_[static_cast<size_t>(layerIndex)].weight = weight;
}

// While a blend runs, next holds the index of its target; otherwise it is negative.
bool Animator::IsInTransition(int32_t layerIndex) const { return LayerAt(layerIndex).next >= 0; }

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int32_t layerIndex) const {
  const LayerRun& run = LayerAt(layerIndex);
  return Info(layerIndex, CurrentState(layerIndex), run.time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int32_t layerIndex) const {
  const LayerRun& run = LayerAt(layerIndex);
  // Outside a transition the caller gets a default-made info, not an error.
  return run.next >= 0 ? Info(layerIndex, run.next, run.nextTime) : AnimatorStateInfo{};
}

bool Animator::HasState(int32_t layerIndex, int32_t stateHash) const {
  LayerAt(layerIndex);
  return controller_->layers[static_cast<size_t>(layerIndex)].FindState(stateHash) >= 0;
}

// Gives the playing state or, before one is set, the default the layer will start in, clamped into
// range: with 3 states a default of 5 gives 2 and one of -1 gives 0. A layer without states gives
// -1. The layer index is not checked here.
int32_t Animator::CurrentState(int32_t layerIndex) const {
  const LayerRun& run = layers_[static_cast<size_t>(layerIndex)];
  if (run.state >= 0) return run.state;
  const AnimatorControllerLayer& layer = controller_->layers[static_cast<size_t>(layerIndex)];
  return layer.states.empty()
             ? -1
             : std::clamp<int32_t>(layer.defaultState, 0, static_cast<int32_t>(layer.states.size()) - 1);
}

// The time is passed on in cycles and not wrapped, so 2.25 means a quarter into the third cycle.
// Speed and length are the state's declared ones, without the animator's own speed. A negative
// state gives the default info.
AnimatorStateInfo Animator::Info(int32_t layerIndex, int32_t state, float time) const {
  AnimatorStateInfo info;
  if (state < 0) return info;
  const AnimatorControllerLayer& layer = controller_->layers[static_cast<size_t>(layerIndex)];
  const AnimatorState& declared = layer.states[static_cast<size_t>(state)];
  info.shortNameHash = AnimatorController::StringToHash(declared.name);
  // State "Run" on layer "Base" is hashed as "Base.Run".
  info.fullPathHash = AnimatorController::StringToHash(layer.name + "." + declared.name);
  info.normalizedTime = time;
  info.length = declared.Length();
  info.speed = declared.speed;
  info.loop = declared.loop;
  return info;
}

// Playing.

void Animator::Play(std::string_view stateName, int32_t layer, float normalizedTime) {
  // The duration of -1 marks an immediate switch; ApplyPending takes anything below 0 that way.
  Queue(AnimatorController::StringToHash(stateName), layer, normalizedTime, -1, stateName);
}

void Animator::Play(int32_t stateHash, int32_t layer, float normalizedTime) {
  Queue(stateHash, layer, normalizedTime, -1, HashText(stateHash));
}

void Animator::CrossFade(std::string_view stateName, float normalizedDuration, int32_t layer,
                         float normalizedTimeOffset) {
  // The clamp keeps a negative duration from being read as the mark Play uses: -0.5 becomes a
  // crossfade of 0, which StartTransition carries out at once.
  Queue(AnimatorController::StringToHash(stateName), layer, normalizedTimeOffset,
        std::max(normalizedDuration, 0.0f), stateName);
}

void Animator::CrossFade(int32_t stateHash, float normalizedDuration, int32_t layer,
                         float normalizedTimeOffset) {
  Queue(stateHash, layer, normalizedTimeOffset, std::max(normalizedDuration, 0.0f), HashText(stateHash));
}

// Resolves the layer and state now but leaves the switch to the next Update, so getters still
// report the old state until then. A request that names no known state warns and leaves the queue
// as it was.
void Animator::Queue(int32_t stateHash, int32_t layer, float time, float duration, std::string_view shown) {
  if (!controller_) {
    Debug::LogWarning("Animator has no controller to play '" + std::string(shown) + "'.", RefTo(this));
    return;
  }
  if (layer < 0) {
    // A negative layer means the first one that has the state; the loop ends as soon as it is
    // found.
    for (int32_t i = 0; i < layerCount() && layer < 0; ++i) {
      if (HasState(i, stateHash)) layer = i;
    }
  }
  const int32_t state = layer >= 0 && layer < layerCount()
                            ? controller_->layers[static_cast<size_t>(layer)].FindState(stateHash)
                            : -1;
  if (state < 0) {
    Debug::LogWarning("Animator has no state '" + std::string(shown) + "'.", RefTo(this));
    return;
  }
  // The latest request for a layer wins.
  for (Pending& pending : pending_) {
    if (pending.layer == layer) {
      pending = {layer, state, time, duration};
      return;
    }
  }
  pending_.push_back({layer, state, time, duration});
}

// Evaluation.

void Animator::Update(float deltaSeconds) {
  if (!controller_ || !IsAlive()) return;
  // A negative, infinite or NaN step counts as 0. Time then stands still, but requests,
  // transitions, behaviours and the pose are still handled.
  if (!std::isfinite(deltaSeconds) || deltaSeconds < 0) deltaSeconds = 0;
  Ref<Animator> keep = RefTo(this);  // a behaviour may destroy the object it runs on
  // The first pass gives each layer its starting state. It is set even where a request waits,
  // since a crossfade needs a state to blend from and its length to scale the duration; only the
  // Enter call is left out there.
  if (!started_) {
    started_ = true;
    for (int32_t i = 0; i < layerCount(); ++i) {
      layers_[static_cast<size_t>(i)].state = CurrentState(i);
      if (pending_.empty() ||
          std::none_of(pending_.begin(), pending_.end(), [i](const Pending& p) { return p.layer == i; }))
        Enter(i, layers_[static_cast<size_t>(i)].state, 0);
    }
  }
  // Moved out before the walk, because applying a request calls behaviours that may queue others.
  // Those go into pending_ and wait for the next Update.
  std::vector<Pending> pending;
  pending.swap(pending_);
  for (const Pending& request : pending) ApplyPending(request.layer, request);
  pending.clear();
  // Swapped back only if nothing new was queued, as the new requests would be lost otherwise.
  if (pending_.empty()) pending_.swap(pending);  // keeps the capacity for the next frame
  // The layer count and controller are read again for each layer, since a behaviour may have
  // swapped or removed the controller.
  for (int32_t i = 0; i < layerCount() && controller_; ++i) EvaluateLayer(i, deltaSeconds);
  if (controller_ && IsAlive()) WritePose();
}

// Layer 0 sets the pose whole; each layer above lays its own over it by its weight. During a transition
// the next state's clip blends in as the blend goes on.
void Animator::WritePose() {
  for (int32_t i = 0; i < layerCount(); ++i) {
    const LayerRun& run = layers_[static_cast<size_t>(i)];
    if (run.state < 0) continue;
    const float weight = i == 0 ? 1.0f : run.weight;
    SampleState(i, run.state, run.time, weight);
    // The test also keeps the division from meeting a zero blend. With a blend of 0.4 s, 0.1 s
    // gone and a layer weight of 1, the next state is laid over the current one at 0.25.
    if (run.next >= 0 && run.blend > 0)
      SampleState(i, run.next, run.nextTime, weight * run.blendGone / run.blend);
  }
}

void Animator::SampleState(int32_t layerIndex, int32_t state, float normalizedTime, float weight) {
  const AnimatorState& declared =
      controller_->layers[static_cast<size_t>(layerIndex)].states[static_cast<size_t>(state)];
  // A state without a clip writes nothing, so what lower layers wrote stays.
  if (!declared.motion) return;
  // Turns cycles into a place in the clip. For a state 2 s long at time 2.25, a looping one
  // samples at 0.5 s and any other holds its end at 2 s. The floor also brings a negative looping
  // time into range: -0.25 becomes 0.75.
  const float cycle =
      declared.loop ? normalizedTime - std::floor(normalizedTime) : std::min(normalizedTime, 1.0f);
  const float seconds = cycle * declared.Length();
  // States added to the controller after it was set have no kept binding: they are looked up each time.
  if (static_cast<size_t>(layerIndex) < poses_.size() &&
      static_cast<size_t>(state) < poses_[static_cast<size_t>(layerIndex)].size()) {
    poses_[static_cast<size_t>(layerIndex)][static_cast<size_t>(state)].Sample(
        *GetGameObject(), declared.motion, seconds, weight);
  } else {
    ClipSampler::Sample(*GetGameObject(), *declared.motion, seconds, weight);
  }
}

void Animator::ApplyPending(int32_t layerIndex, const Pending& pending) {
  // Checked again because an earlier request's behaviours may have brought in a controller with
  // fewer layers.
  if (layerIndex >= layerCount()) return;
  LayerRun& run = layers_[static_cast<size_t>(layerIndex)];
  if (pending.duration < 0) {
    const int32_t old = run.state;
    // While a blend runs, even the state blended from does not count as the same, so playing it
    // ends the blend and enters it anew.
    const bool same = old == pending.state && run.next < 0;
    // With kKeepTime a state that already plays goes on from where it is, and another starts at 0.
    const float time = pending.time == kKeepTime ? (same ? run.time : 0.0f) : pending.time;
    // Playing the running state only moves its time; its behaviours get neither Exit nor Enter.
    if (same) {
      run.time = time;
      return;
    }
    // A running blend has two states to leave: its target first, then the one blended from.
    if (run.next >= 0) Exit(layerIndex, run.next, run.nextTime);
    run.next = -1;
    if (old >= 0) Exit(layerIndex, old, run.time);
    run.state = pending.state;
    run.time = time;
    Enter(layerIndex, pending.state, time);
    return;
  }
  const AnimatorState& current =
      controller_->layers[static_cast<size_t>(layerIndex)].states[static_cast<size_t>(run.state)];
  // The duration is a share of the current state's length: 0.25 of a 2 s state blends for 0.5 s. A
  // state of length 0 gives no blend time, so the switch is immediate.
  const float seconds = pending.duration * current.Length();
  StartTransition(layerIndex, pending.state, seconds, pending.time == kKeepTime ? 0.0f : pending.time);
}

// Does one step for a layer in a fixed order: start at most one transition, move the times on, end
// a blend that is done, then call OnStateUpdate on what is left playing.
void Animator::EvaluateLayer(int32_t layerIndex, float deltaSeconds) {
  const AnimatorControllerLayer& layer = controller_->layers[static_cast<size_t>(layerIndex)];
  if (layers_[static_cast<size_t>(layerIndex)].state < 0) return;
  // Transitions are looked for only outside a blend, so a declared one cannot cut another short.
  // Those from any state go first, and the current state's own are tried only if none of them was
  // taken.
  if (layers_[static_cast<size_t>(layerIndex)].next < 0 &&
      !TryTransitions(layerIndex, layer.anyStateTransitions, true)) {
    const AnimatorState& state =
        layer.states[static_cast<size_t>(layers_[static_cast<size_t>(layerIndex)].state)];
    TryTransitions(layerIndex, state.transitions, false);
  }
  LayerRun& run = layers_[static_cast<size_t>(layerIndex)];
  run.time = Advance(layerIndex, run.state, run.time, deltaSeconds);
  if (run.next >= 0) {
    run.nextTime = Advance(layerIndex, run.next, run.nextTime, deltaSeconds);
    // The blend runs on the plain step, without the state's or the animator's speed. A transition
    // started above already gets this step, so a 0.1 s blend with a step of 0.1 s ends at once.
    run.blendGone += deltaSeconds;
    if (run.blendGone >= run.blend) FinishTransition(layerIndex);
  }
  // Read after FinishTransition, so a blend that just ended updates only its target. The two
  // indices are copied because the first callback may change the run.
  const LayerRun& now = layers_[static_cast<size_t>(layerIndex)];
  const int32_t state = now.state;
  const int32_t next = now.next;
  CallBehaviours(layerIndex, state, now.time, &StateMachineBehaviour::OnStateUpdate);
  if (next >= 0 && layerIndex < layerCount())
    CallBehaviours(layerIndex, next, layers_[static_cast<size_t>(layerIndex)].nextTime,
                   &StateMachineBehaviour::OnStateUpdate);
}

// Takes the first transition in declared order that passes each test, and tells whether one was
// started. One whose destination is not a state of this layer is passed over.
bool Animator::TryTransitions(int32_t layerIndex, const std::vector<AnimatorStateTransition>& transitions,
                              bool fromAnyState) {
  const AnimatorControllerLayer& layer = controller_->layers[static_cast<size_t>(layerIndex)];
  const LayerRun& run = layers_[static_cast<size_t>(layerIndex)];
  for (const AnimatorStateTransition& transition : transitions) {
    const int32_t destination = layer.FindState(transition.destination);
    if (destination < 0) continue;
    if (fromAnyState && destination == run.state)
      continue;  // an any-state transition does not restart its own target
    // The time is not wrapped, so on a looping state an exit time of 0.75 holds from 0.75 onward,
    // at 1.2 as well, and not just near the end of each cycle.
    if (transition.hasExitTime && run.time < transition.exitTime) continue;
    if (!ConditionsHold(transition)) continue;
    // Done only once the transition is certain, so a failed one leaves its triggers set, and
    // before StartTransition, so a trigger that a behaviour sets on entering is not wiped.
    ConsumeTriggers(transition);
    const float seconds = transition.duration * layer.states[static_cast<size_t>(run.state)].Length();
    StartTransition(layerIndex, destination, seconds, transition.offset);
    return true;
  }
  return false;
}

// The conditions are joined by "and"; one that names an unknown parameter fails the whole
// transition. With an exit time and no conditions the loop is empty and the result is true.
bool Animator::ConditionsHold(const AnimatorStateTransition& transition) const {
  if (transition.conditions.empty() && !transition.hasExitTime) return false;  // would fire every frame
  for (const AnimatorCondition& condition : transition.conditions) {
    const int32_t index = FindParameter(condition.parameter);
    if (index < 0) return false;
    const AnimatorControllerParameter& parameter = controller_->parameters[static_cast<size_t>(index)];
    const Value& value = values_[static_cast<size_t>(index)];
    // The comparing modes work on numbers whatever the type: a bool or trigger counts as 1 or 0,
    // so Greater with a threshold of 0.5 holds for a set trigger.
    const float number = parameter.type == AnimatorControllerParameterType::Float ? value.f
                         : parameter.type == AnimatorControllerParameterType::Int
                             ? static_cast<float>(value.i)
                             : (value.b ? 1.0f : 0.0f);
    // Stays false for a mode without a case, so such a transition is not taken.
    bool holds = false;
    switch (condition.mode) {
      case AnimatorConditionMode::If:
        holds = value.b;
        break;
      case AnimatorConditionMode::IfNot:
        holds = !value.b;
        break;
      case AnimatorConditionMode::Greater:
        holds = number > condition.threshold;
        break;
      case AnimatorConditionMode::Less:
        holds = number < condition.threshold;
        break;
      case AnimatorConditionMode::Equals:
        holds = number == condition.threshold;
        break;
      case AnimatorConditionMode::NotEqual:
        holds = number != condition.threshold;
        break;
    }
    if (!holds) return false;
  }
  return true;
}

// Clears the triggers among the conditions and leaves bools as they are. Layers share the values,
// so a trigger used up by layer 0 is no longer set when layer 1 is evaluated in the same Update.
void Animator::ConsumeTriggers(const AnimatorStateTransition& transition) {
  for (const AnimatorCondition& condition : transition.conditions) {
    const int32_t index = FindParameter(condition.parameter);
    if (index >= 0 &&
        controller_->parameters[static_cast<size_t>(index)].type == AnimatorControllerParameterType::Trigger)
      values_[static_cast<size_t>(index)].b = false;
  }
}

void Animator::StartTransition(int32_t layerIndex, int32_t state, float seconds, float offset) {
  LayerRun& run = layers_[static_cast<size_t>(layerIndex)];
  // Only a queued crossfade comes here with a blend running, since EvaluateLayer looks for
  // transitions outside of one.
  if (run.next >= 0) {
    // A new blend cuts the running one short: its target becomes the state blended from.
    const int32_t old = run.state;
    const float oldTime = run.time;
    // The run is brought up to date before Exit is called, so a behaviour that asks for the
    // current state sees the one that remains.
    run.state = run.next;
    run.time = run.nextTime;
    run.next = -1;
    Exit(layerIndex, old, oldTime);
  }
  // Without blend time the old state gets Exit and then the new one Enter. With a blend the order
  // is turned round: Enter comes now and Exit when FinishTransition runs.
  if (seconds <= 0) {
    const int32_t old = run.state;
    const float oldTime = run.time;
    run.state = state;
    run.time = offset;
    Exit(layerIndex, old, oldTime);
    Enter(layerIndex, state, offset);
    return;
  }
  run.next = state;
  run.nextTime = offset;
  run.blend = seconds;
  run.blendGone = 0;
  Enter(layerIndex, state, offset);
}

// Makes the blend's target the current state, at the time it has reached. It was entered when the
// blend began, so only the old state's Exit is due.
void Animator::FinishTransition(int32_t layerIndex) {
  LayerRun& run = layers_[static_cast<size_t>(layerIndex)];
  const int32_t old = run.state;
  const float oldTime = run.time;
  run.state = run.next;
  run.time = run.nextTime;
  run.next = -1;
  run.blend = run.blendGone = 0;
  Exit(layerIndex, old, oldTime);
}

// Returns the new time in cycles and fires the events passed on the way. With a length of 2 s,
// both speeds at 1 and a step of 0.5 s, 0 becomes 0.25. The result is neither wrapped nor clamped;
// SampleState does that when it reads it.
float Animator::Advance(int32_t layerIndex, int32_t state, float time, float deltaSeconds) {
  const AnimatorState& declared =
      controller_->layers[static_cast<size_t>(layerIndex)].states[static_cast<size_t>(state)];
  const float length = declared.Length();
  // A state without length has nothing to divide by: its time stands still and it fires no events.
  if (length <= 0) return time;
  const float next = time + deltaSeconds * declared.speed * speed / length;
  // Events fire on forward play only; a speed of zero or below passes none.
  if (next > time) FireEvents(declared, time, next);
  return next;
}

// Fires events later than from and no later than to, so one that falls exactly on the end of a
// step is not fired again by the next step.
void Animator::FireEvents(const AnimatorState& state, float from, float to) {
  if (!state.motion || state.motion->events().empty()) return;
  const float length = state.Length();
  const Ref<AnimationClip> clip = state.motion;  // an event may change the controller
  float firstCycle = std::floor(from);
  // A state that does not loop has only cycle 0. Once its time has reached 1, the first cycle lies
  // past the last and the loop does not run.
  const float lastCycle = state.loop ? std::floor(to) : 0.0f;
  // A step from 0.5 to 9.2 spans cycles 0 to 9; the difference of 9 is over the limit, so the
  // first becomes 6 and cycles 6 to 9 fire.
  if (lastCycle - firstCycle >= kMaxEventCycles) firstCycle = lastCycle - (kMaxEventCycles - 1);
  for (float cycle = firstCycle; cycle <= lastCycle; cycle += 1) {
    // The size and liveness are read again for each event, as a receiver may change the list or
    // destroy the animator.
    for (size_t i = 0; i < clip->events().size() && IsAlive(); ++i) {
      // Puts the event on the same scale as the state's time: 0.5 s into a 2 s state is 3.25 in
      // cycle 3.
      const float at = cycle + clip->events()[i].time / length;
      if (at <= from || at > to) continue;
      const AnimationEvent event = clip->events()[i];  // a receiver may replace the clip's events
      GetGameObject()->SendMessage(event.functionName, event.argument);
    }
  }
}

void Animator::Enter(int32_t layerIndex, int32_t state, float time) {
  CallBehaviours(layerIndex, state, time, &StateMachineBehaviour::OnStateEnter);
}

void Animator::Exit(int32_t layerIndex, int32_t state, float time) {
  CallBehaviours(layerIndex, state, time, &StateMachineBehaviour::OnStateExit);
}

// The one path for OnStateEnter, OnStateUpdate and OnStateExit. A state added to the controller
// after ResetState has no behaviour copies and is passed over.
void Animator::CallBehaviours(int32_t layerIndex, int32_t state, float time,
                              void (StateMachineBehaviour::*call)(Animator&, const AnimatorStateInfo&,
                                                                  int32_t)) {
  if (state < 0 || static_cast<size_t>(layerIndex) >= behaviours_.size() ||
      static_cast<size_t>(state) >= behaviours_[static_cast<size_t>(layerIndex)].size() ||
      behaviours_[static_cast<size_t>(layerIndex)][static_cast<size_t>(state)].empty())
    return;
  // Built after the early return, so states without behaviours skip the name hashing. Each
  // behaviour gets this same snapshot, even if one before it changed the state.
  const AnimatorStateInfo info = Info(layerIndex, state, time);
  // By index and re-checked: a behaviour may swap the controller or destroy the animator.
  for (size_t i = 0; static_cast<size_t>(layerIndex) < behaviours_.size() &&
                     static_cast<size_t>(state) < behaviours_[static_cast<size_t>(layerIndex)].size() &&
                     i < behaviours_[static_cast<size_t>(layerIndex)][static_cast<size_t>(state)].size();
       ++i) {
    // Held by its own reference, because the call may swap the controller and so empty
    // behaviours_.
    Ref<StateMachineBehaviour> behaviour =
        behaviours_[static_cast<size_t>(layerIndex)][static_cast<size_t>(state)][i];
    if (!behaviour) continue;
    // An exception is logged here and does not reach Update, so the other behaviours and layers
    // still get their turn.
    try {
      (behaviour.Get()->*call)(*this, info, layerIndex);
    } catch (const std::exception& error) {
      Debug::LogException(error, RefTo(this));
    }
  }
}

}  // namespace quillon::engine
