/*
 * Describes the navigation types to the type system and forwards the public NavMesh functions to
 * the current NavigationSystem. No navigation state is kept here: surfaces live in that system,
 * and the handle returned by adding data is what later removes it. Queries pass their results
 * through reference parameters and report success as a bool.
 */
#include "platform/engine/navigation/NavMesh.h"

#include "base/Error.h"
#include "platform/engine/assets/AssetLoaders.h"
#include "platform/engine/navigation/NavigationSystem.h"

namespace quillon::engine {

// The description is built on the first call and then shared, so callers may keep the reference.
const TypeInfo& NavMeshData::StaticType() {
  static const TypeInfo type = ClassBuilder<NavMeshData, Asset>("Engine.NavMeshData").Build();
  return type;
}

const TypeInfo& NavMeshPath::StaticType() {
  static const TypeInfo type = ClassBuilder<NavMeshPath, Object>("Engine.NavMeshPath").Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<NavMeshPathStatus>) {
  using S = NavMeshPathStatus;
  static const TypeInfo type = EnumBuilder<S>("Engine.NavMeshPathStatus")
                                   .Value("PathComplete", S::PathComplete)
                                   .Value("PathPartial", S::PathPartial)
                                   .Value("PathInvalid", S::PathInvalid)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<NavMeshHit>) {
  static const TypeInfo type = StructBuilder<NavMeshHit>("Engine.NavMeshHit")
                                   .Field("position", &NavMeshHit::position)
                                   .Field("distance", &NavMeshHit::distance)
                                   .Field("hit", &NavMeshHit::hit)
                                   .Build();
  return type;
}

NavMeshDataInstance NavMesh::AddNavMeshData(const Ref<NavMeshData>& data) {
  // The next step dereferences the data, so null has to be turned away here.
  if (!data) throw ArgumentError("cannot add null navigation data");
  return NavigationSystem::Current().Add(*data);
}

// A handle whose id matches no surface, such as one already removed, has no effect.
void NavMesh::RemoveNavMeshData(NavMeshDataInstance instance) {
  NavigationSystem::Current().Remove(instance);
}

void NavMesh::RemoveAllNavMeshData() { NavigationSystem::Current().RemoveAll(); }

// The outcome lands in `hit`, which the system clears before searching, so no result of an earlier
// query survives.
bool NavMesh::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int32_t areaMask) {
  return NavigationSystem::Current().Sample(source, maxDistance, areaMask, hit);
}

// `path` is reused between calls; check the returned bool or its status before using the corners,
// which may stem from an earlier query.
bool NavMesh::CalculatePath(Vector3 source, Vector3 target, int32_t areaMask, NavMeshPath& path) {
  return NavigationSystem::Current().Path(source, target, areaMask, path);
}

}  // namespace quillon::engine
