#include "core/singleton/Singleton.h"

#include <string>

#include "platform/engine/log/Debug.h"

namespace quillon::detail {

void LogSingletonCreated(std::string_view className) {
  engine::Debug::Log("Create singleton instance for class " + std::string(className));
}

std::string SingletonTypeName(std::string_view instanceTypeName) {
  std::string name = "Quillon.Singleton_";
  for (char c : instanceTypeName) name += c == '.' ? '_' : c;
  return name;
}

}  // namespace quillon::detail
