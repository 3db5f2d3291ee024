#include "content/files/FileSystem.h"
#include "content/files/FileTool.h"
#include "content/package/PackageAccess.h"

namespace quillon::FileTool {

NullableString ReadAllTextInCacheOrPackage(const std::string& path) { return FileSystem::ReadAllText(path); }

std::optional<std::string> ReadAllBytesInStreaming(const std::string& path) {
  return PackageAccess::Current()->ReadAllBinary(PackageAccess::ToAndroidPath(path));
}

NullableString ReadAllTextInStreaming(const std::string& path) {
  return PackageAccess::Current()->ReadAllText(PackageAccess::ToAndroidPath(path));
}

}  // namespace quillon::FileTool
