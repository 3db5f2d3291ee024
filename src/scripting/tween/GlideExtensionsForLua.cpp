/*
 * Lets scripts set the component callbacks with a Lua function in place of a delegate. The public
 * functions pass the matching GlideExtensions setter to Set, which checks both references, wraps
 * the function as a void() delegate and calls that setter. No state is kept here: the callback
 * ends up in the component's listener list.
 */
#include "scripting/tween/GlideExtensionsForLua.h"

#include "base/Error.h"
#include "platform/lua/LuaDelegate.h"
#include "scripting/tween/GlideExtensions.h"

namespace quillon::GlideExtensionsForLua {

namespace {

using Setter = void (*)(const Ref<tween::TweenComponent>&, Delegate<void()>);

// Both checks come before the setter runs, so a refused call leaves the component's flags and
// listener lists as they were. The component is checked first, so its error is the one reported
// when both are missing.
void Set(Setter setter, const Ref<tween::TweenComponent>& component, const Ref<lua::LuaFunction>& function) {
  if (!component) throw NullReferenceError("the tween component is null or destroyed");
  if (!function) throw ArgumentError("a callback function is required");
  // The listener list stores plain delegates, so the Lua function is first put into a delegate
  // event of the same signature, and the delegate made from that is what the setter receives.
  setter(component, lua::LuaDelegateEvent<void()>::Create(function, nullptr, false)->ToDelegate());
}

}  // namespace

void SetCompleteCallback(const Ref<tween::TweenComponent>& component, const Ref<lua::LuaFunction>& function) {
  Set(&GlideExtensions::SetCompleteCallback, component, function);
}
void SetRewindCallback(const Ref<tween::TweenComponent>& component, const Ref<lua::LuaFunction>& function) {
  Set(&GlideExtensions::SetRewindCallback, component, function);
}
void SetStartCallback(const Ref<tween::TweenComponent>& component, const Ref<lua::LuaFunction>& function) {
  Set(&GlideExtensions::SetStartCallback, component, function);
}
void SetPlayCallback(const Ref<tween::TweenComponent>& component, const Ref<lua::LuaFunction>& function) {
  Set(&GlideExtensions::SetPlayCallback, component, function);
}
void SetUpdateCallback(const Ref<tween::TweenComponent>& component, const Ref<lua::LuaFunction>& function) {
  Set(&GlideExtensions::SetUpdateCallback, component, function);
}
void SetStepCompleteCallback(const Ref<tween::TweenComponent>& component,
                             const Ref<lua::LuaFunction>& function) {
  Set(&GlideExtensions::SetStepCompleteCallback, component, function);
}
void SetTweenCreatedCallback(const Ref<tween::TweenComponent>& component,
                             const Ref<lua::LuaFunction>& function) {
  Set(&GlideExtensions::SetTweenCreatedCallback, component, function);
}

}  // namespace quillon::GlideExtensionsForLua
