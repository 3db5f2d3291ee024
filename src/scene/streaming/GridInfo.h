#pragma once
/// Which parents of a scene stream their children: the record of the "gridLod" section.

#include <string>
#include <vector>

#include "base/TypeInfo.h"

namespace quillon {

/// Paths are slash paths below the scene root object. Main thread.
class GridInfo final : public Extends<GridInfo, Object> {
 public:
  static const TypeInfo& StaticType();

  /// Stored for the authors; nothing reads it.
  std::string mapName;
  /// Parents whose child renderers dissolve in and out.
  std::vector<std::string> lodParents;
  /// Parents whose child renderers are instanced and grow in and out.
  std::vector<std::string> vegetationParents;
  /// Comma-separated tags; empty means no filter.
  std::string tagName;
};

}  // namespace quillon
