#pragma once
/// A content or package version: three numbers, compared by the start-up road to tell a new
/// build and by the updater to tell new content.

#include <cstdint>
#include <string>
#include <string_view>

namespace quillon {

/// "major.build.resource". Plain data; any thread.
struct VersionInfo {
  int32_t major = 0;
  int32_t build = 0;
  int32_t resource = 0;

  /// "0.507.14778". The parse stops at the first part that is missing or not a number: the parts before
  /// it keep their values, the rest stay 0 ("1.y.3" is 1.0.0).
  static VersionInfo FromText(std::string_view text);
  /// {"major": .., "build": .., "resource": ..}; text that is empty or not such an object gives 0.0.0.
  static VersionInfo FromJson(std::string_view text);
  /// "{0}.{1}.{2}".
  std::string ToText() const;
  /// Indented JSON with the three fields, as "version.json" holds it.
  std::string ToJson() const;

  /// -1, 0 or 1, by major, then build, then resource.
  int32_t CompareTo(const VersionInfo& other) const;

  bool operator==(const VersionInfo&) const = default;
};

}  // namespace quillon
