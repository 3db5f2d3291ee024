/*
 * Turns manifest text into two lookup tables, bundles by name and files by path, and answers path
 * queries from them. ParseManifest checks only the shape of the JSON; LoadFromText then links
 * dependency names to records in local tables, has RejectCycles walk the links, and replaces the
 * member tables last. Queries narrow in steps: ResolveBundleName picks the folders to try,
 * FindBundleName decides what kind of path it has, and GetBundleName looks up the file. An empty
 * result means no match, which sends ResolveBundleName on to its next candidate.
 */
#include "content/bundles/AssetBundleMap.h"

#include <optional>

#include "base/Error.h"
#include "base/Text.h"
#include "content/ContentLog.h"
#include "content/files/PathEncryption.h"
#include "platform/engine/json/JsonReader.h"

namespace quillon {

namespace {

using engine::JsonValue;

struct FileRecord {
  std::string path;
  std::string bundleName;
};

// The parsed manifest before any cross-checks: repeated names and unknown dependencies can still
// be in it, and LoadFromText deals with them.
struct Manifest {
  std::vector<Ref<AssetBundleData>> bundles;
  std::vector<FileRecord> files;
};

/// A member that must be of one kind when present.
const JsonValue* Member(const JsonValue& object, std::string_view key, JsonValue::Kind kind) {
  const JsonValue* member = object.Find(key);
  // An explicit JSON null counts as absent, so optional fields may be written either way.
  if (member == nullptr || member->IsNull()) return nullptr;
  if (member->GetKind() != kind) throw FormatError("field '" + std::string(key) + "' has the wrong kind");
  return member;
}

std::string StringMember(const JsonValue& object, std::string_view key) {
  const JsonValue* member = Member(object, key, JsonValue::Kind::String);
  return member ? member->AsString() : std::string();
}

/// The manifest in the text; none when the text is not one.
std::optional<Manifest> ParseManifest(std::string_view text) {
  try {
    const JsonValue root = engine::ParseJson(text, "deps.json");
    if (!root.IsObject()) return std::nullopt;
    Manifest manifest;
    if (const JsonValue* bundles = Member(root, "bundles", JsonValue::Kind::Array)) {
      for (const JsonValue& entry : bundles->AsArray()) {
        // One malformed entry rejects the whole manifest, so a partly read one never reaches
        // LoadFromText.
        if (!entry.IsObject()) return std::nullopt;
        auto data = MakeRef<AssetBundleData>();
        data->bundleName = StringMember(entry, "bundleName");
        if (const JsonValue* dependencies = Member(entry, "dependencies", JsonValue::Kind::Array)) {
          for (const JsonValue& name : dependencies->AsArray()) {
            if (!name.IsString()) return std::nullopt;
            data->dependencies.push_back(name.AsString());
          }
        }
        manifest.bundles.push_back(std::move(data));
      }
    }
    if (const JsonValue* files = Member(root, "files", JsonValue::Kind::Array)) {
      for (const JsonValue& entry : files->AsArray()) {
        if (!entry.IsObject()) return std::nullopt;
        manifest.files.push_back({StringMember(entry, "path"), StringMember(entry, "bundleName")});
      }
    }
    return manifest;
  } catch (const Error&) {
    return std::nullopt;
  }
}

/// Throws when a bundle can reach itself through its dependencies: such bundles would wait on each
/// other for ever.
void RejectCycles(const OrderedMap<std::string, Ref<AssetBundleData>>& bundles) {
  enum class Mark { Open, Done };
  // A depth-first walk with its own stack, so a long dependency chain does not use up the call
  // stack. Open marks a bundle still on the stack, Done one whose dependencies have all been
  // walked. Meeting an Open bundle again closes a cycle: with A needing B and B needing A, the
  // walk opens A, then B, then finds A still Open and throws. A Done bundle is merely shared and
  // is passed over.
  std::unordered_map<const AssetBundleData*, Mark> marks;
  std::vector<std::pair<const AssetBundleData*, size_t>> stack;
  for (const auto& [name, root] : bundles) {
    // Already walked as a dependency of an earlier root.
    if (marks.contains(root.Get())) continue;
    stack.push_back({root.Get(), 0});
    marks[root.Get()] = Mark::Open;
    while (!stack.empty()) {
      // These names refer into the stack, so the push below may leave them dangling. The index is
      // therefore advanced before the push, and neither name is used again until the next round
      // binds them anew.
      auto& [data, next] = stack.back();
      if (next == data->dependentBundles.size()) {
        marks[data] = Mark::Done;
        stack.pop_back();
        continue;
      }
      const AssetBundleData* dependency = data->dependentBundles[next++].Get();
      const auto found = marks.find(dependency);
      if (found == marks.end()) {
        marks[dependency] = Mark::Open;
        stack.push_back({dependency, 0});
      } else if (found->second == Mark::Open) {
        throw FormatError("bundle dependencies form a cycle through " + dependency->bundleName);
      }
    }
  }
}

}  // namespace

const TypeInfo& AssetBundleData::StaticType() {
  static const TypeInfo type = ClassBuilder<AssetBundleData, Object>("Quillon.AssetBundleData").Build();
  return type;
}

const TypeInfo& AssetBundleMap::StaticType() {
  static const TypeInfo type = ClassBuilder<AssetBundleMap, Object>("Quillon.AssetBundleMap").Build();
  return type;
}

bool AssetBundleMap::LoadFromText(std::string_view text) {
  std::optional<Manifest> manifest = ParseManifest(text);
  if (!manifest) {
    ContentLog::Error("Failed load asset bundle info from json");
    return false;
  }
  // Built aside and swapped in whole, so a manifest that fails leaves the tables as they were.
  OrderedMap<std::string, Ref<AssetBundleData>> bundles;
  for (Ref<AssetBundleData>& data : manifest->bundles) {
    // Copied first, because the move in the next line can empty data while the error message still
    // needs the name.
    const std::string name = data->bundleName;
    if (!bundles.try_emplace(name, std::move(data)).second) {
      throw FormatError("bundle '" + name + "' is listed twice in the manifest");
    }
  }
  // Linking waits until every bundle is in the table, so a bundle may be listed before the ones it
  // depends on.
  for (auto& [name, data] : bundles) {
    for (const std::string& dependency : data->dependencies) {
      const auto found = bundles.find(dependency);
      if (found == bundles.end()) {
        throw FormatError("bundle '" + name + "' depends on '" + dependency + "', which has no record");
      }
      data->dependentBundles.push_back(found->second);
    }
  }
  try {
    RejectCycles(bundles);
  } catch (...) {
    for (auto& entry : bundles) entry.second->dependentBundles.clear();  // no reference cycle outlives this
    throw;
  }
  std::unordered_map<std::string, std::string> files;
  // The last entry wins when a path is listed twice. Keys keep the manifest's spelling while
  // GetBundleName lower-cases its query, so only paths listed in lower case can be found.
  for (FileRecord& file : manifest->files) files[file.path] = std::move(file.bundleName);
  bundles_ = std::move(bundles);
  fileName2BundleName_ = std::move(files);
  return true;
}

Ref<AssetBundleData> AssetBundleMap::GetAssetBundleData(const std::string& bundleName) const {
  const auto found = bundles_.find(bundleName);
  return found == bundles_.end() ? nullptr : found->second;
}

std::string AssetBundleMap::GetBundleName(std::string_view fileName) const {
  const auto found = fileName2BundleName_.find(ToLowerAscii(fileName));
  return found == fileName2BundleName_.end() ? std::string() : found->second;
}

std::string AssetBundleMap::FindBundleName(std::string_view path) const {
  // Bundle names in the table must have the form EncryptPath returns to be found this way. The
  // suffix test is case-sensitive, unlike the file lookup.
  if (path.ends_with(".bundle")) {
    std::string name = PathEncryption::EncryptPath(path);
    return bundles_.contains(name) ? name : std::string();
  }
  if (HasExtension(path)) return GetBundleName(path);
  // A path without extension is taken for a template: "ui/shop" is looked up as "ui/shop.prefab".
  return GetBundleName(std::string(path) + std::string(kDefaultAssetExtension));
}

std::string AssetBundleMap::ResolveBundleName(std::string_view path, std::string_view language) const {
  // For language "dede" and path "ui/shop" the candidates are "dede/ui/shop.prefab",
  // "enus/ui/shop.prefab" and "ui/shop.prefab", and the first with a bundle wins. For "enus" the
  // middle step would only repeat the first; "zhcn" goes straight to the plain path.
  std::string name = FindBundleName(std::string(language) + "/" + std::string(path));
  if (!name.empty()) return name;
  if (language != "zhcn" && language != "enus") {
    name = FindBundleName("enus/" + std::string(path));
    if (!name.empty()) return name;
  }
  return FindBundleName(path);
}

std::string AssetBundleMap::GetBundleDisplayName(const std::string& bundleName) const {
  const auto found = mappingName_.find(bundleName);
  return found == mappingName_.end() ? bundleName : found->second;
}

// Only the text after the last slash of either kind counts, so "v1.2/icon" has no extension. A
// closing dot as in "icon." does not count either, while a bare ".png" does.
bool HasExtension(std::string_view path) {
  const size_t slash = path.find_last_of("/\\");
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const size_t dot = name.rfind('.');
  return dot != std::string_view::npos && dot + 1 < name.size();
}

}  // namespace quillon
