#include "content/package/InstallApk.h"

#include "content/ContentLog.h"
#include "content/package/PackageAccess.h"

namespace quillon {

const TypeInfo& InstallApk::StaticType() {
  static const TypeInfo type = ClassBuilder<InstallApk, Object>("Quillon.InstallApk").Build();
  return type;
}

void InstallApk::Install(const std::string& szApkPath) {
  try {
    PackageAccess::Current()->InstallApk(szApkPath);
  } catch (const std::exception& error) {
    ContentLog::Warning(error.what());
  }
}

}  // namespace quillon
