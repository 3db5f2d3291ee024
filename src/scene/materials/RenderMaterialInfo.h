#pragma once
/// A renderer's own materials remembered, and the replacement copies shown in their place.

#include <cstdint>
#include <vector>

#include "platform/engine/object/Component.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/render/material/Material.h"
#include "platform/engine/render/renderer/Renderer.h"

namespace quillon {

/// At most one per object, shared by every shader replacement that reaches it. Slot 0 stands in for the
/// renderer's first material, slot 1 is an extra material drawn after it; every material stored in a slot
/// belongs to the record and is destroyed when replaced. The originals are never destroyed. Destroying
/// the record gives the renderer its materials back and destroys the slots. Main thread.
class RenderMaterialInfo final : public Extends<RenderMaterialInfo, engine::Component> {
 public:
  static const TypeInfo& StaticType();

  Ref<engine::Renderer> render;
  std::vector<Ref<engine::Material>> originMaterials;
  Ref<engine::Material> originMaterial;
  std::vector<Ref<engine::Material>> materials;

  /// Serves `renderer` and remembers its shared materials. While this record's replacement is shown on
  /// the same renderer the originals it remembered stay: the renderer shows copies then.
  void Init(const Ref<engine::Renderer>& renderer);
  /// Slot `index`, or null past the end.
  Ref<engine::Material> GetMaterial(int32_t index) const;
  /// Slot `index` when live; otherwise a new copy of the original at `index` stored there, if any.
  Ref<engine::Material> GetMaterialSafe(int32_t index);
  /// Stores `value` (null allowed) in slot `index`, destroying what the slot held.
  void SetMaterial(int32_t index, Ref<engine::Material> value);
  /// Shows the live slots on the renderer, slot 0 made from the original when none is live.
  void ApplyMaterial();
  /// Gives the renderer its remembered materials back.
  void RecoverMaterial();
  /// Destroys every slot material and empties the slots.
  void DestroyMaterial();
  void Clear();

  Ref<engine::Material> material() const { return GetMaterial(0); }
  void set_material(Ref<engine::Material> value) { SetMaterial(0, std::move(value)); }

  /// Whether the slots are shown on the renderer now.
  bool IsApplied() const noexcept { return applied_; }

 protected:
  void OnDestroyed() override;

 private:
  std::vector<Ref<engine::Material>> appliedMaterials_;
  bool applied_ = false;
};

}  // namespace quillon
