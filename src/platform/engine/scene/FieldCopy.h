#pragma once

#include <unordered_map>

#include "base/Ref.h"
#include "base/TypeInfo.h"

namespace quillon::engine {

/// Copies to their clones: when a copied Ref field points at a key, the clone's field points at the
/// value instead, so references inside a cloned hierarchy stay inside the clone.
using CloneMap = std::unordered_map<const Object*, Ref<Object>>;

/// Copies the saved fields of `from` onto `to`, both objects of class or struct `type` (class objects
/// passed as their Object base): every field but the non-serialized ones, lists, maps and nullables
/// element by element, Ref fields remapped through `clones`. Fields declared by `stopAt` and its bases
/// are left alone (null: none are). Main thread for engine objects.
void CopyFields(const TypeInfo& type, const void* from, void* to, const CloneMap& clones,
                const TypeInfo* stopAt = nullptr);

}  // namespace quillon::engine
