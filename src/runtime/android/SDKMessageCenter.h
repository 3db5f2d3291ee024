#pragma once

#include <string>

#include "platform/engine/object/Behaviour.h"

namespace quillon {

namespace lua {
class LuaFunction;
}

/// The engine component that takes the Java side's string messages (delivered by the engine's call by
/// name: object "SDKMessageCenter", method ReceiveMessageFromLocal) and hands them to the scripts'
/// function, and sends the scripts' strings back. Start-up puts it on its own object that survives scene
/// loads. The strings pass unchanged both ways. Main thread.
class SDKMessageCenter : public Extends<SDKMessageCenter, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// The one component; null until it is created and after it is destroyed.
  static Ref<SDKMessageCenter> instance();

  /// Calls onMessage with the message, or drops it when none is set; a Lua error reaches the caller.
  void ReceiveMessageFromLocal(const std::string& message);
  /// Takes a message and does nothing with it.
  void ReceiveMessageFromLocalEx(const std::string& message);
  /// Through AndroidInterface::instance; nothing while the bridge is not there.
  void SendMessageToLocal(const std::string& message);

  /// Set by the scripts; receives every message of the Java side.
  Ref<lua::LuaFunction> onMessage;

 protected:
  /// Throws InvalidOperationError "SDKMessageCenter has been initialized." when one already lives.
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace quillon
