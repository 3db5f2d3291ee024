/*
 * Converts a three-part version between dotted text, JSON and numbers, and orders two versions.
 * Both readers are lenient: unreadable input leaves default or zero fields instead of raising an
 * error.
 */
#include "core/config/VersionInfo.h"

#include <charconv>

#include "base/Text.h"
#include "platform/engine/json/JsonReader.h"

namespace quillon {

namespace {

// The whole text must be one number: "507" passes, while "507b", " 507", an empty text and a value
// beyond int32_t fail.
bool ParseNumber(std::string_view text, int32_t& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

int32_t Field(const engine::JsonValue& root, std::string_view key) {
  const engine::JsonValue* value = root.Find(key);
  if (value == nullptr || !value->IsIntegral()) return 0;
  // Out-of-range values are clamped to the int32_t limits rather than wrapped.
  return SaturatingCast<int32_t>(static_cast<double>(value->AsInt64()));
}

}  // namespace

VersionInfo VersionInfo::FromText(std::string_view text) {
  std::vector<std::string_view> parts = Split(Trim(text), '.');
  VersionInfo version;
  int32_t* fields[] = {&version.major, &version.build, &version.resource};
  for (size_t i = 0; i < 3 && i < parts.size(); ++i) {
    int32_t value = 0;
    // Keeps the parts already read: "1.507.x" sets major and build and leaves resource at its
    // default. Parts after the third are ignored.
    if (!ParseNumber(parts[i], value)) break;
    *fields[i] = value;
  }
  return version;
}

VersionInfo VersionInfo::FromJson(std::string_view text) {
  try {
    const engine::JsonValue root = engine::ParseJson(text, "version.json");
    if (!root.IsObject()) return {};
    return VersionInfo{Field(root, "major"), Field(root, "build"), Field(root, "resource")};
  } catch (const std::exception&) {
    return {};
  }
}

int32_t VersionInfo::CompareTo(const VersionInfo& other) const {
  // The first differing field decides: 0.507.14778 sorts before 0.508.1 because 507 is less than
  // 508, whatever the resource numbers.
  for (auto [mine, theirs] :
       {std::pair{major, other.major}, {build, other.build}, {resource, other.resource}})
    if (mine != theirs) return mine < theirs ? -1 : 1;
  return 0;
}

std::string VersionInfo::ToText() const { return Format("{0}.{1}.{2}", major, build, resource); }

// Writes the same three keys that FromJson reads.
std::string VersionInfo::ToJson() const {
  return Format("{{\n    \"major\": {0},\n    \"build\": {1},\n    \"resource\": {2}\n}}", major, build,
                resource);
}

}  // namespace quillon
