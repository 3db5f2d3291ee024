#pragma once

#include <string>

#include "base/Ref.h"
#include "base/TypeInfo.h"

namespace quillon {

/// Hands a downloaded application package to the system installer. Main thread.
class InstallApk : public Extends<InstallApk, Object> {
 public:
  static const TypeInfo& StaticType();

  /// Asks the package side to install the file; failures are logged as warnings.
  static void Install(const std::string& szApkPath);
};

}  // namespace quillon
