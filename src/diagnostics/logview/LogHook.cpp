#include "diagnostics/logview/LogHook.h"

namespace quillon {

const TypeInfo& LogHook::StaticType() {
  static const TypeInfo type = ClassBuilder<LogHook, Object>("Quillon.LogHook").Build();
  return type;
}

void LogHook::ListenLogEvent(Ref<lua::LuaFunction> callback) {
  engine::Debug::RemoveMessageListener(Listener());
  logCallback = std::move(callback);
  if (logCallback && logCallback->IsLive()) engine::Debug::AddMessageListener(Listener());
}

void LogHook::OnLogReceived(const std::string& text, const std::string& stackTrace, engine::LogType logType) {
  try {
    if (logCallback) logCallback->Invoke(text, stackTrace, logType);
  } catch (const std::exception&) {
    // The scripts' listener must never break logging.
  }
}

}  // namespace quillon
