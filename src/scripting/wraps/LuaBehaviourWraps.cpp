/*
 * Publishes the script-bound components, LuaBehaviour and the LuaPhysicsBehaviour derived from it,
 * to Lua.
 */
#include "scripting/wraps/LuaBehaviourWraps.h"

#include "platform/lua/ClassScope.h"
#include "runtime/script/LuaBehaviour.h"

namespace quillon {

void Quillon_LuaBehaviourWrap::Register(lua::Binder& binder) {
  // isAwaked, isStarted and script have getters but no setters, so scripts can read them and not
  // assign them, while scriptName is a plain variable open to both.
  binder.Class<LuaBehaviour, engine::Behaviour>("LuaBehaviour")
      .Method("BindScript", &LuaBehaviour::BindScript)
      .Method("UnbindScript", &LuaBehaviour::UnbindScript)
      .Variable("scriptName", &LuaBehaviour::scriptName)
      .Getter("isAwaked", &LuaBehaviour::IsAwaked)
      .Getter("isStarted", &LuaBehaviour::IsStarted)
      .Getter("script", &LuaBehaviour::script)
      .End();
}

void Quillon_LuaPhysicsBehaviourWrap::Register(lua::Binder& binder) {
  binder.Class<LuaPhysicsBehaviour, LuaBehaviour>("LuaPhysicsBehaviour").End();
}

}  // namespace quillon
