#pragma once
/// The navigation meshes of one world and the queries over them.

#include <memory>
#include <vector>

#include "platform/engine/navigation/NavMesh.h"
#include "platform/engine/object/Behaviour.h"

namespace quillon::engine {

/// Lives on the engine's hidden system object, so that each world starts without navigation data.
/// Main thread.
class NavigationSystem final : public Extends<NavigationSystem, Behaviour> {
 public:
  static const TypeInfo& StaticType();

  NavigationSystem();
  ~NavigationSystem() override;

  /// The running world's; made at the first use. Throws InvalidOperationError without a world.
  static NavigationSystem& Current();

  NavMeshDataInstance Add(const NavMeshData& data);
  void Remove(NavMeshDataInstance instance);
  void RemoveAll();
  bool Sample(Vector3 source, float maxDistance, int32_t areaMask, NavMeshHit& hit) const;
  bool Path(Vector3 source, Vector3 target, int32_t areaMask, NavMeshPath& path) const;

 protected:
  void OnDestroyed() override;

 private:
  struct Surface;
  /// The surface nearest to `point` within the box of half-size `reach`, with its polygon and point.
  const Surface* Nearest(Vector3 point, Vector3 reach, int32_t areaMask, uint64_t& polygon,
                         Vector3& nearest) const;

  std::vector<std::unique_ptr<Surface>> surfaces_;
  int32_t nextId_ = 1;
};

}  // namespace quillon::engine
