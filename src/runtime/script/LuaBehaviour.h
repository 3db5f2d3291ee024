#pragma once
/// The component through which a Lua table behaves like a component: its creation, start and destruction
/// call the table's "Awake", "Start" and "OnDestroy", and any code may call a function of the table by
/// name.

#include <span>
#include <string>
#include <string_view>

#include "base/TypeInfo.h"
#include "base/Variant.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/lua/LuaRef.h"
#include "platform/lua/State.h"

namespace quillon {

/// Main thread only. Subclasses may override the three steps and call the base versions from theirs.
class LuaBehaviour : public Extends<LuaBehaviour, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// A name for the bound script, set from outside; the component does not read it.
  std::string scriptName;
  bool isAwaked = false;
  bool isStarted = false;

  /// The bound table, or null.
  Ref<lua::LuaTable> script() const { return self_; }
  /// The step flags as the scripts read them.
  bool IsAwaked() const { return isAwaked; }
  bool IsStarted() const { return isStarted; }

  /// Unbinds the current table, binds `table` and writes "transform", "gameObject" and "behaviour" into
  /// it. A table bound after creation does not get "Awake".
  void BindScript(const Ref<lua::LuaTable>& table);
  /// Clears those three fields of the bound table and releases it.
  void UnbindScript();
  /// Calls script[func](script, args...) when it is a function; a Lua error is reported as "LuaException"
  /// and goes no further.
  void CallMethod(std::string_view func, std::span<const Variant> args = {});

  /// Requires a module on the main Lua state and returns its value (null for none); a failure throws
  /// LuaException with the Lua error text.
  static Ref<Object> Require(const std::string& fileName);
  /// The main Lua state that Require uses; the script host sets it while its state is open.
  static inline lua::State* mainState = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 protected:
  void OnDestroyed() override;

 private:
  Ref<lua::LuaTable> self_;
};

/// A LuaBehaviour that also passes the physics contacts on: "OnCollisionEnter", "OnCollisionStay" and
/// "OnCollisionExit" with the collision, "OnTriggerEnter", "OnTriggerStay" and "OnTriggerExit" with the
/// other collider.
class LuaPhysicsBehaviour final : public Extends<LuaPhysicsBehaviour, LuaBehaviour> {
 public:
  static const TypeInfo& StaticType();

  void OnCollisionEnter(const Ref<Object>& collision) { Forward("OnCollisionEnter", collision); }
  void OnCollisionStay(const Ref<Object>& collision) { Forward("OnCollisionStay", collision); }
  void OnCollisionExit(const Ref<Object>& collision) { Forward("OnCollisionExit", collision); }
  void OnTriggerEnter(const Ref<Object>& other) { Forward("OnTriggerEnter", other); }
  void OnTriggerStay(const Ref<Object>& other) { Forward("OnTriggerStay", other); }
  void OnTriggerExit(const Ref<Object>& other) { Forward("OnTriggerExit", other); }

 private:
  void Forward(std::string_view func, const Ref<Object>& argument) {
    const Variant args[] = {Variant(argument)};
    CallMethod(func, args);
  }
};

}  // namespace quillon
