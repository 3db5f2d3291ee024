/*
 * Gathers the objects chosen for a collision tool into one set, resolving the slash paths first
 * and adding the directly listed objects after them.
 */
#include "scene/checks/ColliderFilter.h"

#include "base/Error.h"
#include "scene/settings/SceneRoot.h"

namespace quillon {

const TypeInfo& ColliderFilter::StaticType() {
  static const TypeInfo type = ClassBuilder<ColliderFilter, engine::Behaviour>("Quillon.ColliderFilter")
                                   .Field("worldY", &ColliderFilter::worldY)
                                   .Field("enableWorldY", &ColliderFilter::enableWorldY)
                                   .Field("includeLayer", &ColliderFilter::includeLayer)
                                   .Field("filter", &ColliderFilter::filter)
                                   .Field("filterPaths", &ColliderFilter::filterPaths)
                                   .Build();
  return type;
}

OrderedSet<Ref<engine::GameObject>> ColliderFilter::GetFilters() const {
  OrderedSet<Ref<engine::GameObject>> found;
  if (!filterPaths.empty()) {
    // The root is looked up only when there are paths, so a scene without one still works with
    // direct objects alone.
    Ref<engine::GameObject> root = SceneRoot::Get();
    if (!root) throw NullReferenceError("there is no scene root object to find the filter paths under");
    for (const std::string& path : filterPaths) {
      // A path that matches nothing is skipped without an error, as are null entries of the direct
      // list below.
      if (Ref<engine::Transform> at = root->GetTransform()->Find(path)) found.insert(at->GetGameObject());
    }
  }
  for (const auto& object : filter) {
    if (object) found.insert(object);
  }
  return found;
}

}  // namespace quillon
