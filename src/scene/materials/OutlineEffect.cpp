/*
 * Draws outlines by editing the material slots of the records held by a ShaderReplace component.
 * StartOutline has that component apply its materials and then runs UpdateOutline, which picks or
 * creates an outline material per record, writes the edge values and shows the slots. EndOutline
 * empties slot 1 and has the originals restored. Until Start has found or added the component,
 * these calls change no renderer.
 */
#include "scene/materials/OutlineEffect.h"

#include "platform/engine/log/Debug.h"
#include "platform/engine/object/GameObject.h"

namespace quillon {

const TypeInfo& OutlineEffect::StaticType() {
  static const TypeInfo type = ClassBuilder<OutlineEffect, engine::Behaviour>("Quillon.OutlineEffect")
                                   .Field("shaderReplace", &OutlineEffect::shaderReplace)
                                   .Field("edgeFactor", &OutlineEffect::edgeFactor)
                                   .Field("edgeColor", &OutlineEffect::edgeColor)
                                   .Field("maskMap", &OutlineEffect::maskMap)
                                   .Field("sourceMaterial", &OutlineEffect::sourceMaterial)
                                   .Field("cutoutMaterial", &OutlineEffect::cutoutMaterial)
                                   .Build();
  return type;
}

void OutlineEffect::Start() { shaderReplace = GetGameObject()->GetOrAddComponent<ShaderReplace>(); }

// On a running outline, a call to UpdateOutline must follow for the new values to show.
void OutlineEffect::SetOutlineProperty(float factor, engine::Color color) {
  edgeFactor = factor;
  edgeColor = color;
}

void OutlineEffect::SetOutlie(bool isOutline) {
  if (isOutline) {
    StartOutline();
  } else {
    EndOutline();
  }
}

void OutlineEffect::StartOutline() {
  if (!shaderReplace) return;
  shaderReplace->ApplyMaterial();
  UpdateOutline();
}

void OutlineEffect::UpdateOutline() {
  // Checked before the loop, so it is also required for materials that draw the outline with their
  // own pass.
  if (!sourceMaterial) {
    engine::Debug::LogWarning("[OutlineMaterials]Source Material is empty");
    return;
  }
  if (!shaderReplace) return;
  for (const Ref<RenderMaterialInfo>& record : shaderReplace->renderers) {
    if (!record || !record->originMaterial) continue;
    const Ref<engine::Material>& origin = record->originMaterial;
    // The third argument is the fallback, so a material without the tag counts as "false" and gets
    // no outline.
    if (origin->GetTag("SupportOutline", true, "false") == "false") continue;
    Ref<engine::Material> outline;
    if (origin->FindPass("EDGE") >= 0) {
      // Slot 0 is a copy of the original, so the edge values written below do not reach the shared
      // original.
      outline = record->GetMaterialSafe(0);
    } else {
      // A slot 1 copy from an earlier update is reused. A changed sourceMaterial or cutoutMaterial
      // therefore shows only after EndOutline has emptied the slot.
      outline = record->GetMaterial(1);
      if (!outline) {
        bool cutout = cutoutMaterial && origin->HasProperty("_Clipbias");
        outline = MakeRef<engine::Material>(cutout ? *cutoutMaterial : *sourceMaterial);
        // maskMap names the original's texture property that feeds the outline's "_MainTex", so
        // the outline can follow the same texture.
        if (origin->HasProperty(maskMap)) outline->SetTexture("_MainTex", origin->GetTexture(maskMap));
        record->SetMaterial(1, outline);
      }
    }
    if (outline) {
      outline->SetFloat("_EdgeFactor", edgeFactor);
      outline->SetColor("_EdgeColor", edgeColor);
    }
    // The renderer is given a list built from the slots, so a slot filled above shows only after
    // this call.
    record->ApplyMaterial();
  }
}

void OutlineEffect::EndOutline() {
  if (!shaderReplace) return;
  for (const Ref<RenderMaterialInfo>& record : shaderReplace->renderers) {
    // Storing null destroys the outline copy held in the slot.
    if (record) record->SetMaterial(1, nullptr);
  }
  shaderReplace->RecoverMaterial(true);
}

void OutlineEffect::RefreshRenderer() {
  if (shaderReplace) shaderReplace->RefreshRenderer();
}

void OutlineEffect::CleanRenderer() {
  if (shaderReplace) shaderReplace->CleanRenderer();
}

void OutlineEffect::OnDestroyed() {
  if (shaderReplace) shaderReplace->RecoverMaterial(true);
  // The two template materials are only released here, not destroyed, since the component did not
  // create them.
  shaderReplace = nullptr;
  sourceMaterial = nullptr;
  cutoutMaterial = nullptr;
  Behaviour::OnDestroyed();
}

}  // namespace quillon
