/*
 * Gives out process-wide property ids, keeps the shaders that can be found by name, holds the
 * global shader values and implements the shader description. Names become ids through
 * PropertyToID, and property lookups and globals then work with the id. The id table sits behind a
 * mutex with a per-thread cache in front, while the shader map and the global values have no lock
 * and rely on main-thread use. Fallbacks are stored as names and resolved when a tag is searched,
 * so a fallback may be added after the shader that names it.
 */
#include "platform/engine/render/material/Shader.h"

#include <mutex>
#include <unordered_map>

#include "base/Error.h"
#include "base/Text.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/render/material/ShaderValues.h"

namespace quillon::engine {

namespace {

constexpr std::string_view kLightmapScaleOffsetName = "_LightmapST";

// Hashes strings and views alike through string_view; the is_transparent marker, here and in
// std::equal_to<>, is what lets find take a view directly.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>{}(name); }
};
/// Looked up by view, so that finding a known name makes no string.
using IdsByName = std::unordered_map<std::string, int32_t, NameHash, std::equal_to<>>;

struct PropertyIds {
  std::mutex mutex;
  IdsByName byName;
  // Guarded by the mutex, like byName. Counting starts at 1, so 0 never names a property.
  int32_t next = 1;
};

PropertyIds& Ids() {
  static PropertyIds ids;
  return ids;
}

// The map holds a Ref to each added shader, which keeps it alive until another replaces it under
// the same name.
OrderedMap<std::string, Ref<Shader>>& Shaders() {
  static OrderedMap<std::string, Ref<Shader>> shaders;
  return shaders;
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // Equal lengths also keep b[i] in bounds in the loop below.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

}  // namespace

const TypeInfo& Shader::StaticType() {
  static const TypeInfo type = ClassBuilder<Shader, Asset>("Engine.Shader").Build();
  return type;
}

// These names are also the "type" spellings that the shader JSON reader accepts.
const TypeInfo& DescribeType(TypeTag<ShaderPropertyType>) {
  using T = ShaderPropertyType;
  static const TypeInfo type = EnumBuilder<T>("Engine.ShaderPropertyType")
                                   .Value("Color", T::Color)
                                   .Value("Vector", T::Vector)
                                   .Value("Float", T::Float)
                                   .Value("Range", T::Range)
                                   .Value("Texture", T::Texture)
                                   .Value("Int", T::Int)
                                   .Build();
  return type;
}

Ref<Shader> Shader::Find(std::string_view name) {
  auto found = Shaders().find(std::string(name));
  if (found == Shaders().end() || !found->second) return nullptr;
  return found->second;
}

void Shader::Add(const Ref<Shader>& shader) {
  if (!shader) throw ArgumentError("cannot add a null shader");
  // The key is the shader's name at this moment; a later rename would not move the entry.
  Shaders()[shader->Name()] = shader;
}

int32_t Shader::PropertyToID(std::string_view name) {
  // Each thread remembers the names it has asked for, so that a by-name call in a frame neither locks
  // nor allocates once the name is known; the shared table is the one source of the ids.
  thread_local IdsByName known;
  if (auto found = known.find(name); found != known.end()) return found->second;
  PropertyIds& ids = Ids();
  int32_t id;
  {
    std::lock_guard lock(ids.mutex);
    // The lightmap name takes id 1 before any other: if the first request is for "_MainTex", that
    // gets 2.
    if (ids.byName.empty()) ids.byName.emplace(std::string(kLightmapScaleOffsetName), ids.next++);
    auto entry = ids.byName.find(name);
    if (entry == ids.byName.end()) entry = ids.byName.emplace(std::string(name), ids.next++).first;
    id = entry->second;
  }
  // Needs no lock, as the cache belongs to this thread, and cannot go stale, as ids are never
  // changed or removed.
  known.emplace(std::string(name), id);
  return id;
}

int32_t Shader::LightmapScaleOffsetID() {
  static const int32_t id = PropertyToID(kLightmapScaleOffsetName);
  return id;
}

bool Shader::IsSupported() const {
  // A shader that needs level 30 is unsupported on a device reporting 20.
  return supported_ && Device::Facts().graphicsShaderLevel >= requiredLevel_;
}

std::string Shader::FindTag(std::string_view tag, bool searchFallbacks) const {
  const std::string key(tag);
  const Shader* at = this;
  // A fallback chain may loop back on itself; a chain longer than the shaders added must have.
  for (size_t hops = 0; at != nullptr && hops <= Shaders().size(); ++hops) {
    if (auto found = at->tags_.find(key); found != at->tags_.end()) return found->second;
    if (!searchFallbacks || at->fallback_.empty()) break;
    // The temporary Ref ends with this statement; the shader map's own Ref keeps the pointer
    // valid. An unknown name gives null and ends the loop.
    at = Find(at->fallback_).Get();
  }
  return {};
}

void Shader::AddProperty(ShaderProperty property) {
  // Overwrites whatever id the caller filled in, so id and name always agree.
  property.id = PropertyToID(property.name);
  for (ShaderProperty& existing : properties_) {
    if (existing.id == property.id) {
      existing = std::move(property);
      return;
    }
  }
  properties_.push_back(std::move(property));
}

// The pointer refers into the vector, so a later AddProperty may invalidate it.
const ShaderProperty* Shader::FindProperty(int32_t id) const {
  for (const ShaderProperty& property : properties_) {
    if (property.id == id) return &property;
  }
  return nullptr;
}

int32_t Shader::AddPass(ShaderPass pass) {
  passes_.push_back(std::move(pass));
  return PassCount() - 1;
}

const ShaderPass& Shader::Pass(int32_t index) const {
  if (index < 0 || index >= PassCount()) {
    throw IndexError("shader '" + Name() + "' has no pass " + ToText(index));
  }
  return passes_[static_cast<size_t>(index)];
}

// "grade" finds "Grade"; when names repeat, the lowest index wins.
int32_t Shader::FindPass(std::string_view name) const {
  for (size_t i = 0; i < passes_.size(); ++i) {
    if (EqualsIgnoringCase(passes_[i].name, name)) return static_cast<int32_t>(i);
  }
  return -1;
}

void Shader::SetPassFunction(int32_t index, PixelPass pixels) {
  Pass(index);  // checks the index
  passes_[static_cast<size_t>(index)].pixels = std::move(pixels);
}

void Shader::OnDestroyed() {
  // PassCount() is 0 from here on, so Pass throws for every index.
  passes_.clear();  // pass functions may hold what their author captured
  Asset::OnDestroyed();
}

namespace {

ShaderValues& GlobalValues() {
  static ShaderValues values;
  return values;
}

}  // namespace

void Shader::SetGlobalFloat(int32_t id, float value) { GlobalValues().SetFloat(id, value); }
float Shader::GetGlobalFloat(int32_t id) { return GlobalValues().GetFloat(id); }
// Colours are stored as vectors, so a global colour and its getter share the vector value under
// that id.
void Shader::SetGlobalColor(int32_t id, Color value) { GlobalValues().SetVector(id, Vector4(value)); }
Color Shader::GetGlobalColor(int32_t id) { return Color(GlobalValues().GetVector(id)); }
void Shader::SetGlobalTexture(int32_t id, Ref<Texture> value) {
  GlobalValues().SetTexture(id, std::move(value));
}
Ref<Texture> Shader::GetGlobalTexture(int32_t id) { return GlobalValues().GetTexture(id); }
void Shader::SetGlobalTexture(std::string_view name, Ref<Texture> value) {
  SetGlobalTexture(PropertyToID(name), std::move(value));
}
Ref<Texture> Shader::GetGlobalTexture(std::string_view name) { return GetGlobalTexture(PropertyToID(name)); }

}  // namespace quillon::engine
