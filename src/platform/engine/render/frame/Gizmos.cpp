/*
 * Gathers the wire shapes of gizmo sources into a list. Collect points the shared state at its own
 * list and calls each source, whose draw calls reach that list through Add.
 */
#include "platform/engine/render/frame/Gizmos.h"

#include "platform/engine/object/Behaviour.h"

namespace quillon::engine::Gizmos {

namespace {

struct Collecting {
  std::vector<GizmoShape>* into = nullptr;
  Color color = Color(1, 1, 1, 1);
};

Collecting& Current() {
  static Collecting current;
  return current;
}

void Add(GizmoShape::Kind kind, Vector3 center, Vector3 size) {
  Collecting& current = Current();
  // Without a running Collect there is no list and the shape is dropped.
  if (current.into != nullptr) current.into->push_back({kind, center, size, current.color});
}

}  // namespace

void SetColor(Color color) { Current().color = color; }
Color GetColor() { return Current().color; }

void DrawWireSphere(Vector3 center, float radius) {
  Add(GizmoShape::Kind::WireSphere, center, Vector3(radius, radius, radius));
}

void DrawWireCube(Vector3 center, Vector3 size) { Add(GizmoShape::Kind::WireCube, center, size); }

std::vector<GizmoShape> Collect() {
  std::vector<GizmoShape> shapes;
  Collecting& current = Current();
  // The saved state lets a Collect called from within a source fill its own list, then hand the
  // outer one back its list and colour.
  const Collecting saved = current;
  current.into = &shapes;
  for (const Ref<Behaviour>& behaviour : EngineObject::FindObjectsOfType<Behaviour>()) {
    auto* source = dynamic_cast<GizmoSource*>(behaviour.Get());
    if (source == nullptr || !behaviour->IsActiveAndEnabled()) continue;
    // Keeps one source's colour from leaking into the next.
    current.color = Color(1, 1, 1, 1);
    source->OnDrawGizmos();
  }
  // Must happen before returning, as the pointer refers to a local list.
  current = saved;
  return shapes;
}

}  // namespace quillon::engine::Gizmos
