/*
 * Parses a version list, as JSON or as one version a line, into patch entries, and decides how a
 * local content version stands against the latest one. Parse picks the format from the first
 * character, lets that branch fill in the texts, and only then derives the numeric versionInfo of
 * each entry in one pass shared by both formats. CompareVersion works on such numbers alone and
 * needs no list.
 */
#include "update/UpdateVersionData.h"

#include "base/Numbers.h"
#include "base/Text.h"
#include "platform/engine/json/JsonReader.h"
#include "platform/engine/log/Debug.h"

namespace quillon {

const TypeInfo& DescribeType(TypeTag<VersionState>) {
  static const TypeInfo type = EnumBuilder<VersionState>("Quillon.VersionState")
                                   .Value("NoChange", VersionState::NoChange)
                                   .Value("NeedUpdate", VersionState::NeedUpdate)
                                   .Value("Error", VersionState::Error)
                                   .Value("NewBuild", VersionState::NewBuild)
                                   .Build();
  return type;
}

// Major outranks build and build outranks resource. With local major 1, build 5, resource 9
// against latest major 1, build 6, resource 0, the build step answers NewBuild and resource is not
// looked at. A local version that is ahead gives NoChange, so nothing is ever downgraded.
VersionState CompareVersion(const VersionInfo& local, const VersionInfo& latest) {
  if (latest.major < local.major) return VersionState::NoChange;
  if (local.major < latest.major) return VersionState::NewBuild;
  if (latest.build < local.build) return VersionState::NoChange;
  if (local.build < latest.build) return VersionState::NewBuild;
  return local.resource < latest.resource ? VersionState::NeedUpdate : VersionState::NoChange;
}

namespace {

// A missing key and a value of another type both give empty text, so an incomplete entry is kept
// rather than dropped.
std::string TextMember(const engine::JsonValue& object, std::string_view key) {
  const engine::JsonValue* value = object.Find(key);
  return value && value->IsString() ? value->AsString() : std::string();
}

// Writes into data as it goes, so an exception leaves whatever earlier steps stored. The version
// is read before the patches and therefore survives a list without a patches array.
void ReadJson(std::string_view content, UpdateVersionData& data) {
  try {
    const engine::JsonValue root = engine::ParseJson(content, "version.txt");
    if (!root.IsObject()) throw std::runtime_error("the version list is not an object");
    data.version = TextMember(root, "version");
    const engine::JsonValue* patches = root.Find("patches");
    if (!patches || !patches->IsArray()) return;
    for (const engine::JsonValue& entry : patches->AsArray()) {
      if (!entry.IsObject()) continue;
      PatchVersion patch{.v = TextMember(entry, "v"), .m = TextMember(entry, "m")};
      // An absent or non-integer size leaves the default 0. The JSON number has 64 bits and the
      // field 32, hence the saturating conversion.
      if (const engine::JsonValue* size = entry.Find("s"); size && size->IsIntegral())
        patch.s = SaturatingCast<int32_t>(static_cast<double>(size->AsInt64()));
      data.patches.push_back(std::move(patch));
    }
  } catch (const std::exception& failure) {
    engine::Debug::LogError(std::string("Failed to parse version data: ") + failure.what());
    engine::Debug::LogWarning(std::string(content));
  }
}

}  // namespace

UpdateVersionData UpdateVersionData::Parse(std::string_view content) {
  UpdateVersionData data;
  if (content.starts_with("{")) {
    ReadJson(content, data);
  } else {
    // Only v is set here; size and hash keep their defaults. The first line doubles as the current
    // version, so the order of the lines matters.
    for (std::string_view line : Split(content, '\n')) data.patches.push_back({.v = std::string(Trim(line))});
    if (!data.patches.empty()) data.version = data.patches.front().v;
  }
  for (PatchVersion& patch : data.patches) patch.versionInfo = VersionInfo::FromText(patch.v);
  return data;
}

}  // namespace quillon
