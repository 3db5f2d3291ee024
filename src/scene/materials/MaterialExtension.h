#pragma once
/// Copies of single property values between materials; the scripts call them as material methods.

#include <cstdint>

#include "platform/engine/render/material/Material.h"

namespace quillon::MaterialExtension {

/// For every texture property of `source` that `material` also has, takes `source`'s texture.
void CopyAllTextureProperties(const Ref<engine::Material>& material, const Ref<engine::Material>& source);

/// Each copies `source`'s value of the property into `material` when `source` has the property.
void CopyIntProperty(const Ref<engine::Material>& material, int32_t propertyId,
                     const Ref<engine::Material>& source);
void CopyFloatProperty(const Ref<engine::Material>& material, int32_t propertyId,
                       const Ref<engine::Material>& source);
void CopyVectorProperty(const Ref<engine::Material>& material, int32_t propertyId,
                        const Ref<engine::Material>& source);
void CopyMatrixProperty(const Ref<engine::Material>& material, int32_t propertyId,
                        const Ref<engine::Material>& source);
void CopyColorProperty(const Ref<engine::Material>& material, int32_t propertyId,
                       const Ref<engine::Material>& source);
void CopyTextureProperty(const Ref<engine::Material>& material, int32_t propertyId,
                         const Ref<engine::Material>& source);

}  // namespace quillon::MaterialExtension
