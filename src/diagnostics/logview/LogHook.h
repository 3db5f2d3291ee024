#pragma once
/// Hands every message of the engine's log to one Lua function of the scripts.

#include <string>

#include "platform/engine/log/Debug.h"
#include "platform/lua/LuaRef.h"

namespace quillon {

/// Made by the scripts. Once given a live function it listens until it is given an empty one; the
/// subscription keeps the hook alive meanwhile. Main thread only.
class LogHook final : public Extends<LogHook, Object> {
 public:
  static const TypeInfo& StaticType();

  /// The function that receives (text, stack trace, log type); empty at construction.
  Ref<lua::LuaFunction> logCallback;

  /// Listens with the function, or stops listening when it is empty or dead. One subscription however
  /// often it is called.
  void ListenLogEvent(Ref<lua::LuaFunction> callback);
  /// The engine's log-message event. An error of the function is dropped: it never reaches the code that
  /// logged, and is not logged itself.
  void OnLogReceived(const std::string& text, const std::string& stackTrace, engine::LogType logType);

 private:
  engine::Debug::LogListener Listener() {
    return engine::Debug::LogListener::Bind<&LogHook::OnLogReceived>(this);
  }
};

}  // namespace quillon
