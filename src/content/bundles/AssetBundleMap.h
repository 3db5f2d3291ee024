#pragma once
/// The in-memory index of the bundle manifest, "deps.json": every bundle with the bundles it needs first,
/// and every asset file with the bundle that holds it. Main thread.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/OrderedMap.h"
#include "base/Ref.h"
#include "base/TypeInfo.h"
#include "content/bundles/AssetBundleData.h"

namespace quillon {

class AssetBundleMap : public Extends<AssetBundleMap, Object> {
 public:
  static const TypeInfo& StaticType();

  /// The extension of a path that names a template when it has none.
  static constexpr std::string_view kDefaultAssetExtension = ".prefab";

  /// Builds the tables from manifest text. False, with the error "Failed load asset bundle info from
  /// json" and the old tables kept, when the text is not a manifest. A repeated bundle name, a dependency
  /// without a record of its own, or bundles that depend on each other in a cycle throw FormatError.
  bool LoadFromText(std::string_view text);
  /// The record, or null.
  Ref<AssetBundleData> GetAssetBundleData(const std::string& bundleName) const;
  /// The bundle holding the lower-cased file path; "" when none does.
  std::string GetBundleName(std::string_view fileName) const;
  /// One candidate path: a ".bundle" path names a bundle by its file, a path with an extension names an
  /// asset, and one without names a template; "" when nothing matches.
  std::string FindBundleName(std::string_view path) const;
  /// The bundle for a logical path, looked up in the language's folder first, then (for languages other
  /// than "zhcn" and "enus") in "enus/", then as it is.
  std::string ResolveBundleName(std::string_view path, std::string_view language) const;
  std::string GetBundleDisplayName(const std::string& bundleName) const;

  size_t BundleCount() const { return bundles_.size(); }

 private:
  OrderedMap<std::string, Ref<AssetBundleData>> bundles_;
  std::unordered_map<std::string, std::string> fileName2BundleName_;
  std::unordered_map<std::string, std::string> mappingName_;
};

/// Whether a path's last segment has an extension.
bool HasExtension(std::string_view path);

}  // namespace quillon
