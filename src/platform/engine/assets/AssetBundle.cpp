/*
 * Opens bundles from a file or from memory, keeps them in one shared list and makes their assets
 * on demand. A request finds an entry by its normalised name, has the loader registered for the
 * entry's type build it, and keeps the result in loaded_ under the entry's index, so later
 * requests get the same objects. The asynchronous forms run the same functions from a scheduled
 * callback. Unload takes a bundle off the list and destroys it, after which LoadAsset and
 * LoadAllAssets throw.
 */
#include "platform/engine/assets/AssetBundle.h"

#include <algorithm>

#include "base/Files.h"
#include "base/Text.h"
#include "platform/engine/assets/AssetLoaders.h"
#include "platform/engine/assets/Template.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/object/GameObject.h"

namespace quillon::engine {
namespace {

// The list holds strong references, so an open bundle stays alive until Unload even if its opener
// drops it.
std::vector<Ref<AssetBundle>>& Loaded() {
  static std::vector<Ref<AssetBundle>> bundles;
  return bundles;
}

std::string_view FileNameOf(std::string_view path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

const TypeInfo& AssetBundle::StaticType() {
  static const TypeInfo type = ClassBuilder<AssetBundle, EngineObject>("Engine.AssetBundle").Build();
  return type;
}

const TypeInfo& AssetBundleCreateRequest::StaticType() {
  static const TypeInfo type =
      ClassBuilder<AssetBundleCreateRequest, AsyncOperation>("Engine.AssetBundleCreateRequest").Build();
  return type;
}

const TypeInfo& AssetBundleRequest::StaticType() {
  static const TypeInfo type =
      ClassBuilder<AssetBundleRequest, AsyncOperation>("Engine.AssetBundleRequest").Build();
  return type;
}

// loaded_ is sized from the member index_ because the parameter has been moved from by then; this
// needs index_ to be declared before loaded_. It gets one empty list per entry.
AssetBundle::AssetBundle(BundleIndex index, std::shared_ptr<const std::string> bytes)
    : Extends(index.name),
      index_(std::move(index)),
      bytes_(std::move(bytes)),
      loaded_(index_.entries.size()) {}

Ref<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& path) {
  std::optional<std::string> bytes = ReadFile(path);
  if (!bytes) {
    Debug::LogError("The bundle file cannot be read: " + path.string());
    return nullptr;
  }
  Ref<AssetBundle> bundle = LoadFromMemory(std::move(*bytes));
  if (!bundle) Debug::LogError("The bundle file is damaged: " + path.string());
  return bundle;
}

Ref<AssetBundle> AssetBundle::LoadFromMemory(std::string bytes) {
  // The index must be read before the bytes are moved into shared storage below. Entries are
  // located by offset and size, so the move does not disturb them.
  std::optional<BundleIndex> index = ReadBundleIndex(bytes);
  if (!index) return nullptr;
  Ref<AssetBundle> bundle =
      MakeRef<AssetBundle>(std::move(*index), std::make_shared<const std::string>(std::move(bytes)));
  Loaded().push_back(bundle);
  return bundle;
}

Ref<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::filesystem::path& path) {
  Ref<AssetBundleCreateRequest> request = MakeRef<AssetBundleCreateRequest>();
  // The callback holds the request, keeping it alive until it has run even if the caller lets go.
  // A failed load leaves a null bundle in it.
  request->Schedule([request, path] { request->bundle_ = LoadFromFile(path); });
  return request;
}

Ref<AssetBundleCreateRequest> AssetBundle::LoadFromMemoryAsync(std::string bytes) {
  Ref<AssetBundleCreateRequest> request = MakeRef<AssetBundleCreateRequest>();
  request->Schedule(
      [request, bytes = std::move(bytes)]() mutable { request->bundle_ = LoadFromMemory(std::move(bytes)); });
  return request;
}

std::vector<Ref<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() { return Loaded(); }

int AssetBundle::FindEntry(std::string_view name) const {
  const std::string wanted = NormalizeBundleEntryName(name);
  const bool hasFolder = wanted.find('/') != std::string::npos;
  for (size_t i = 0; i < index_.entries.size(); ++i) {
    const std::string& entry = index_.entries[i].name;
    // A bare file name matches an entry in any folder, while a name with folders must match in
    // full here. The first hit in index order wins.
    if (entry == wanted || (!hasFolder && FileNameOf(entry) == wanted)) return static_cast<int>(i);
  }
  // A path with folders that the bundle keeps under fewer of them ("Assets/UI/Updater.prefab").
  for (size_t i = 0; hasFolder && i < index_.entries.size(); ++i) {
    // Reached only when no entry has the full path. Folders are then ignored on both sides, and
    // the first entry with the same file name is taken.
    if (FileNameOf(index_.entries[i].name) == FileNameOf(wanted)) return static_cast<int>(i);
  }
  return -1;
}

bool AssetBundle::Matches(const Asset& asset, const TypeInfo* type) {
  // A null type accepts any asset.
  if (type == nullptr || asset.IsA(*type)) return true;
  // Templates stand for the object they make, as scripts ask for them.
  return asset.IsA(Template::StaticType()) && type == &GameObject::StaticType();
}

const std::vector<Ref<Asset>>& AssetBundle::LoadEntry(size_t entry) {
  // loaded_ keeps its size from the constructor until OnDestroyed, so this reference stays valid
  // if the loader, which is handed this bundle, loads other entries meanwhile.
  std::vector<Ref<Asset>>& assets = loaded_[entry];
  // An empty list means nothing has been made yet, so an entry whose loader failed is tried again,
  // and logged again, on the next request.
  if (!assets.empty()) return assets;
  const BundleEntryInfo& info = index_.entries[entry];
  const TypeInfo* type = TypeRegistry::Find(info.type);
  const AssetLoader* loader = type ? AssetLoaders::Find(*type) : nullptr;
  if (loader == nullptr) {
    Debug::LogError("No loader for " + info.type + " assets (" + info.name + " in " + Name() + ")");
    return assets;
  }
  // A view into the shared bytes, not a copy, so it is good only while bytes_ is held.
  const std::string_view bytes = std::string_view(*bytes_).substr(info.offset, info.size);
  try {
    std::vector<Ref<Asset>> subAssets;
    Ref<Asset> asset = (*loader)(AssetSource{info.name, bytes, *type, this, &subAssets});
    if (!asset) return assets;
    // The main asset goes first, so a request without a type gets it rather than one of its
    // sub-assets.
    assets.push_back(std::move(asset));
    for (Ref<Asset>& subAsset : subAssets) {
      if (subAsset) assets.push_back(std::move(subAsset));
    }
    for (const Ref<Asset>& made : assets) {
      if (made->Name().empty()) made->SetName(AssetLoaders::NameOf(info.name));
    }
  } catch (const std::exception& error) {
    Debug::LogError(info.name + " in " + Name() + " does not load: " + DescribeException(error));
  }
  return assets;
}

Ref<Asset> AssetBundle::LoadAsset(std::string_view name, const TypeInfo* type) {
  // OnDestroyed empties loaded_, so without this check LoadEntry would index past its end.
  if (!IsAlive()) throw NullReferenceError("the asset bundle has been unloaded");
  const int entry = FindEntry(name);
  if (entry < 0) return nullptr;
  for (const Ref<Asset>& asset : LoadEntry(static_cast<size_t>(entry))) {
    // Sub-assets are tried too, so asking for a type the main asset lacks can still find one made
    // from the same entry.
    if (Matches(*asset, type)) return asset;
  }
  return nullptr;
}

std::vector<Ref<Asset>> AssetBundle::LoadAllAssets(const TypeInfo* type) {
  if (!IsAlive()) throw NullReferenceError("the asset bundle has been unloaded");
  std::vector<Ref<Asset>> assets;
  for (size_t i = 0; i < index_.entries.size(); ++i) {
    for (const Ref<Asset>& asset : LoadEntry(i)) {
      if (Matches(*asset, type)) assets.push_back(asset);
    }
  }
  return assets;
}

Ref<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string_view name, const TypeInfo* type) {
  Ref<AssetBundleRequest> request = MakeRef<AssetBundleRequest>();
  // The name is copied because the caller's view may be gone when the callback runs. If nothing is
  // found, the request ends with an empty asset list.
  request->Schedule([request, bundle = RefTo(this), name = std::string(name), type] {
    if (!bundle) return;  // unloaded in the meantime
    if (Ref<Asset> asset = bundle->LoadAsset(name, type)) request->assets_.push_back(std::move(asset));
  });
  return request;
}

Ref<AssetBundleRequest> AssetBundle::LoadAllAssetsAsync(const TypeInfo* type) {
  Ref<AssetBundleRequest> request = MakeRef<AssetBundleRequest>();
  request->Schedule([request, bundle = RefTo(this), type] {
    if (bundle) request->assets_ = bundle->LoadAllAssets(type);
  });
  return request;
}

bool AssetBundle::Contains(std::string_view name) const { return FindEntry(name) >= 0; }

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  std::vector<std::string> names;
  for (const BundleEntryInfo& entry : index_.entries) names.push_back(entry.name);
  return names;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
  if (!IsAlive()) return;
  // The list may hold the last reference; without this one, erasing it could delete the bundle
  // while its own method is still running.
  Ref<AssetBundle> keep = RefTo(this);
  std::erase_if(Loaded(), [this](const Ref<AssetBundle>& bundle) { return bundle.Get() == this; });
  // When this is false the assets already made are not destroyed, and live on for as long as
  // others hold them.
  if (unloadAllLoadedObjects) {
    for (const std::vector<Ref<Asset>>& assets : loaded_) {
      for (const Ref<Asset>& asset : assets) EngineObject::DestroyImmediate(asset);
    }
  }
  EngineObject::DestroyImmediate(keep);
}

void AssetBundle::UnloadAllAssetBundles(bool unloadAllObjects) {
  // Goes over a copy, since each Unload erases its bundle from the list and would invalidate the
  // loop's iterators.
  for (const Ref<AssetBundle>& bundle : std::vector<Ref<AssetBundle>>(Loaded()))
    bundle->Unload(unloadAllObjects);
}

Ref<Asset> AssetBundle::FindLoadedAsset(std::string_view path, const TypeInfo& type, AssetBundle* preferred) {
  if (preferred != nullptr && preferred->IsAlive()) {
    if (Ref<Asset> asset = preferred->LoadAsset(path, &type)) return asset;
  }
  // A copy again: LoadAsset runs loaders, and a bundle opened by one would grow the list under the
  // loop. The preferred bundle was tried above and is skipped.
  for (const Ref<AssetBundle>& bundle : std::vector<Ref<AssetBundle>>(Loaded())) {
    if (bundle.Get() == preferred) continue;
    if (Ref<Asset> asset = bundle->LoadAsset(path, &type)) return asset;
  }
  return nullptr;
}

// Releases the assets and bytes even if someone still holds the bundle. index_ is kept, so
// Contains and GetAllAssetNames still answer afterwards.
void AssetBundle::OnDestroyed() {
  loaded_.clear();
  bytes_.reset();
  EngineObject::OnDestroyed();
}

}  // namespace quillon::engine
