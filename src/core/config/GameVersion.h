#pragma once

#include <cstdint>

namespace quillon {

/// The version numbers of the client code, which the content's version files are checked against.
struct GameVersion {
  static constexpr int32_t MAJOR_VERSION = 0;
  static constexpr int32_t CODE_VERSION = 32;
  /// The code version the content was built for.
  static constexpr int32_t hostVersion = 32;
};

}  // namespace quillon
