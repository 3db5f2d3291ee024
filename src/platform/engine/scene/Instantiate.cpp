/*
 * Makes new objects from a template's document or from a live object by way of a HierarchyBuild.
 * Each function checks its source for null, builds, picks out the object to return and calls
 * Finish last, because Finish is where the creation calls run. An exception thrown before that
 * leaves the build's destructor to destroy what was made.
 */
#include "platform/engine/scene/Instantiate.h"

#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/scene/HierarchyBuild.h"

namespace quillon::engine {
namespace {

// Called before Finish, so an empty or a two-object "objects" array throws while no creation call
// has run yet.
Ref<GameObject> SingleRoot(HierarchyBuild& build, const Template& original) {
  const std::vector<Ref<GameObject>> roots = build.Roots();
  if (roots.size() != 1) {
    throw ArgumentError(original.FileName() + ": a template holds exactly one object in \"objects\"");
  }
  return roots.front();
}

}  // namespace

Ref<GameObject> Instantiate(const Ref<Template>& original, const Ref<Transform>& parent,
                            bool worldPositionStays) {
  if (!original) ThrowNullReference("the template to instantiate is null");
  const Ref<AssetBundle> bundle = original->Bundle();
  HierarchyBuild build(original->Document(), original->FileName(), bundle.Get());
  Ref<GameObject> root = SingleRoot(build, *original);
  // A build from a document keeps the saved name, so the suffix is added here, ahead of Finish,
  // and Awake already sees it.
  root->SetName(root->Name() + "(Clone)");
  build.Finish(parent, worldPositionStays);
  return root;
}

Ref<GameObject> Instantiate(const Ref<GameObject>& original, const Ref<Transform>& parent,
                            bool worldPositionStays) {
  if (!original) ThrowNullReference("the object to instantiate is null");
  HierarchyBuild build(*original);
  Ref<GameObject> root = build.Roots().front();
  build.Finish(parent, worldPositionStays);
  return root;
}

Ref<Component> Instantiate(const Ref<Component>& original, const Ref<Transform>& parent,
                           bool worldPositionStays) {
  if (!original) ThrowNullReference("the component to instantiate is null");
  HierarchyBuild build(*original->GetGameObject());
  Ref<Component> copy = build.CloneOf(*original).Cast<Component>();
  build.Finish(parent, worldPositionStays);
  return copy;
}

}  // namespace quillon::engine
