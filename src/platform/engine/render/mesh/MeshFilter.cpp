/*
 * Holds the mesh an object draws and tracks through owned_ whether it is the filter's own, so that
 * GetMesh copies a shared mesh at its first read and returns that same copy afterwards.
 */
#include "platform/engine/render/mesh/MeshFilter.h"
#include "platform/engine/object/GameObject.h"

namespace quillon::engine {

const TypeInfo& MeshFilter::StaticType() {
  static const TypeInfo type = ClassBuilder<MeshFilter, Component>("Engine.MeshFilter")
                                   .Field("sharedMesh", &MeshFilter::sharedMesh_, FieldFlags::SerializeField)
                                   .Build();
  return type;
}

void MeshFilter::SetSharedMesh(Ref<Mesh> mesh) {
  // Passing the owned mesh back in keeps it owned; any other mesh, or null, drops the claim, and
  // the next GetMesh copies again.
  if (mesh.Get() != owned_) owned_ = nullptr;
  sharedMesh_ = std::move(mesh);
}

Ref<Mesh> MeshFilter::GetMesh() {
  if (!sharedMesh_) return nullptr;
  if (sharedMesh_.Get() != owned_) {
    auto copy = MakeRef<Mesh>(*sharedMesh_);
    copy->SetName(sharedMesh_->Name() + " Instance");
    SetMesh(copy);
  }
  return sharedMesh_;
}

void MeshFilter::SetMesh(Ref<Mesh> mesh) {
  sharedMesh_ = std::move(mesh);
  owned_ = sharedMesh_.Get();
}

void MeshFilter::OnDestroyed() {
  sharedMesh_ = nullptr;
  owned_ = nullptr;
  Component::OnDestroyed();
}

}  // namespace quillon::engine
