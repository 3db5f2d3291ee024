/*
 * Copies property values from one material to another, with a presence check before each write.
 * The single-property functions ask the source whether it has the property, while the bulk texture
 * copy takes its names from the source and asks the target. Both materials are dereferenced
 * without a null check, so callers must pass live ones.
 */
#include "scene/materials/MaterialExtension.h"

#include <string>

namespace quillon::MaterialExtension {

void CopyAllTextureProperties(const Ref<engine::Material>& material, const Ref<engine::Material>& source) {
  for (const std::string& name : source->GetTexturePropertyNames()) {
    // One id serves the check, the read and the write, so the name is looked up once.
    int32_t id = engine::Shader::PropertyToID(name);
    // Only the texture reference is handed over; tiling and offset are not copied here.
    if (material->HasProperty(id)) material->SetTexture(id, source->GetTexture(id));
  }
}

void CopyIntProperty(const Ref<engine::Material>& material, int32_t propertyId,
                     const Ref<engine::Material>& source) {
  // Without this check the target's value would be overwritten by whatever the source returns for
  // a property it lacks. The functions below follow the same rule.
  if (source->HasProperty(propertyId)) material->SetInt(propertyId, source->GetInt(propertyId));
}

void CopyFloatProperty(const Ref<engine::Material>& material, int32_t propertyId,
                       const Ref<engine::Material>& source) {
  if (source->HasProperty(propertyId)) material->SetFloat(propertyId, source->GetFloat(propertyId));
}

void CopyVectorProperty(const Ref<engine::Material>& material, int32_t propertyId,
                        const Ref<engine::Material>& source) {
  if (source->HasProperty(propertyId)) material->SetVector(propertyId, source->GetVector(propertyId));
}

void CopyMatrixProperty(const Ref<engine::Material>& material, int32_t propertyId,
                        const Ref<engine::Material>& source) {
  if (source->HasProperty(propertyId)) material->SetMatrix(propertyId, source->GetMatrix(propertyId));
}

void CopyColorProperty(const Ref<engine::Material>& material, int32_t propertyId,
                       const Ref<engine::Material>& source) {
  if (source->HasProperty(propertyId)) material->SetColor(propertyId, source->GetColor(propertyId));
}

void CopyTextureProperty(const Ref<engine::Material>& material, int32_t propertyId,
                         const Ref<engine::Material>& source) {
  if (source->HasProperty(propertyId)) material->SetTexture(propertyId, source->GetTexture(propertyId));
}

}  // namespace quillon::MaterialExtension
