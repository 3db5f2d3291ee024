#pragma once

#include <cstdint>

#include "core/config/VersionInfo.h"

namespace quillon {

/// The version numbers of the client code, which the content's version files are checked against.
struct GameVersion {
  static constexpr int32_t MAJOR_VERSION = 0;
  static constexpr int32_t CODE_VERSION = 32;
  /// The code version the content was built for.
  static constexpr int32_t hostVersion = 32;

  /// The version in effect: the cached content's when it was made for this build, else the package's.
  /// Main thread.
  static inline VersionInfo localVersionInfo;
  /// The installed package's version. Main thread.
  static inline VersionInfo packageVersionInfo;
};

}  // namespace quillon
