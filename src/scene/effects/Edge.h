#pragma once
/// An outline preview: the renderers below an object switched between their materials and edge copies.

#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/render/renderer/Renderer.h"

namespace quillon {

/// Outside play mode it re-applies the switch and the copies' colour and width every frame, as an
/// editing preview; while the game runs only SetEdge switches. Main thread.
class Edge final : public Extends<Edge, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  Ref<engine::Shader> edgeShader;
  engine::Color edgeColor;
  float edgeWidth = 0.1f;
  bool edge = false;
  std::vector<Ref<engine::Renderer>> edgeRenders;
  std::vector<Ref<engine::Material>> oriMaterials;
  std::vector<Ref<engine::Material>> edgeMaterials;

  void SetEdge(bool isEdge);

  void Start() override;
  void Update() override;

 protected:
  void OnDestroyed() override;
};

}  // namespace quillon
