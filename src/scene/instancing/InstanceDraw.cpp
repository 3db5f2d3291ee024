/*
 * Gathers a prop's meshes and a culling sphere once, at start, then passes them to the manager
 * above it. Without such a manager the prop's renderers stay on and draw as usual.
 */
#include "scene/instancing/InstanceDraw.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/render/mesh/MeshFilter.h"
#include "scene/instancing/InstanceDrawMgr.h"

namespace quillon {

const TypeInfo& InstanceDraw::StaticType() {
  static const TypeInfo type = ClassBuilder<InstanceDraw, engine::Behaviour>("InstanceDraw").Build();
  return type;
}

void InstanceDraw::Start() {
  // The small starting box keeps the radius above zero even when no renderer is found.
  engine::Bounds box(GetTransform()->Position(), engine::Vector3(0.1f, 0.1f, 0.1f));
  for (const Ref<engine::MeshRenderer>& renderer :
       GetGameObject()->GetComponentsInChildren<engine::MeshRenderer>()) {
    const Ref<engine::MeshFilter> filter = renderer->GetComponent<engine::MeshFilter>();
    if (!filter) {
      renderer->SetEnabled(false);
      continue;
    }
    // A filter without a mesh draws nothing either way; it is left alone.
    if (!filter->SharedMesh()) continue;
    // Both lists grow together, which keeps their indices paired.
    meshRenderList.push_back(renderer);
    meshList.push_back(filter->SharedMesh());
    box.Encapsulate(renderer->GetBounds());
  }
  boundingSphere.position = GetTransform()->Position();
  boundingSphere.radius = box.extents.Magnitude();
  // Comes last because AddInstance copies the sphere and walks the lists.
  if (const Ref<InstanceDrawMgr> manager = GetComponentInParent<InstanceDrawMgr>()) {
    manager->AddInstance(Ref<InstanceDraw>(this));
  }
}

void InstanceDraw::OnDestroy() {
  // The manager may be destroyed first; the weak reference then yields null.
  if (const Ref<InstanceDrawMgr> manager = instanceDrawMgr.Lock())
    manager->RemoveInstance(Ref<InstanceDraw>(this));
}

}  // namespace quillon
