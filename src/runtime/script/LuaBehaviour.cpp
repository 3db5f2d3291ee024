/*
 * Ties a Lua table to a component and forwards the component's life steps to it. BindScript stores
 * the table and fills in its component fields, after which Awake, Start and OnDestroy reach the
 * script through CallMethod, which does nothing while no live table is bound. UnbindScript undoes
 * the binding and may be called repeatedly. Require is independent of the bound table and needs
 * only mainState.
 */
#include "runtime/script/LuaBehaviour.h"

#include "core/report/BugReport.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/lua/LuaException.h"
#include "runtime/script/ScriptCalls.h"

namespace quillon {

namespace {

/// What the binding writes into a bound table and clears again at unbinding.
constexpr std::string_view kTransformField = "transform";
constexpr std::string_view kGameObjectField = "gameObject";
constexpr std::string_view kBehaviourField = "behaviour";

}  // namespace

const TypeInfo& LuaBehaviour::StaticType() {
  static const TypeInfo type = ClassBuilder<LuaBehaviour, engine::Behaviour>("Quillon.LuaBehaviour")
                                   .Field("scriptName", &LuaBehaviour::scriptName)
                                   .Build();
  return type;
}

const TypeInfo& LuaPhysicsBehaviour::StaticType() {
  static const TypeInfo type =
      ClassBuilder<LuaPhysicsBehaviour, LuaBehaviour>("Quillon.LuaPhysicsBehaviour").Build();
  return type;
}

void LuaBehaviour::BindScript(const Ref<lua::LuaTable>& table) {
  // The old table is cleared and released before the new one is stored, so binding null is simply
  // an unbind.
  UnbindScript();
  self_ = table;
  if (!self_) return;
  self_->Set(kTransformField, GetTransform());
  self_->Set(kGameObjectField, GetGameObject());
  self_->Set(kBehaviourField, Ref<LuaBehaviour>(RefTo(this)));
}

void LuaBehaviour::UnbindScript() {
  if (!self_) return;
  // The member is emptied before the table is touched, so code that runs during the clearing
  // already sees the component as unbound. The fields are cleared only in a live table, but
  // Dispose is called either way.
  Ref<lua::LuaTable> table = std::move(self_);
  self_ = nullptr;
  if (table->IsLive()) {
    table->Set(kTransformField, Variant());
    table->Set(kGameObjectField, Variant());
    table->Set(kBehaviourField, Variant());
  }
  table->Dispose();
}

void LuaBehaviour::CallMethod(std::string_view func, std::span<const Variant> args) {
  if (!self_ || !self_->IsLive()) return;
  Ref<lua::LuaTable> table = self_;  // the call may unbind it
  try {
    // The returned flag is ignored, so a table without this function is skipped silently.
    // Exceptions other than LuaException still reach the caller.
    ScriptCalls::CallMethod(*table, func, args);
  } catch (const lua::LuaException& failure) {
    BugReport::ReportException("LuaException", failure.what(), "");
  }
}

Ref<Object> LuaBehaviour::Require(const std::string& fileName) {
  if (mainState == nullptr || !mainState->IsOpen()) throw lua::LuaException("no Lua state to require in", "");
  Ref<lua::LuaFunction> require = mainState->Load("return require(...)", "=LuaBehaviour.Require");
  return require->Call<Ref<Object>>(fileName);
}

void LuaBehaviour::Awake() {
  // Set before the call, so the script's own "Awake" already reads IsAwaked() as true.
  isAwaked = true;
  CallMethod("Awake");
}

void LuaBehaviour::Start() {
  isStarted = true;
  CallMethod("Start");
}

void LuaBehaviour::OnDestroy() {
  if (!self_) return;
  // The script is told before unbinding, so "transform" and "gameObject" are still set while it
  // cleans up.
  CallMethod("OnDestroy");
  UnbindScript();
}

void LuaBehaviour::OnDestroyed() {
  self_ = nullptr;
  engine::Behaviour::OnDestroyed();
}

}  // namespace quillon
