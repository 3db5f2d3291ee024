/*
 * Switches renderers between their own materials and edge-shader copies. Start builds three lists
 * that share one index per renderer, and SetEdge picks from them, so they must be filled and
 * cleared together.
 */
#include "scene/effects/Edge.h"

#include "platform/engine/frame/Application.h"
#include "platform/engine/object/GameObject.h"

namespace quillon {

const TypeInfo& Edge::StaticType() {
  static const TypeInfo type = ClassBuilder<Edge, engine::Behaviour>("Quillon.Edge")
                                   .Field("edgeShader", &Edge::edgeShader)
                                   .Field("edgeColor", &Edge::edgeColor)
                                   .Field("edgeWidth", &Edge::edgeWidth)
                                   .Build();
  return type;
}

void Edge::Start() {
  edgeRenders = GetGameObject()->GetComponentsInChildren<engine::Renderer>(false);
  oriMaterials.clear();
  edgeMaterials.clear();
  for (const auto& renderer : edgeRenders) {
    Ref<engine::Material> own = renderer->SharedMaterial();
    oriMaterials.push_back(own);
    // Working on a copy keeps the edge shader and its values out of the original material; a
    // renderer without a material gets a fresh one, and its null original is what SetEdge(false)
    // puts back.
    Ref<engine::Material> copy =
        own ? MakeRef<engine::Material>(*own) : MakeRef<engine::Material>(edgeShader);
    copy->SetShader(edgeShader);
    copy->SetColor("_EdgeColor", edgeColor);
    copy->SetFloat("_EdgeFactor", edgeWidth);
    edgeMaterials.push_back(copy);
  }
  SetEdge(false);
}

void Edge::SetEdge(bool isEdge) {
  edge = isEdge;
  for (size_t i = 0; i < edgeRenders.size(); ++i) {
    // A renderer that is gone is skipped but keeps its slot, so later indices still match.
    if (edgeRenders[i]) edgeRenders[i]->SetSharedMaterial(isEdge ? edgeMaterials[i] : oriMaterials[i]);
  }
}

void Edge::Update() {
  if (engine::Application::IsPlaying()) return;
  for (const auto& copy : edgeMaterials) {
    copy->SetColor("_EdgeColor", edgeColor);
    copy->SetFloat("_EdgeFactor", edgeWidth);
  }
  SetEdge(edge);
}

void Edge::OnDestroyed() {
  // The originals go back first; otherwise renderers would be left holding destroyed copies.
  SetEdge(false);
  for (auto& copy : edgeMaterials) {
    if (copy) engine::EngineObject::DestroyImmediate(copy);
  }
  edgeMaterials.clear();
  oriMaterials.clear();
  edgeRenders.clear();
  Behaviour::OnDestroyed();
}

}  // namespace quillon
