/*
 * Keeps the type-independent work of the singleton template in one place: logging a creation, and
 * rewriting both names of the type entry it receives by value.
 */
#include "core/singleton/Singleton.h"

#include <string>

#include "platform/engine/log/Debug.h"

namespace quillon::detail {

void LogSingletonCreated(std::string_view className) {
  engine::Debug::Log("Create singleton instance for class " + std::string(className));
}

TypeInfo NamedSingletonType(TypeInfo type, std::string_view instanceTypeName) {
  type.name = "Singleton<" + std::string(instanceTypeName) + ">";
  type.fullName = "Quillon." + type.name;
  return type;
}

}  // namespace quillon::detail
