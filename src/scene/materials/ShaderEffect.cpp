/*
 * Keeps three lists in step, so that one index gives a renderer, its own material and its effect
 * copy. Init fills them; SetEffectAlpha and SetEffectOutline then set one flag each and leave it
 * to CheckMaterials to pick, from both flags, the material to show. OnDestroyed puts the own
 * materials back, destroys the copies and returns the lists to their pools.
 */
#include "scene/materials/ShaderEffect.h"

#include "platform/engine/object/GameObject.h"

namespace quillon {

const TypeInfo& ShaderEffect::StaticType() {
  static const TypeInfo type = ClassBuilder<ShaderEffect, engine::Behaviour>("Quillon.ShaderEffect")
                                   .Field("oriShader", &ShaderEffect::oriShader)
                                   .Field("effectShader", &ShaderEffect::effectShader)
                                   .Field("edgeWidth", &ShaderEffect::edgeWidth)
                                   .Build();
  return type;
}

void ShaderEffect::Awake() { Init(); }

void ShaderEffect::Init() {
  // Both flags must be off before the lists are cleared. CheckMaterials then shows the own
  // materials, so no listed renderer is left with a copy destroyed below, and the search compares
  // own shaders instead of those of old copies.
  effectAlpha_ = false;
  CheckMaterials();
  SetEffectOutline(false, engine::Color::White());
  renderers_->clear();
  oriMats_->clear();
  for (auto& copy : *effectMats_) engine::EngineObject::DestroyImmediate(copy);
  effectMats_->clear();
  for (const Ref<engine::Renderer>& renderer :
       GetGameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
    Ref<engine::Material> own = renderer->SharedMaterial();
    if (!own || !oriShader || own->GetShader() != oriShader) continue;
    Ref<engine::Material> copy = MakeRef<engine::Material>(*own);
    copy->SetName(own->Name() + "(effect)");
    copy->SetShader(effectShader);
    renderers_->push_back(renderer);
    oriMats_->push_back(own);
    effectMats_->push_back(copy);
  }
}

void ShaderEffect::SetEffectAlpha(bool isAlpha) {
  effectAlpha_ = isAlpha;
  CheckMaterials();
}

void ShaderEffect::SetEffectOutline(bool isOutline, engine::Color outlineColor) {
  effectOutline_ = isOutline;
  for (const auto& copy : *effectMats_) {
    if (!copy) continue;
    // While alpha keeps the copies visible, switching the outline off must still turn this pass
    // off. `edgeWidth` is read only when switching on, so a new width shows at the next such call.
    copy->SetShaderPassEnabled("Always", isOutline);
    if (isOutline) {
      copy->SetColor("_EdgeColor", outlineColor);
      copy->SetFloat("_EdgeFactor", edgeWidth);
    }
  }
  CheckMaterials();
}

void ShaderEffect::CheckMaterials() {
  bool useEffect = effectAlpha_ || effectOutline_;
  for (size_t i = 0; i < renderers_->size(); ++i) {
    const Ref<engine::Renderer>& renderer = (*renderers_)[i];
    if (!renderer) continue;
    renderer->SetSharedMaterial(useEffect ? (*effectMats_)[i] : (*oriMats_)[i]);
  }
}

// Moves the handles away, so nothing may read the lists afterwards; the flag makes a second call
// harmless.
void ShaderEffect::ReleaseLists() {
  if (released_) return;
  released_ = true;
  ListPool<Ref<engine::Renderer>>::Release(std::move(renderers_));
  ListPool<Ref<engine::Material>>::Release(std::move(oriMats_));
  ListPool<Ref<engine::Material>>::Release(std::move(effectMats_));
}

void ShaderEffect::OnDestroyed() {
  // Renderers that outlive the component would otherwise keep showing destroyed copies.
  effectAlpha_ = false;
  effectOutline_ = false;
  CheckMaterials();
  for (auto& copy : *effectMats_) engine::EngineObject::DestroyImmediate(copy);
  ReleaseLists();
  oriShader = nullptr;
  effectShader = nullptr;
  Behaviour::OnDestroyed();
}

}  // namespace quillon
