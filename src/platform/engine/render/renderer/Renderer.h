#pragma once
/// The base of the components that draw: materials, shadows, lightmaps and bounds.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/engine/math/Bounds.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Vector4.h"
#include "platform/engine/object/Component.h"
#include "platform/engine/render/material/Material.h"
#include "platform/engine/render/material/MaterialPropertyBlock.h"
#include "platform/engine/render/mesh/Mesh.h"

namespace quillon::engine {

/// Whether a renderer casts shadows, and how.
enum class ShadowCastingMode : int32_t { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };

/// A renderer draws each sub-mesh of its mesh with the material of the same index; an extra material
/// draws the last sub-mesh again, a null entry draws nothing. Assigning materials copies the array, never
/// the materials; reading Materials() replaces every shared entry with a copy this renderer owns, once.
/// Bounds are in world space and valid while the renderer is disabled. Main thread.
class Renderer : public Extends<Renderer, Component> {
 public:
  static const TypeInfo& StaticType();

  Renderer();
  Renderer(const Renderer& other);
  ~Renderer() override;

  bool Enabled() const noexcept { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  /// Enabled, attached and on an object active in the hierarchy: what a camera may draw.
  bool IsDrawable() const;

  ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
  bool receiveShadows = true;
  /// The baked lightmap this renderer samples (-1 for none) and where its UVs fall in it (xy scale, zw
  /// offset); the same for the real-time lightmap.
  int32_t lightmapIndex = -1;
  Vector4 lightmapScaleOffset{1, 1, 0, 0};
  int32_t realtimeLightmapIndex = -1;
  Vector4 realtimeLightmapScaleOffset{1, 1, 0, 0};

  Matrix4x4 LocalToWorldMatrix() const;
  Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
  /// The world-space box around what the renderer draws.
  virtual Bounds GetBounds() const;
  /// The mesh the renderer draws, or null when it draws without one.
  virtual Ref<Mesh> DrawnMesh() const { return nullptr; }
  /// Whether there is anything to draw this frame: a playing effect, a line of two points.
  virtual bool HasContent() const { return true; }

  const std::vector<Ref<Material>>& SharedMaterials() const noexcept { return materials_; }
  void SetSharedMaterials(std::span<const Ref<Material>> materials);
  /// The first material, or null; setting it replaces the first entry (making one when there is none).
  Ref<Material> SharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
  void SetSharedMaterial(Ref<Material> material);
  /// This renderer's own copies of its materials, made at the first read of each shared entry.
  std::vector<Ref<Material>> Materials();
  void SetMaterials(std::span<const Ref<Material>> materials) { SetSharedMaterials(materials); }
  /// The first material as this renderer's own copy.
  Ref<Material> GetMaterial();
  void SetMaterial(Ref<Material> material) { SetSharedMaterial(std::move(material)); }

  /// Copies the block's values over the materials' for this renderer; an empty block removes them.
  void SetPropertyBlock(const MaterialPropertyBlock& block);
  /// Copies this renderer's overrides into `block`, which is emptied when there are none.
  void GetPropertyBlock(MaterialPropertyBlock& block) const;
  bool HasPropertyBlock() const noexcept { return static_cast<bool>(overrides_); }
  /// The overrides as they are now, or null; later changes go to a new block, so a draw keeps these.
  const Ref<MaterialPropertyBlock>& PropertyOverrides() const noexcept { return overrides_; }

  /// Calls `visit` with every live renderer in the order they were made.
  static void ForEach(const std::function<void(Renderer&)>& visit);

 protected:
  /// The object-space box of what is drawn, for the default world bounds; empty at the origin.
  virtual Bounds LocalBounds() const { return {}; }
  void OnDestroyed() override;

 private:
  bool enabled_ = true;
  std::vector<Ref<Material>> materials_;
  std::vector<WeakRef<Material>> instances_;  // the copies Materials() made
  Ref<MaterialPropertyBlock> overrides_;
};

/// The corners of `local` through `matrix`, boxed again: world bounds of an object-space box.
Bounds TransformBounds(const Matrix4x4& matrix, const Bounds& local);

const TypeInfo& DescribeType(TypeTag<ShadowCastingMode>);

}  // namespace quillon::engine
