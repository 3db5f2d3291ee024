#include "content/ContentLog.h"

#include <string>

#include "platform/engine/log/Debug.h"

namespace quillon::ContentLog {

void Info(std::string_view text) { engine::Debug::Log(text); }
void Warning(std::string_view text) { engine::Debug::LogWarning(text); }
void Error(std::string_view text) { engine::Debug::LogError(text); }
void Failure(std::string_view context, std::string_view error) {
  engine::Debug::LogWarning(std::string(context) + std::string(error));
}

}  // namespace quillon::ContentLog
