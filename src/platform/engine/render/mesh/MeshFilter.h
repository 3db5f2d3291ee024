#pragma once
/// The component that hands a mesh to its object's mesh renderer.

#include "platform/engine/object/Component.h"
#include "platform/engine/render/mesh/Mesh.h"

namespace quillon::engine {

/// The shared mesh may be used by many filters; reading Mesh() makes a copy this filter owns, once, so
/// that edits stay on this object. Main thread.
class MeshFilter final : public Extends<MeshFilter, Component> {
 public:
  static const TypeInfo& StaticType();

  const Ref<Mesh>& SharedMesh() const noexcept { return sharedMesh_; }
  void SetSharedMesh(Ref<Mesh> mesh);
  /// This filter's own copy of the shared mesh, made at the first read; null without a mesh.
  Ref<Mesh> GetMesh();
  /// Assigns a mesh as this filter's own.
  void SetMesh(Ref<Mesh> mesh);

 protected:
  void OnDestroyed() override;

 private:
  Ref<Mesh> sharedMesh_;
  // The copy this filter made or was given, while it is the shared mesh; compared, never dereferenced.
  Mesh* owned_ = nullptr;
};

}  // namespace quillon::engine
