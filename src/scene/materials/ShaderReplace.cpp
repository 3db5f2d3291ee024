/*
 * Runs each shader or material change over a list of per-renderer records. The bulk changes first
 * call InitRenderer, which gathers the records through RefreshRenderer unless that was done
 * already, then edit slot 0 or 1 and have each record apply its slots. RecoverMaterial gives the
 * original materials back but keeps the records, while CleanRenderer also drops them and resets
 * `initialized_`, so that the next change gathers anew.
 */
#include "scene/materials/ShaderReplace.h"

#include <algorithm>

#include "base/Error.h"
#include "base/Text.h"
#include "core/pools/ListPool.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/render/renderer/ParticleSystemRenderer.h"
#include "platform/engine/render/renderer/TrailRenderer.h"
#include "scene/materials/MaterialExtension.h"

namespace quillon {

const TypeInfo& ShaderReplace::StaticType() {
  static const TypeInfo type = ClassBuilder<ShaderReplace, engine::Behaviour>("Quillon.ShaderReplace")
                                   .Field("target", &ShaderReplace::target)
                                   .Field("ignoreParticleSystem", &ShaderReplace::ignoreParticleSystem)
                                   .Field("ignoreTrailRenderer", &ShaderReplace::ignoreTrailRenderer)
                                   .Build();
  return type;
}

void ShaderReplace::Awake() {
  if (!target) target = GetTransform();
}

// Range check behind the indexed accessors: with 3 records, 0 to 2 pass, while -1 and 3 throw.
// Nothing is gathered here, so InitRenderer or a bulk change has to come first.
RenderMaterialInfo& ShaderReplace::Record(int32_t index) {
  if (index < 0 || index >= Count()) {
    throw IndexError(Format("index {0} is outside the {1} records", index, Count()));
  }
  return *renderers[static_cast<size_t>(index)];
}

Ref<engine::Material> ShaderReplace::GetMaterial(int32_t index) { return Record(index).GetMaterial(0); }
Ref<engine::Material> ShaderReplace::GetMaterialSafe(int32_t index) {
  return Record(index).GetMaterialSafe(0);
}
void ShaderReplace::SetMaterial(int32_t index, Ref<engine::Material> material) {
  Record(index).SetMaterial(0, std::move(material));
}
Ref<RenderMaterialInfo> ShaderReplace::GetRendererInfo(int32_t index) {
  // Called for its range check only.
  Record(index);
  return renderers[static_cast<size_t>(index)];
}

void ShaderReplace::InitRenderer() {
  if (!initialized_) RefreshRenderer();
}

// Decides on new records only. RefreshRenderer keeps an existing record without asking again, so a
// changed include list does not drop renderers gathered earlier.
bool ShaderReplace::Accepts(const engine::Renderer& renderer) const {
  if (ignoreParticleSystem && dynamic_cast<const engine::ParticleSystemRenderer*>(&renderer)) return false;
  if (ignoreTrailRenderer && dynamic_cast<const engine::TrailRenderer*>(&renderer)) return false;
  Ref<engine::Material> first = renderer.SharedMaterial();
  if (!first || !first->GetShader()) return false;
  if (!includeShaders_.empty() && !includeShaders_.contains(first->GetShader()->Name())) return false;
  // Keeps a repeated refresh from recording the same renderer twice.
  return std::none_of(renderers.begin(), renderers.end(), [&](const Ref<RenderMaterialInfo>& record) {
    return record && record->render.Get() == &renderer;
  });
}

void ShaderReplace::RefreshRenderer() {
  if (!target) {
    CleanRenderer();
    return;
  }
  // Set even when the search finds nothing, so InitRenderer does not search again; renderers added
  // later need an explicit RefreshRenderer.
  initialized_ = true;
  auto found = ListPool<Ref<engine::Renderer>>::Get();
  *found = target->GetGameObject()->GetComponentsInChildren<engine::Renderer>(true);
  // Runs backwards because an erase shifts the entries behind it: removing index 1 of 3 moves
  // entry 2, already checked, to 1, and the loop goes on with 0. The local `record` keeps the
  // entry reachable for Clear after the erase.
  for (size_t i = renderers.size(); i-- > 0;) {
    Ref<RenderMaterialInfo> record = renderers[i];
    if (!record) {
      renderers.erase(renderers.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (std::find(found->begin(), found->end(), record->render) == found->end()) {
      renderers.erase(renderers.begin() + static_cast<std::ptrdiff_t>(i));
      record->Clear();
      engine::EngineObject::DestroyImmediate(record);
    }
  }
  for (const Ref<engine::Renderer>& renderer : *found) {
    if (!Accepts(*renderer)) continue;
    Ref<RenderMaterialInfo> record = renderer->GetGameObject()->GetOrAddComponent<RenderMaterialInfo>();
    record->Init(renderer);
    // Slot 0 starts as a copy of the shared material, so a later shader change does not reach
    // other users of that material.
    record->SetMaterial(0, MakeRef<engine::Material>(*renderer->SharedMaterial()));
    renderers.push_back(record);
  }
  ListPool<Ref<engine::Renderer>>::Release(std::move(found));
}

// The flag may fall only after RecoverMaterial, which returns at once when it is false. The record
// components stay on their objects, where a later gathering finds them through GetOrAddComponent.
void ShaderReplace::CleanRenderer() {
  if (initialized_) {
    RecoverMaterial(true);
    DestroyMaterial();
  }
  initialized_ = false;
  renderers.clear();
}

void ShaderReplace::AddIncludeShader(std::string name) { includeShaders_.insert(std::move(name)); }

void ShaderReplace::SetIncludeShaders(std::string_view names) {
  includeShaders_.clear();
  for (std::string_view part : Split(names, ',')) includeShaders_.insert(std::string(part));
}

void ShaderReplace::ClearIncludeShaders() { includeShaders_.clear(); }

// True says only that the shader was found: without a target there are no records, and nothing
// changes.
bool ShaderReplace::ChangeShader(std::string_view shaderName) {
  Ref<engine::Shader> shader = engine::Shader::Find(shaderName);
  if (!shader) {
    engine::Debug::LogWarning(std::string("[ShaderReplace]Failed find shader: ") + std::string(shaderName));
    return false;
  }
  ChangeShader(shader);
  return true;
}

void ShaderReplace::ChangeShader(const Ref<engine::Shader>& shader) {
  InitRenderer();
  for (const auto& record : renderers) {
    if (!record) continue;
    Ref<engine::Material> slot = record->GetMaterialSafe(0);
    // A null shader leaves the slot's shader as it is, but the record is still applied.
    if (slot && shader) slot->SetShader(shader);
    record->ApplyMaterial();
  }
}

void ShaderReplace::RecoverOriginShader() {
  InitRenderer();
  for (const auto& record : renderers) {
    if (!record || !record->originMaterial) continue;
    // An empty slot is passed over, so copies that were destroyed are not brought back just to
    // reset their shader.
    if (Ref<engine::Material> slot = record->GetMaterial(0))
      slot->SetShader(record->originMaterial->GetShader());
    record->ApplyMaterial();
  }
}

void ShaderReplace::ChangeMaterial(const Ref<engine::Material>& material, bool inheriteTextureProperties) {
  InitRenderer();
  for (const auto& record : renderers) {
    if (!record) continue;
    // `material` must not be null once there are records. Each record needs a copy of its own
    // because the textures put into it come from that record's original.
    Ref<engine::Material> copy = MakeRef<engine::Material>(*material);
    if (inheriteTextureProperties && record->originMaterial) {
      MaterialExtension::CopyAllTextureProperties(copy, record->originMaterial);
    }
    record->SetMaterial(0, copy);
    record->ApplyMaterial();
  }
}

void ShaderReplace::AddMaterial(const Ref<engine::Material>& material) {
  InitRenderer();
  for (const auto& record : renderers) {
    if (!record) continue;
    // After a recover that destroyed the slots, the extra pass would otherwise be all the renderer shows.
    record->GetMaterialSafe(0);
    record->SetMaterial(1, MakeRef<engine::Material>(*material));
    record->ApplyMaterial();
  }
}

void ShaderReplace::ApplyMaterial() {
  InitRenderer();
  for (const auto& record : renderers) {
    if (record) record->ApplyMaterial();
  }
}

// With `isDestroy` false the copies survive in their slots, and ApplyMaterial can show them again.
void ShaderReplace::RecoverMaterial(bool isDestroy) {
  if (!initialized_) return;
  for (const auto& record : renderers) {
    if (!record) continue;
    record->RecoverMaterial();
    if (isDestroy) record->DestroyMaterial();
  }
}

void ShaderReplace::DestroyMaterial() {
  for (const auto& record : renderers) {
    if (record) record->DestroyMaterial();
  }
}

void ShaderReplace::OnDestroyed() {
  CleanRenderer();
  target = nullptr;
  Behaviour::OnDestroyed();
}

}  // namespace quillon
