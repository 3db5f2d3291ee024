/*
 * Plays named animation states on a game object. Play and Stop only change the states' flags and
 * times; Update does the work, stepping each enabled state, firing the clip events it passes and
 * then sampling the clips onto the object. Event handlers run in the middle of that and may change
 * the state list or destroy the component, so Update and its helpers hold references and check
 * IsAlive as they go.
 */
#include "platform/engine/animation/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/animation/AnimationSystem.h"
#include "platform/engine/animation/ClipSampler.h"
#include "platform/engine/object/GameObject.h"

namespace quillon::engine {

const TypeInfo& AnimationState::StaticType() {
  static const TypeInfo type = ClassBuilder<AnimationState, Object>("Engine.AnimationState")
                                   .Field("name", &AnimationState::name)
                                   .Field("weight", &AnimationState::weight)
                                   .Field("speed", &AnimationState::speed)
                                   .Field("time", &AnimationState::time)
                                   .Field("enabled", &AnimationState::enabled)
                                   .Build();
  return type;
}

// The value is not clamped: time 3 in a clip of 2 seconds gives 1.5. A length of zero gives 0
// instead of a division by zero.
float AnimationState::normalizedTime() const {
  const float seconds = length();
  return seconds > 0 ? time / seconds : 0.0f;
}

const TypeInfo& Animation::StaticType() {
  static const TypeInfo type = ClassBuilder<Animation, Behaviour>("Engine.Animation").Build();
  return type;
}

// Adding under a name in use swaps the clip and keeps the state's time, weight and enabled flag,
// so names stay unique here and GetState can stop at the first match.
void Animation::AddClip(const Ref<AnimationClip>& clip, const std::string& stateName) {
  if (Ref<AnimationState> existing = GetState(stateName)) {
    existing->clip = clip;
    return;
  }
  auto state = MakeRef<AnimationState>();
  state->name = stateName;
  state->clip = clip;
  states_.push_back(std::move(state));
}

void Animation::RemoveClip(std::string_view stateName) {
  std::erase_if(states_, [&](const Ref<AnimationState>& state) { return state->name == stateName; });
}

Ref<AnimationState> Animation::GetState(std::string_view stateName) const {
  for (const Ref<AnimationState>& state : states_) {
    if (state->name == stateName) return state;
  }
  return nullptr;
}

// Other running states are stopped and rewound, but the chosen one keeps its time, so playing a
// state that already runs does not restart it. An unknown name returns false and changes nothing.
bool Animation::Play(std::string_view stateName) {
  Ref<AnimationState> chosen = GetState(stateName);
  if (!chosen) return false;
  for (const Ref<AnimationState>& state : states_) {
    if (state != chosen && state->enabled) {
      state->enabled = false;
      state->time = 0;
    }
  }
  chosen->enabled = true;
  return true;
}

bool Animation::Play() { return !states_.empty() && Play(states_.front()->name); }

void Animation::Stop(std::string_view stateName) {
  if (Ref<AnimationState> state = GetState(stateName)) {
    state->enabled = false;
    state->time = 0;
  }
}

void Animation::Stop() {
  for (const Ref<AnimationState>& state : states_) {
    state->enabled = false;
    state->time = 0;
  }
}

bool Animation::IsPlaying(std::string_view stateName) const {
  const Ref<AnimationState> state = GetState(stateName);
  return state && state->enabled;
}

bool Animation::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(),
                     [](const Ref<AnimationState>& state) { return state->enabled; });
}

void Animation::Sample() {
  for (const Ref<AnimationState>& state : states_) {
    // Weight only decides whether a clip is sampled; its size is not passed on, so 0.2 and 1 act
    // alike.
    if (state->enabled && state->clip && state->weight > 0)
      ClipSampler::Sample(*GetGameObject(), *state->clip, state->time);
  }
}

void Animation::Update(float deltaSeconds) {
  if (!std::isfinite(deltaSeconds) || deltaSeconds < 0) deltaSeconds = 0;
  Ref<Animation> keep = RefTo(this);  // an event may destroy the object
  // A handler may add or remove states, which would break iterators, so the loop uses an index and
  // reads the size anew each time.
  for (size_t i = 0; i < states_.size() && IsAlive(); ++i) {
    // This reference keeps the state alive through Step even if a handler removes it from the
    // list.
    Ref<AnimationState> state = states_[i];
    if (state->enabled) Step(*state, deltaSeconds);
  }
  if (IsAlive()) Sample();
}

void Animation::Step(AnimationState& state, float deltaSeconds) {
  const float length = state.length();
  const float from = state.time;
  float to = from + deltaSeconds * state.speed;
  bool ended = false;
  // Only a moving state can end: forwards at the clip's length, backwards at 0. Speed 0 holds it
  // in place.
  if (!state.loop && state.speed > 0 && to >= length) {
    to = length;
    ended = true;
  } else if (!state.loop && state.speed < 0 && to <= 0) {
    to = 0;
    ended = true;
  }
  // The length test keeps fmod from dividing by zero. In a clip of 2 seconds, 1.9 plus 0.3 wraps
  // to 0.2, and 0.1 minus 0.3 wraps to 1.8.
  if (state.loop && length > 0 && (to >= length || to < 0)) {
    // Wrapped: the events up to the end of this cycle, then those from the start of the next.
    const float wrapped = std::fmod(to, length) + (to < 0 ? length : 0.0f);
    if (state.clip && to >= length) {
      FireEvents(*state.clip, from, length);
      // FireEvents leaves out its lower bound, so starting at -1 lets events at time 0 fire.
      FireEvents(*state.clip, -1, wrapped);
    } else if (state.clip) {
      FireEvents(*state.clip, -1, from);
      FireEvents(*state.clip, wrapped, length);
    }
    to = wrapped;
  } else if (state.clip) {
    // Playing backwards, the time falls, so the bounds are put in order: 1.0 down to 0.5 covers
    // events after 0.5 up to 1.0.
    FireEvents(*state.clip, std::min(from, to), std::max(from, to));
  }
  state.time = to;
  // Sample skips disabled states, so the pose has to be applied before the flag is cleared.
  if (ended) {
    // The end pose shows once; the state then stops where it is.
    if (state.clip && IsAlive()) ClipSampler::Sample(*GetGameObject(), *state.clip, to);
    state.enabled = false;
  }
}

// The range excludes `from` and includes `to`, so an event at 0.5 fires once when one step ends at
// 0.5 and the next begins there.
void Animation::FireEvents(const AnimationClip& clip, float from, float to) {
  if (clip.events().empty() || from == to) return;
  const std::vector<AnimationEvent> events = clip.events();  // a handler may replace the list
  for (const AnimationEvent& event : events) {
    if (event.time > from && event.time <= to && IsAlive())
      GetGameObject()->SendMessage(event.functionName, event.argument);
  }
}

// Membership in AnimationSystem begins with enabling; disabling and destroying both end it.
void Animation::OnEnable() { AnimationSystem::Add(*this); }

void Animation::OnDisable() { AnimationSystem::Remove(*this); }

void Animation::OnDestroy() { AnimationSystem::Remove(*this); }

}  // namespace quillon::engine
