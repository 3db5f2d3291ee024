#pragma once
/// The target of a model's animation events, which it passes to one script function.

#include <cstdint>
#include <string>

#include "platform/engine/object/Behaviour.h"
#include "platform/lua/LuaRef.h"

namespace quillon {

/// Each receiver calls `callback` with the event's argument, when it is set. Main thread.
class AnimationEventListener final : public Extends<AnimationEventListener, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  Ref<lua::LuaFunction> callback;

  void OnCall() { Call(); }
  void OnCallInt(int32_t value) { Call(value); }
  void OnCallFloat(float value) { Call(value); }
  void OnCallString(std::string value) { Call(value); }
  void OnCallObject(Ref<Object> value) { Call(value); }

 protected:
  void OnDestroyed() override;

 private:
  template <class... Args>
  void Call(const Args&... args) {
    if (const Ref<lua::LuaFunction> function = callback) function->Invoke(args...);
  }
};

}  // namespace quillon
