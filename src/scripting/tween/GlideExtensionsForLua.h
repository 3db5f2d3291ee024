#pragma once
/// The tween components' callback setters as scripts call them: with a Lua function in place of a host
/// callback.

#include "base/Ref.h"
#include "platform/lua/LuaRef.h"
#include "platform/tween/TweenComponent.h"

namespace quillon::GlideExtensionsForLua {

/// Each wraps the function as a callback that calls it with no arguments and hands it to the
/// GlideExtensions setter of the same name. A Lua error in the function surfaces inside the tween's
/// callback dispatch, which logs it.
void SetCompleteCallback(const Ref<tween::TweenComponent>& component, const Ref<lua::LuaFunction>& function);
void SetRewindCallback(const Ref<tween::TweenComponent>& component, const Ref<lua::LuaFunction>& function);
void SetStartCallback(const Ref<tween::TweenComponent>& component, const Ref<lua::LuaFunction>& function);
void SetPlayCallback(const Ref<tween::TweenComponent>& component, const Ref<lua::LuaFunction>& function);
void SetUpdateCallback(const Ref<tween::TweenComponent>& component, const Ref<lua::LuaFunction>& function);
void SetStepCompleteCallback(const Ref<tween::TweenComponent>& component,
                             const Ref<lua::LuaFunction>& function);
void SetTweenCreatedCallback(const Ref<tween::TweenComponent>& component,
                             const Ref<lua::LuaFunction>& function);

}  // namespace quillon::GlideExtensionsForLua
