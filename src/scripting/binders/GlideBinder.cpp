/*
 * Binds the tween class with its enums, the RectOffset class, and the delegate types that carry
 * tweened values to and from scripts. The small free functions adapt Tween's members to what a
 * script call needs: they return the script's own reference for chaining, or split a call with an
 * optional argument into one function per argument count. Bind fills the modules first and then
 * calls RegisterDelegates, which writes to the shared delegate dictionary and not to a module. The
 * tween functions in GlideExtension depend on those dictionary entries when a script passes them
 * Lua functions.
 */
#include "scripting/binders/GlideBinder.h"

#include "platform/engine/ui/RectOffset.h"
#include "platform/lua/Binder.h"
#include "platform/lua/LuaDelegate.h"
#include "platform/tween/Tween.h"
#include "scripting/binders/DelegateFactory.h"
#include "scripting/binders/EngineValueForms.h"

namespace quillon {

namespace {

using tween::Ease;
using tween::LoopType;
using tween::Tween;
using tween::UpdateType;

// Settings return the tween itself, so that scripts can chain them as host code does.
Ref<Tween> SetEase(const Ref<Tween>& self, Ease ease) {
  self->SetEase(ease);
  return self;
}
Ref<Tween> SetDelay(const Ref<Tween>& self, float seconds) {
  self->SetDelay(seconds);
  return self;
}
// Registered together with the next function under the single name SetLoops: a script that passes
// just a count lands here, and Tween settles the loop type.
Ref<Tween> SetLoopCount(const Ref<Tween>& self, int32_t loops) {
  self->SetLoops(loops);
  return self;
}
Ref<Tween> SetLoops(const Ref<Tween>& self, int32_t loops, LoopType type) {
  self->SetLoops(loops, type);
  return self;
}
Ref<Tween> SetRelative(const Ref<Tween>& self, bool relative) {
  self->SetRelative(relative);
  return self;
}
Ref<Tween> SetAutoKill(const Ref<Tween>& self, bool autoKill) {
  self->SetAutoKill(autoKill);
  return self;
}
Ref<Tween> SetUpdate(const Ref<Tween>& self, UpdateType type, bool ignoreTimeScale) {
  self->SetUpdate(type, ignoreTimeScale);
  return self;
}
Ref<Tween> SetTarget(const Ref<Tween>& self, const Ref<Object>& target) {
  self->SetTarget(target);
  return self;
}

// The setter is a template argument, so On<&Tween::OnKill> and its siblings are ordinary functions
// with their own addresses, which Method can take. The Tween& that the setter returns is dropped,
// and the caller's Ref goes back instead.
template <Tween& (Tween::*Setter)(Tween::Callback)>
Ref<Tween> On(const Ref<Tween>& self, Tween::Callback callback) {
  (self.Get()->*Setter)(std::move(callback));
  return self;
}

// Kill and Goto have one function per argument count, because a function pointer carries no
// default arguments. The short forms leave the argument out, so Tween decides what its absence
// means.
void Kill(Tween& self) { self.Kill(); }
void KillCompleting(Tween& self, bool complete) { self.Kill(complete); }
void GotoPaused(Tween& self, float seconds) { self.Goto(seconds); }
void GotoPlaying(Tween& self, float seconds, bool andPlay) { self.Goto(seconds, andPlay); }

// Two functions in one Method call form an overload set, as for Kill, Goto and SetLoops. Members
// taken straight from Tween hand back their own result, while the settings go through the wrappers
// above so that they chain.
void BindTween(lua::Binder& binder) {
  binder.Class<Tween>("Tween")
      .Method("Play", &Tween::Play)
      .Method("Pause", &Tween::Pause)
      .Method("TogglePause", &Tween::TogglePause)
      .Method("Restart", &Tween::Restart)
      .Method("Rewind", &Tween::Rewind)
      .Method("Complete", &Tween::Complete)
      .Method("Kill", &Kill, &KillCompleting)
      .Method("Goto", &GotoPaused, &GotoPlaying)
      .Method("SetEase", &SetEase)
      .Method("SetDelay", &SetDelay)
      .Method("SetLoops", &SetLoopCount, &SetLoops)
      .Method("SetRelative", &SetRelative)
      .Method("SetAutoKill", &SetAutoKill)
      .Method("SetUpdate", &SetUpdate)
      .Method("SetTarget", &SetTarget)
      .Method("OnComplete", &On<&Tween::OnComplete>)
      .Method("OnRewind", &On<&Tween::OnRewind>)
      .Method("OnStart", &On<&Tween::OnStart>)
      .Method("OnPlay", &On<&Tween::OnPlay>)
      .Method("OnUpdate", &On<&Tween::OnUpdate>)
      .Method("OnStepComplete", &On<&Tween::OnStepComplete>)
      .Method("OnKill", &On<&Tween::OnKill>)
      .Method("IsActive", &Tween::IsActive)
      .Method("IsPlaying", &Tween::IsPlaying)
      .Method("IsComplete", &Tween::IsComplete)
      .Method("Duration", &Tween::Duration)
      .Method("Delay", &Tween::Delay)
      .Method("Elapsed", &Tween::Elapsed)
      .Method("CompletedLoops", &Tween::CompletedLoops)
      .Method("Loops", &Tween::Loops)
      .End();
}

// Offsets are an engine type that the tween functions take and give; scripts make them with New.
void BindRectOffset(lua::Binder& binder) {
  using engine::RectOffset;
  // The four sides are bound as fields, while horizontal and vertical are bound through getters
  // with no setter beside them.
  binder.Class<RectOffset>("RectOffset")
      .Constructor<>()
      .Constructor<int32_t, int32_t, int32_t, int32_t>()
      .Variable("left", &RectOffset::left)
      .Variable("right", &RectOffset::right)
      .Variable("top", &RectOffset::top)
      .Variable("bottom", &RectOffset::bottom)
      .Getter("horizontal", &RectOffset::Horizontal)
      .Getter("vertical", &RectOffset::Vertical)
      .End();
}

template <class... Values>
struct Accessors {
  // Two folds nest here: this one runs over the value types, and DelegateTypes runs over the two
  // signatures of each. For float that registers float(), the getter, and then void(float), the
  // setter; fourteen value types make 28 entries.
  static void Register() { (DelegateTypes<Values(), void(Values)>::Register(), ...); }
};

}  // namespace

void GlideBinder::RegisterDelegates() {
  // These are the types, in the same order, for which GlideExtension adds its tween functions. Its
  // ReadAccessor turns Lua functions into these delegate types, so a type added there belongs here
  // too.
  Accessors<engine::Quaternion, engine::Vector4, engine::Vector3, engine::Color, Ref<engine::RectOffset>,
            engine::Rect, engine::Vector2, int32_t, double, float, uint32_t, std::string, uint64_t,
            int64_t>::Register();
}

void GlideBinder::Bind(lua_State* L) {
  lua::Binder binder(L);
  binder.OpenModule("");
  binder.OpenModule("Engine");
  BindRectOffset(binder);
  binder.CloseModule();
  binder.OpenModule("Glide");
  binder.Enum<Ease>("Ease");
  binder.Enum<LoopType>("LoopType");
  binder.Enum<UpdateType>("UpdateType");
  BindTween(binder);
  binder.CloseModule();
  binder.CloseModule();
  // Needs no open module and no Lua state, since the dictionary is reached through static calls.
  RegisterDelegates();
}

}  // namespace quillon
