#pragma once
/// The set of scene objects a collision tool takes, with its settings.

#include <string>
#include <vector>

#include "base/OrderedSet.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"

namespace quillon {

/// Objects are given directly or as slash paths below the scene root object. Main thread.
class ColliderFilter final : public Extends<ColliderFilter, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  float worldY = 0;
  bool enableWorldY = false;
  int32_t includeLayer = -1;
  std::vector<Ref<engine::GameObject>> filter;
  std::vector<std::string> filterPaths;

  /// The objects the paths find below the scene root object, then the live objects of `filter`, each
  /// once; paths without a scene root object throw NullReferenceError.
  OrderedSet<Ref<engine::GameObject>> GetFilters() const;
};

}  // namespace quillon
