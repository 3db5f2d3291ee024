/*
 * Gives renderers their common state: a registry to walk, materials, property overrides and world
 * bounds. Construction registers a renderer, and ForEach visits the live ones in that order while
 * tolerating additions and removals. Materials are shared until Materials or GetMaterial is
 * called, which swap in copies belonging to this renderer. Derived renderers supply LocalBounds,
 * which GetBounds takes into world space, or replace GetBounds itself.
 */
#include "platform/engine/render/renderer/Renderer.h"

#include <algorithm>

#include "platform/engine/object/GameObject.h"

namespace quillon::engine {

namespace {

/// Live renderers in the order made; a removed one leaves a null that the next walk compacts, so that
/// removal during a walk is safe and the order never changes.
struct Registry {
  // Plain pointers that own nothing; a renderer removes itself through Unregister.
  std::vector<Renderer*> renderers;
  // How many ForEach calls are under way. It is a count and not a flag because a visit may start
  // another walk.
  int walking = 0;
};

Registry& Renderers() {
  static Registry registry;
  return registry;
}

void Unregister(Renderer* renderer) {
  Registry& registry = Renderers();
  auto found = std::find(registry.renderers.begin(), registry.renderers.end(), renderer);
  // Both OnDestroyed and the destructor come here, so not finding the renderer is normal.
  if (found == registry.renderers.end()) return;
  // Erasing during a walk would shift later entries down: with A, B, C and A removed at index 0, B
  // would move to 0 and the walk would go on with C.
  if (registry.walking > 0) {
    *found = nullptr;
  } else {
    registry.renderers.erase(found);
  }
}

}  // namespace

const TypeInfo& Renderer::StaticType() {
  static const TypeInfo type =
      ClassBuilder<Renderer, Component>("Engine.Renderer")
          .Field("enabled", &Renderer::enabled_, FieldFlags::SerializeField)
          .Field("shadowCastingMode", &Renderer::shadowCastingMode)
          .Field("receiveShadows", &Renderer::receiveShadows)
          .Field("lightmapIndex", &Renderer::lightmapIndex)
          .Field("lightmapScaleOffset", &Renderer::lightmapScaleOffset)
          .Field("realtimeLightmapIndex", &Renderer::realtimeLightmapIndex)
          .Field("realtimeLightmapScaleOffset", &Renderer::realtimeLightmapScaleOffset)
          .Field("sharedMaterials", &Renderer::materials_, FieldFlags::SerializeField)
          .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<ShadowCastingMode>) {
  using M = ShadowCastingMode;
  static const TypeInfo type = EnumBuilder<M>("Engine.ShadowCastingMode")
                                   .Value("Off", M::Off)
                                   .Value("On", M::On)
                                   .Value("TwoSided", M::TwoSided)
                                   .Value("ShadowsOnly", M::ShadowsOnly)
                                   .Build();
  return type;
}

Renderer::Renderer() { Renderers().renderers.push_back(this); }

// The list of instances is left out on purpose of ownership: material copies made for the original
// count as shared here, and Materials copies them again for this renderer. The overrides can be
// shared, since SetPropertyBlock replaces the block and never edits it.
Renderer::Renderer(const Renderer& other)
    : Extends(other),
      shadowCastingMode(other.shadowCastingMode),
      receiveShadows(other.receiveShadows),
      lightmapIndex(other.lightmapIndex),
      lightmapScaleOffset(other.lightmapScaleOffset),
      realtimeLightmapIndex(other.realtimeLightmapIndex),
      realtimeLightmapScaleOffset(other.realtimeLightmapScaleOffset),
      enabled_(other.enabled_),
      materials_(other.materials_),
      overrides_(other.overrides_) {
  Renderers().renderers.push_back(this);
}

Renderer::~Renderer() { Unregister(this); }

bool Renderer::IsDrawable() const {
  const GameObject* owner = OwnerOrNull();
  return enabled_ && IsAlive() && owner != nullptr && owner->ActiveInHierarchy();
}

Matrix4x4 Renderer::LocalToWorldMatrix() const { return GetTransform()->LocalToWorldMatrix(); }

Bounds Renderer::GetBounds() const { return TransformBounds(LocalToWorldMatrix(), LocalBounds()); }

void Renderer::SetSharedMaterials(std::span<const Ref<Material>> materials) {
  materials_.assign(materials.begin(), materials.end());
}

// Entries after the first stay as they are.
void Renderer::SetSharedMaterial(Ref<Material> material) {
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
  } else {
    materials_[0] = std::move(material);
  }
}

// Replaces each shared entry by a copy and remembers it, so a second call returns the same
// materials. A material listed twice is copied twice, once for each slot. Null entries stay null.
std::vector<Ref<Material>> Renderer::Materials() {
  for (Ref<Material>& entry : materials_) {
    if (!entry) continue;
    // A copy that no longer exists locks to null and cannot match, because the entry is not null
    // here.
    const bool owned = std::any_of(instances_.begin(), instances_.end(),
                                   [&](const WeakRef<Material>& copy) { return copy.Lock() == entry; });
    if (owned) continue;
    auto copy = MakeRef<Material>(*entry);
    copy->SetName(entry->Name() + " (Instance)");
    // Noted weakly, so that this list does not keep a replaced material alive. It must happen
    // before the move below empties `copy`.
    instances_.emplace_back(copy);
    entry = std::move(copy);
  }
  std::erase_if(instances_, [](const WeakRef<Material>& copy) { return copy.Expired(); });
  return materials_;
}

Ref<Material> Renderer::GetMaterial() {
  if (materials_.empty()) return nullptr;
  if (materials_.size() == 1) return Materials()[0];
  // Only the first entry is copied, so that asking for one material leaves the others shared.
  std::vector<Ref<Material>> rest(materials_.begin() + 1, materials_.end());
  // Shortening the list limits Materials to the first entry. Meanwhile `rest` keeps the others
  // alive, so the records of those already copied survive the cleanup of expired ones.
  materials_.resize(1);
  Ref<Material> first = Materials()[0];
  materials_.insert(materials_.end(), rest.begin(), rest.end());
  return first;
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
  // An empty block is stored as none, and GetPropertyBlock then clears the caller's block.
  if (block.IsEmpty()) {
    overrides_ = nullptr;
    return;
  }
  // A new block each time: copies of this renderer and recorded draws keep the values they had.
  auto overrides = MakeRef<MaterialPropertyBlock>();
  overrides->CopyFrom(block);
  overrides_ = std::move(overrides);
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& block) const {
  if (overrides_) {
    block.CopyFrom(*overrides_);
  } else {
    block.Clear();
  }
}

void Renderer::ForEach(const std::function<void(Renderer&)>& visit) {
  Registry& registry = Renderers();
  ++registry.walking;
  // By index: a visit may make renderers, which join the walk at the end.
  for (size_t i = 0; i < registry.renderers.size(); ++i) {
    // A null is a renderer removed during this walk; one that is no longer alive is passed over
    // too.
    if (Renderer* renderer = registry.renderers[i]; renderer != nullptr && renderer->IsAlive())
      visit(*renderer);
  }
  // Only the outermost walk drops the nulls, since an inner one would shift entries under the
  // index of the walk around it.
  if (--registry.walking == 0) std::erase(registry.renderers, nullptr);
}

void Renderer::OnDestroyed() {
  // Leaves the registry now and not in the destructor, which may run much later while references
  // remain.
  Unregister(this);
  materials_.clear();
  instances_.clear();
  overrides_ = nullptr;
  Component::OnDestroyed();
}

Bounds TransformBounds(const Matrix4x4& matrix, const Bounds& local) {
  const Vector3 center = matrix.MultiplyPoint3x4(local.center);
  // Each world half-size is the local half-sizes through the absolute matrix: the box of the 8 corners.
  const Vector3 e = local.extents;
  // The absolute values keep negative matrix entries from shrinking the box. A quarter turn about
  // z has the first row (0, -1, 0) and the second (1, 0, 0), so half-sizes (1, 2, 3) become (2, 1,
  // 3). Translation affects only the centre.
  const Vector3 extents(
      Mathf::Abs(matrix.m00) * e.x + Mathf::Abs(matrix.m01) * e.y + Mathf::Abs(matrix.m02) * e.z,
      Mathf::Abs(matrix.m10) * e.x + Mathf::Abs(matrix.m11) * e.y + Mathf::Abs(matrix.m12) * e.z,
      Mathf::Abs(matrix.m20) * e.x + Mathf::Abs(matrix.m21) * e.y + Mathf::Abs(matrix.m22) * e.z);
  Bounds world;
  world.center = center;
  world.extents = extents;
  return world;
}

}  // namespace quillon::engine
