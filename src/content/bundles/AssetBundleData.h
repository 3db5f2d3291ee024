#pragma once

#include <string>
#include <vector>

#include "base/Ref.h"
#include "base/TypeInfo.h"

namespace quillon {

/// One bundle of the manifest. Records are shared, so a loader keeps its record alive after a new
/// manifest replaced the map that made it.
class AssetBundleData : public Extends<AssetBundleData, Object> {
 public:
  static const TypeInfo& StaticType();

  /// The manifest key, which is also the stored name of the bundle file.
  std::string bundleName;
  /// Names of the bundles this one needs loaded first (direct ones only).
  std::vector<std::string> dependencies;
  /// The records `dependencies` names, in the same order; filled when the manifest loads.
  std::vector<Ref<AssetBundleData>> dependentBundles;
};

}  // namespace quillon
