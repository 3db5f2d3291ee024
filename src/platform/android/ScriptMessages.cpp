#include "platform/android/ScriptMessages.h"

#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/json/JsonWriter.h"

namespace quillon::android {

void PostToScripts(std::string message) {
  engine::EngineLoop::PostMessage(std::string(kMessageObject), std::string(kMessageMethod),
                                  std::move(message));
}

std::string EventMessage(std::string_view type, std::initializer_list<EventField> fields) {
  engine::JsonValue::Object event;
  event.insert_or_assign("type", engine::JsonValue(type));
  for (const auto& [key, value] : fields) event.insert_or_assign(std::string(key), value);
  return engine::WriteJson(engine::JsonValue(std::move(event)));
}

}  // namespace quillon::android
