/*
 * Gives the scripts the animation classes by registering small free functions and member pointers
 * with the Lua binder. The free functions hold no state: each forwards to the object passed as its
 * first argument, or to a static function. Engine default arguments are not part of a function
 * pointer's type, so every shorter argument list needs its own function here. States and
 * parameters of an Animator can be named by string or by int32_t hash, which doubles those
 * functions. Register then gathers such functions under one script name.
 */
#include "platform/engine/animation/Animation.h"
#include "platform/engine/animation/Animator.h"
#include "scripting/binders/EngineValueForms.h"
#include "scripting/wraps/engine/EngineWraps.h"

namespace quillon::wraps {

using engine::Animation;
using engine::AnimationClip;
using engine::AnimationState;
using engine::Animator;
using engine::AnimatorController;

namespace {

// Scripts omit the layer and time the engine defaults.
void PlayName(Animator& a, std::string name) { a.Play(name); }
// Takes a number such as StringToHash returns, so a script can hash a name once and keep the
// result.
void PlayHash(Animator& a, int32_t hash) { a.Play(hash); }
// The second argument of Play is the layer, but that of CrossFade is the duration. Play(name, 1)
// starts on layer 1, while CrossFade(name, 1) reaches FadeName with a duration of 1 and names no
// layer.
void PlayNameOn(Animator& a, std::string name, int32_t layer) { a.Play(name, layer); }
void PlayHashOn(Animator& a, int32_t hash, int32_t layer) { a.Play(hash, layer); }
void PlayNameAt(Animator& a, std::string name, int32_t layer, float time) { a.Play(name, layer, time); }
void PlayHashAt(Animator& a, int32_t hash, int32_t layer, float time) { a.Play(hash, layer, time); }
void FadeName(Animator& a, std::string name, float duration) { a.CrossFade(name, duration); }
void FadeHash(Animator& a, int32_t hash, float duration) { a.CrossFade(hash, duration); }
void FadeNameOn(Animator& a, std::string name, float duration, int32_t layer) {
  a.CrossFade(name, duration, layer);
}
void FadeHashOn(Animator& a, int32_t hash, float duration, int32_t layer) {
  a.CrossFade(hash, duration, layer);
}
// The order is duration, layer, offset. CrossFade("Run", 0.2, 0, 0.5) passes 0.2 as the duration,
// 0 as the layer and 0.5 as the offset.
void FadeNameAt(Animator& a, std::string name, float duration, int32_t layer, float offset) {
  a.CrossFade(name, duration, layer, offset);
}
void FadeHashAt(Animator& a, int32_t hash, float duration, int32_t layer, float offset) {
  a.CrossFade(hash, duration, layer, offset);
}

float GetFloatName(Animator& a, std::string name) { return a.GetFloat(name); }
float GetFloatHash(Animator& a, int32_t hash) { return a.GetFloat(hash); }
void SetFloatName(Animator& a, std::string name, float value) { a.SetFloat(name, value); }
void SetFloatHash(Animator& a, int32_t hash, float value) { a.SetFloat(hash, value); }
int32_t GetIntName(Animator& a, std::string name) { return a.GetInteger(name); }
int32_t GetIntHash(Animator& a, int32_t hash) { return a.GetInteger(hash); }
void SetIntName(Animator& a, std::string name, int32_t value) { a.SetInteger(name, value); }
void SetIntHash(Animator& a, int32_t hash, int32_t value) { a.SetInteger(hash, value); }
bool GetBoolName(Animator& a, std::string name) { return a.GetBool(name); }
bool GetBoolHash(Animator& a, int32_t hash) { return a.GetBool(hash); }
void SetBoolName(Animator& a, std::string name, bool value) { a.SetBool(name, value); }
void SetBoolHash(Animator& a, int32_t hash, bool value) { a.SetBool(hash, value); }
// A trigger is set without a value, unlike the bool setters; ResetTrigger is its counterpart.
void SetTriggerName(Animator& a, std::string name) { a.SetTrigger(name); }
void SetTriggerHash(Animator& a, int32_t hash) { a.SetTrigger(hash); }
void ResetTriggerName(Animator& a, std::string name) { a.ResetTrigger(name); }
void ResetTriggerHash(Animator& a, int32_t hash) { a.ResetTrigger(hash); }

int32_t LayerIndex(Animator& a, std::string name) { return a.GetLayerIndex(name); }
// Asks the animator afresh at each call. A script that needs the time and the hash of the same
// moment does better to take CurrentState once and read both from it.
float CurrentTime(Animator& a, int32_t layer) { return a.GetCurrentAnimatorStateInfo(layer).normalizedTime; }
// This is shortNameHash, not fullPathHash, so compare it with a hash made from the short name.
int32_t CurrentHash(Animator& a, int32_t layer) { return a.GetCurrentAnimatorStateInfo(layer).shortNameHash; }
// Returned by value: the script gets a copy that does not follow the animator as it moves on.
engine::AnimatorStateInfo CurrentState(Animator& a, int32_t layer) {
  return a.GetCurrentAnimatorStateInfo(layer);
}
// Tests the copy a script already holds, where CurrentIs queries the animator again.
bool StateIsNamed(engine::AnimatorStateInfo& state, std::string name) { return state.IsName(name); }
// The layer comes before the name here, the reverse of Play.
bool CurrentIs(Animator& a, int32_t layer, std::string name) {
  return a.GetCurrentAnimatorStateInfo(layer).IsName(name);
}
// Needs no animator, hence the registration with Function and not Method. The hashing itself
// belongs to AnimatorController, though scripts find it under Animator.
int32_t StringToHash(std::string name) { return AnimatorController::StringToHash(name); }
void Advance(Animator& a, float seconds) { a.Update(seconds); }
Ref<AnimatorController> ControllerOf(const Animator& a) { return a.runtimeAnimatorController(); }
// The handle arrives by value and is moved on, so the animator takes over this reference without
// another copy.
void SetController(Animator& a, Ref<AnimatorController> controller) {
  a.SetRuntimeAnimatorController(std::move(controller));
}

float LengthOf(const AnimationClip& clip) { return clip.length(); }
float StateLength(const AnimationState& state) { return state.length(); }
float StateNormalized(const AnimationState& state) { return state.normalizedTime(); }
void SetStateNormalized(AnimationState& state, float value) { state.SetNormalizedTime(value); }
Ref<AnimationState> StateNamed(Animation& a, std::string name) { return a.GetState(name); }
// The bool from the engine goes back to the script in both forms of Play, so a caller can test
// whether playback started.
bool PlayFirst(Animation& a) { return a.Play(); }
bool PlayClip(Animation& a, std::string name) { return a.Play(name); }
void StopAll(Animation& a) { a.Stop(); }
void StopClip(Animation& a, std::string name) { a.Stop(name); }
// Scripts see this as IsPlaying(name) and AnyPlaying as the getter isPlaying. Lua names are
// case-sensitive, so the first letter alone tells the two apart.
bool IsPlaying(Animation& a, std::string name) { return a.IsPlaying(name); }
bool AnyPlaying(const Animation& a) { return a.isPlaying(); }
void AddClip(Animation& a, Ref<AnimationClip> clip, std::string name) { a.AddClip(clip, name); }

}  // namespace

void Engine_AnimationWrap::Register(lua::Binder& binder) {
  binder.Class<AnimationClip, engine::Asset>("AnimationClip").Getter("length", &LengthOf).End();
  // The script name differs from the C++ type. No members are added, so a script mainly holds such
  // a controller and passes it to an Animator's runtimeAnimatorController.
  binder.Class<AnimatorController, engine::Asset>("RuntimeAnimatorController").End();
  // The fields are bound as data members, while length and normalizedTime are methods in C++ and
  // need the functions above. Of those two, length is read-only.
  binder.Class<AnimationState, Object>("AnimationState")
      .Variable("name", &AnimationState::name)
      .Variable("clip", &AnimationState::clip)
      .Variable("weight", &AnimationState::weight)
      .Variable("speed", &AnimationState::speed)
      .Variable("time", &AnimationState::time)
      .Variable("enabled", &AnimationState::enabled)
      .Getter("length", &StateLength)
      .Property("normalizedTime", &StateNormalized, &SetStateNormalized)
      .End();
  // Play and Stop each have two forms that differ in argument count: none, or a clip name.
  binder.Class<Animation, engine::Behaviour>("Animation")
      .Method("Play", &PlayFirst, &PlayClip)
      .Method("Stop", &StopAll, &StopClip)
      .Method("IsPlaying", &IsPlaying)
      .Method("GetState", &StateNamed)
      .Method("GetClipCount", &Animation::GetClipCount)
      .Method("AddClip", &AddClip)
      .Method("Sample", &Animation::Sample)
      .Getter("isPlaying", &AnyPlaying)
      .End();
  // A value type, unlike the classes around it. Changing a field would alter the script's copy and
  // leave the animator as it was.
  binder.Struct<engine::AnimatorStateInfo>("AnimatorStateInfo")
      .Method("IsName", &StateIsNamed)
      .Variable("shortNameHash", &engine::AnimatorStateInfo::shortNameHash)
      .Variable("fullPathHash", &engine::AnimatorStateInfo::fullPathHash)
      .Variable("normalizedTime", &engine::AnimatorStateInfo::normalizedTime)
      .Variable("length", &engine::AnimatorStateInfo::length)
      .Variable("speed", &engine::AnimatorStateInfo::speed)
      .Variable("loop", &engine::AnimatorStateInfo::loop)
      .End();
  // For a given argument count, the name and hash forms differ only in the type of the first
  // argument. Play("Run", 0) fits PlayNameOn and Play(hash, 0) fits PlayHashOn, so a new form
  // should keep that first argument distinct.
  binder.Class<Animator, engine::Behaviour>("Animator")
      .Variable("speed", &Animator::speed)
      .Property("runtimeAnimatorController", &ControllerOf, &SetController)
      .Getter("parameterCount", &Animator::parameterCount)
      .Getter("layerCount", &Animator::layerCount)
      .Function("StringToHash", &StringToHash)
      .Method("Play", &PlayName, &PlayHash, &PlayNameOn, &PlayHashOn, &PlayNameAt, &PlayHashAt)
      .Method("CrossFade", &FadeName, &FadeHash, &FadeNameOn, &FadeHashOn, &FadeNameAt, &FadeHashAt)
      .Method("GetFloat", &GetFloatName, &GetFloatHash)
      .Method("SetFloat", &SetFloatName, &SetFloatHash)
      .Method("GetInteger", &GetIntName, &GetIntHash)
      .Method("SetInteger", &SetIntName, &SetIntHash)
      .Method("GetBool", &GetBoolName, &GetBoolHash)
      .Method("SetBool", &SetBoolName, &SetBoolHash)
      .Method("SetTrigger", &SetTriggerName, &SetTriggerHash)
      .Method("ResetTrigger", &ResetTriggerName, &ResetTriggerHash)
      .Method("GetLayerIndex", &LayerIndex)
      .Method("GetLayerWeight", &Animator::GetLayerWeight)
      .Method("SetLayerWeight", &Animator::SetLayerWeight)
      .Method("IsInTransition", &Animator::IsInTransition)
      .Method("GetCurrentAnimatorStateInfo", &CurrentState)
      .Method("GetCurrentStateTime", &CurrentTime)
      .Method("GetCurrentStateHash", &CurrentHash)
      .Method("IsCurrentState", &CurrentIs)
      .Method("Update", &Advance)
      .Method("Rebind", &Animator::Rebind)
      .End();
}

}  // namespace quillon::wraps
