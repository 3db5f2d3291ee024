#pragma once
/// The version list that the content server publishes, and the comparison of two content versions.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/TypeInfo.h"
#include "core/config/VersionInfo.h"

namespace quillon {

enum class VersionState : int32_t { NoChange = 0, NeedUpdate = 1, Error = 2, NewBuild = 3 };
const TypeInfo& DescribeType(TypeTag<VersionState>);

/// What a version check says of the local content against the latest: a newer app build is never
/// patched, it needs a new package.
VersionState CompareVersion(const VersionInfo& local, const VersionInfo& latest);

/// One published version: its text, and the size and MD5 of its patch archive (0 and "" in line form).
struct PatchVersion {
  std::string v;
  int32_t s = 0;
  std::string m;
  VersionInfo versionInfo;
};

/// Newest first. Plain data; any thread.
struct UpdateVersionData {
  std::string version;
  std::vector<PatchVersion> patches;

  /// JSON text ("{...}" with `version` and `patches` of {v, s, m}) or one version text a line. JSON that
  /// does not read is logged and keeps what was read.
  static UpdateVersionData Parse(std::string_view content);
};

}  // namespace quillon
