#pragma once
/// A content or package version: three numbers, compared by the start-up road to tell a new build.

#include <cstdint>
#include <string>
#include <string_view>

namespace quillon {

/// "major.build.resource". Plain data; any thread.
struct VersionInfo {
  int32_t major = 0;
  int32_t build = 0;
  int32_t resource = 0;

  /// "0.507.14778"; parts that are missing or not numbers read as 0.
  static VersionInfo FromText(std::string_view text);
  /// {"major": .., "build": .., "resource": ..}; text that is empty or not such an object gives 0.0.0.
  static VersionInfo FromJson(std::string_view text);
  /// "{0}.{1}.{2}".
  std::string ToText() const;
  /// Indented JSON with the three fields, as "version.json" holds it.
  std::string ToJson() const;

  bool operator==(const VersionInfo&) const = default;
};

}  // namespace quillon
