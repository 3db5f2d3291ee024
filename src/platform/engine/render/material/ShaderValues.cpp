/*
 * Keeps tagged values in one vector and finds them by a linear scan on the id. Setters go through
 * Set, which finds or appends the entry and retags it, and then fill the field that matches the
 * kind. Typed getters go through FindKind, so a value reads back only as the kind it was last set
 * to.
 */
#include "platform/engine/render/material/ShaderValues.h"

#include "platform/engine/assets/Texture.h"

namespace quillon::engine {

const ShaderValue* ShaderValues::Find(int32_t id) const {
  for (const ShaderValue& entry : entries_) {
    if (entry.id == id) return &entry;
  }
  return nullptr;
}

const ShaderValue* ShaderValues::FindKind(int32_t id, ShaderValueKind kind) const {
  const ShaderValue* entry = Find(id);
  return entry != nullptr && entry->kind == kind ? entry : nullptr;
}

// An existing entry only has its tag changed; its other fields keep their contents, which is how
// scaleOffset survives a new texture. The reference points into entries_, so don't hold it across
// another Set: emplace_back may move the entries.
ShaderValue& ShaderValues::Set(int32_t id, ShaderValueKind kind) {
  for (ShaderValue& entry : entries_) {
    if (entry.id == id) {
      entry.kind = kind;
      return entry;
    }
  }
  ShaderValue& entry = entries_.emplace_back();
  entry.id = id;
  entry.kind = kind;
  return entry;
}

void ShaderValues::SetFloatArray(int32_t id, std::span<const float> values) {
  Set(id, ShaderValueKind::FloatArray).floats.assign(values.begin(), values.end());
}

void ShaderValues::SetVectorArray(int32_t id, std::span<const Vector4> values) {
  Set(id, ShaderValueKind::VectorArray).vectors.assign(values.begin(), values.end());
}

float ShaderValues::GetFloat(int32_t id) const {
  const ShaderValue* entry = FindKind(id, ShaderValueKind::Float);
  return entry != nullptr ? entry->vector.x : 0.0f;
}

Vector4 ShaderValues::GetVector(int32_t id) const {
  const ShaderValue* entry = FindKind(id, ShaderValueKind::Vector);
  return entry != nullptr ? entry->vector : Vector4();
}

Matrix4x4 ShaderValues::GetMatrix(int32_t id) const {
  const ShaderValue* entry = FindKind(id, ShaderValueKind::Matrix);
  return entry != nullptr ? entry->matrix : Matrix4x4::Identity();
}

Ref<Texture> ShaderValues::GetTexture(int32_t id) const {
  const ShaderValue* entry = FindKind(id, ShaderValueKind::Texture);
  return entry != nullptr ? entry->texture : nullptr;
}

std::vector<float> ShaderValues::GetFloatArray(int32_t id) const {
  const ShaderValue* entry = FindKind(id, ShaderValueKind::FloatArray);
  return entry != nullptr ? entry->floats : std::vector<float>{};
}

std::vector<Vector4> ShaderValues::GetVectorArray(int32_t id) const {
  const ShaderValue* entry = FindKind(id, ShaderValueKind::VectorArray);
  return entry != nullptr ? entry->vectors : std::vector<Vector4>{};
}

void ShaderValues::Merge(const ShaderValues& other) {
  if (&other == this) return;
  for (const ShaderValue& entry : other.entries_) {
    ShaderValue& into = Set(entry.id, entry.kind);
    // Copies the whole entry, scaleOffset included; Set alone would only match id and kind.
    into = entry;
  }
}

void ShaderValues::ReleaseTextures() {
  // Entries stay in place, so Find still returns them. Each kind is visited because a retagged
  // entry can still hold its old texture.
  for (ShaderValue& entry : entries_) entry.texture = nullptr;
}

}  // namespace quillon::engine
