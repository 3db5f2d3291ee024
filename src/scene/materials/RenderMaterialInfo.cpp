/*
 * Keeps a renderer's original materials next to a list of replacement slots and switches the
 * renderer between the two. Init records the originals, SetMaterial and GetMaterialSafe fill the
 * slots, ApplyMaterial shows them and RecoverMaterial puts the originals back. The applied_ flag
 * follows that switch and tells Init whether the renderer's present materials are originals or
 * copies. Changing a slot does not update the renderer until ApplyMaterial runs.
 */
#include "scene/materials/RenderMaterialInfo.h"

#include <utility>

namespace quillon {

const TypeInfo& RenderMaterialInfo::StaticType() {
  static const TypeInfo type =
      ClassBuilder<RenderMaterialInfo, engine::Component>("Quillon.RenderMaterialInfo")
          .Field("render", &RenderMaterialInfo::render)
          .Field("originMaterials", &RenderMaterialInfo::originMaterials)
          .Field("originMaterial", &RenderMaterialInfo::originMaterial)
          .Field("materials", &RenderMaterialInfo::materials)
          .Build();
  return type;
}

void RenderMaterialInfo::Init(const Ref<engine::Renderer>& renderer) {
  // A second replacement over a shown one would otherwise take the shown copies for the originals and
  // later destroy them with the slots.
  bool keepOriginals = applied_ && render && render == renderer;
  render = renderer;
  // A null renderer only detaches the record: the remembered originals stay, and applying or
  // recovering does nothing.
  if (!renderer || keepOriginals) return;
  originMaterials = renderer->SharedMaterials();
  originMaterial = renderer->SharedMaterial();
  applied_ = false;
}

Ref<engine::Material> RenderMaterialInfo::GetMaterial(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= materials.size()) return nullptr;
  return materials[static_cast<size_t>(index)];
}

Ref<engine::Material> RenderMaterialInfo::GetMaterialSafe(int32_t index) {
  Ref<engine::Material> held = GetMaterial(index);
  if (held) return held;
  if (index >= 0 && static_cast<size_t>(index) < originMaterials.size()) {
    if (const Ref<engine::Material>& origin = originMaterials[static_cast<size_t>(index)]) {
      Ref<engine::Material> copy = MakeRef<engine::Material>(*origin);
      // Stored through SetMaterial so that the record owns the copy and destroys it later.
      SetMaterial(index, copy);
      return copy;
    }
  }
  return held;
}

void RenderMaterialInfo::SetMaterial(int32_t index, Ref<engine::Material> value) {
  if (index < 0) return;
  // Growing leaves the slots in between null: storing at 1 in an empty list gives a null slot 0.
  // The reference below is taken after the resize, which may move the elements.
  if (materials.size() <= static_cast<size_t>(index)) materials.resize(static_cast<size_t>(index) + 1);
  Ref<engine::Material>& slot = materials[static_cast<size_t>(index)];
  // Storing the material a slot already holds must not destroy it.
  if (slot && slot != value) engine::EngineObject::DestroyImmediate(slot);
  slot = std::move(value);
}

void RenderMaterialInfo::ApplyMaterial() {
  if (!render) return;
  size_t live = 0;
  for (const auto& slot : materials) live += static_cast<bool>(slot);
  if (live == 0) {
    // With no live slot the renderer would get an empty list and draw nothing, so slot 0 is filled
    // from the first original.
    GetMaterialSafe(0);
    live = 1;
  }
  // Reused while the count fits, so that repeated applying allocates nothing.
  if (appliedMaterials_.size() != live) appliedMaterials_.assign(live, nullptr);
  size_t at = 0;
  for (const auto& slot : materials) {
    // Null slots are left out and the rest close up in order: A, null, B is shown as A, B.
    if (slot && at < live) appliedMaterials_[at++] = slot;
  }
  render->SetSharedMaterials(appliedMaterials_);
  applied_ = true;
}

void RenderMaterialInfo::RecoverMaterial() {
  if (!render) return;
  render->SetSharedMaterials(originMaterials);
  applied_ = false;
}

// Leaves the renderer alone, so copies still on show have to be taken off first, as Clear does.
void RenderMaterialInfo::DestroyMaterial() {
  for (auto& slot : materials) {
    if (slot) engine::EngineObject::DestroyImmediate(slot);
  }
  materials.clear();
}

void RenderMaterialInfo::Clear() {
  // Recovering comes first so that the renderer no longer refers to the copies when they are
  // destroyed.
  RecoverMaterial();
  DestroyMaterial();
}

void RenderMaterialInfo::OnDestroyed() {
  // Must run while render and originMaterials are still set, since RecoverMaterial needs both.
  Clear();
  render = nullptr;
  originMaterials.clear();
  originMaterial = nullptr;
  appliedMaterials_.clear();
  Component::OnDestroyed();
}

}  // namespace quillon
