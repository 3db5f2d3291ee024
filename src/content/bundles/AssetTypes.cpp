/*
 * Keeps one table from file extension to asset type, which RegisterType can change while the
 * program runs. An entry holds either the type itself or a full name that FindTypeByExt looks up
 * in the TypeRegistry, so a type may be registered after the table is built. ExtensionOf cuts a
 * path down to the key the table expects, with the dot and the case kept.
 */
#include "content/bundles/AssetTypes.h"

#include <unordered_map>

#include "content/bundles/AssetBundleInfo.h"
#include "platform/engine/animation/AnimationClip.h"
#include "platform/engine/assets/DataAsset.h"
#include "platform/engine/object/GameObject.h"

namespace quillon::AssetTypes {

namespace {

/// A type known now, or one found by its full name once the engine registers it.
struct Entry {
  // Wins over fullName when set; the name is read only while this is null.
  const TypeInfo* type = nullptr;
  std::string fullName;
};

std::unordered_map<std::string, Entry>& Table() {
  // Built on the first call rather than at program start, so the StaticType calls in it do not
  // depend on the initialization order of other source files.
  static std::unordered_map<std::string, Entry> table = {
      {".bundle", {&AssetBundleInfo::StaticType(), {}}},
      {".png", {nullptr, "Engine.Sprite"}},
      {".tga", {nullptr, "Engine.Sprite"}},
      {".jpg", {nullptr, "Engine.Sprite"}},
      {".jpeg", {nullptr, "Engine.Sprite"}},
      {".asset", {&engine::DataAsset::StaticType(), {}}},
      {".mat", {nullptr, "Engine.Material"}},
      {".prefab", {&engine::GameObject::StaticType(), {}}},
      {".anim", {&engine::AnimationClip::StaticType(), {}}},
      {".controller", {nullptr, "Engine.AnimatorController"}},
      {".joint", {nullptr, "Quillon.ModelJoint"}},
      {".hung", {nullptr, "Quillon.ModelHung"}},
      {".mesh", {nullptr, "Engine.Mesh"}},
      {".shader", {nullptr, "Engine.Shader"}},
      {".wav", {nullptr, "Engine.AudioClip"}},
      {".ogg", {nullptr, "Engine.AudioClip"}},
      {".renderTexture", {nullptr, "Engine.RenderTexture"}},
  };
  return table;
}

}  // namespace

const TypeInfo* FindTypeByExt(std::string_view ext) {
  const auto found = Table().find(std::string(ext));
  if (found == Table().end()) return nullptr;
  // The name is looked up again on each call and the result is not stored, so a null answer turns
  // into the type once it is registered.
  return found->second.type != nullptr ? found->second.type : TypeRegistry::Find(found->second.fullName);
}

// Only the address is kept, so the type must outlive its entry. Replacing an entry also drops its
// full name.
void RegisterType(std::string_view ext, const TypeInfo& type) { Table()[std::string(ext)] = {&type, {}}; }

std::string ExtensionOf(std::string_view path) {
  const size_t slash = path.find_last_of("/\\");
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const size_t dot = name.rfind('.');
  // "ui/icon.tar.gz" gives ".gz"; "v1.2/icon" and "icon." give an empty string, by the same rules
  // as HasExtension.
  return dot == std::string_view::npos || dot + 1 == name.size() ? std::string()
                                                                 : std::string(name.substr(dot));
}

}  // namespace quillon::AssetTypes
