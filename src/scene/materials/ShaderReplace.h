#pragma once
/// Swaps shaders or materials on every suitable renderer below a target at once, and undoes it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/OrderedSet.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "scene/materials/RenderMaterialInfo.h"

namespace quillon {

/// Gathers one RenderMaterialInfo per renderer below `target` on first use (particle and trail
/// renderers left out while the ignore flags say so, and only shaders in the include list when it is not
/// empty), then changes all of them together. Call RefreshRenderer after the target's children changed,
/// RecoverMaterial or CleanRenderer to undo. Destroying the component cleans up. Main thread.
class ShaderReplace final : public Extends<ShaderReplace, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  Ref<engine::Transform> target;
  std::vector<Ref<RenderMaterialInfo>> renderers;
  bool ignoreParticleSystem = true;
  bool ignoreTrailRenderer = true;

  bool initialized() const noexcept { return initialized_; }
  int32_t Count() const noexcept { return static_cast<int32_t>(renderers.size()); }

  /// Slot 0 of record `index`; an index outside the list throws IndexError.
  Ref<engine::Material> GetMaterial(int32_t index);
  Ref<engine::Material> GetMaterialSafe(int32_t index);
  void SetMaterial(int32_t index, Ref<engine::Material> material);
  Ref<RenderMaterialInfo> GetRendererInfo(int32_t index);

  /// Gathers when not gathered yet.
  void InitRenderer();
  /// Gathers again: records whose renderer left the target are cleared and removed.
  void RefreshRenderer();
  /// Gives every renderer its materials back, destroys the copies and forgets the records.
  void CleanRenderer();

  void AddIncludeShader(std::string name);
  /// Replaces the include list by the parts of `names` split at ",", taken as they are.
  void SetIncludeShaders(std::string_view names);
  void ClearIncludeShaders();

  /// Gives every slot-0 copy the shader of that name; false with a warning when no shader has it.
  bool ChangeShader(std::string_view shaderName);
  void ChangeShader(const Ref<engine::Shader>& shader);
  /// Gives live slot-0 copies their original's shader back.
  void RecoverOriginShader();
  /// Slot 0 of every record becomes a new copy of `material`, optionally with the original's textures.
  void ChangeMaterial(const Ref<engine::Material>& material, bool inheriteTextureProperties = true);
  /// Slot 1 of every record becomes a new copy of `material`, drawn after slot 0.
  void AddMaterial(const Ref<engine::Material>& material);
  void ApplyMaterial();
  /// Gives the renderers their own materials back; the copies are destroyed when `isDestroy`.
  void RecoverMaterial(bool isDestroy = true);
  /// Destroys every record's copies; the renderers keep what they show.
  void DestroyMaterial();

  void Awake() override;

 protected:
  void OnDestroyed() override;

 private:
  RenderMaterialInfo& Record(int32_t index);
  bool Accepts(const engine::Renderer& renderer) const;

  OrderedSet<std::string> includeShaders_;
  bool initialized_ = false;
};

}  // namespace quillon
