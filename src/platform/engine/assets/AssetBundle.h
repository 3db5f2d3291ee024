#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/assets/Asset.h"
#include "platform/engine/assets/AsyncOperation.h"
#include "platform/engine/assets/BundleFile.h"

namespace quillon::engine {

class AssetBundleCreateRequest;
class AssetBundleRequest;

/// A loaded bundle file: its assets are made on first request and the same object is returned after
/// that. A bundle stays loaded, and in GetAllLoadedAssetBundles, until it is unloaded; loading one file
/// twice gives two bundles that live and unload apart. Main thread.
class AssetBundle : public Extends<AssetBundle, EngineObject> {
 public:
  static const TypeInfo& StaticType();

  /// The bundle in the file, or null when the file is missing or damaged.
  static Ref<AssetBundle> LoadFromFile(const std::filesystem::path& path);
  static Ref<AssetBundle> LoadFromMemory(std::string bytes);
  /// The same, finished in a later frame.
  static Ref<AssetBundleCreateRequest> LoadFromFileAsync(const std::filesystem::path& path);
  static Ref<AssetBundleCreateRequest> LoadFromMemoryAsync(std::string bytes);
  /// Every bundle loaded and not unloaded, in load order.
  static std::vector<Ref<AssetBundle>> GetAllLoadedAssetBundles();

  /// The asset named by its file name ("Updater.prefab") or its path in the bundle, ignoring case; null
  /// when absent, not of `type` (null: any), or not loadable. A template is also found as a GameObject,
  /// an image as a texture and as a sprite of the whole picture; with no type, an entry gives its first
  /// asset (the texture of an image).
  Ref<Asset> LoadAsset(std::string_view name, const TypeInfo* type = nullptr);
  template <class T>
  Ref<T> LoadAsset(std::string_view name) {
    return LoadAsset(name, &T::StaticType()).template As<T>();
  }
  /// Every loadable asset of `type` (null: any), in bundle order, an entry's further assets after its first.
  std::vector<Ref<Asset>> LoadAllAssets(const TypeInfo* type = nullptr);
  Ref<AssetBundleRequest> LoadAssetAsync(std::string_view name, const TypeInfo* type = nullptr);
  Ref<AssetBundleRequest> LoadAllAssetsAsync(const TypeInfo* type = nullptr);
  /// Whether the bundle has an asset of that name.
  bool Contains(std::string_view name) const;
  /// The entry names, lower case with folders and extensions.
  std::vector<std::string> GetAllAssetNames() const;
  /// The names of the bundles this one refers into.
  const std::vector<std::string>& GetDependencies() const { return index_.dependencies; }

  /// Unloads the bundle, which is destroyed; with `unloadAllLoadedObjects` the assets it made are
  /// destroyed too, else they live on for whoever holds them.
  void Unload(bool unloadAllLoadedObjects);
  /// Unloads every loaded bundle.
  static void UnloadAllAssetBundles(bool unloadAllObjects);

  /// An asset by path among loaded bundles: `preferred` first, then the others in load order. For
  /// references from templates and data into this and dependency bundles; null when none has it.
  static Ref<Asset> FindLoadedAsset(std::string_view path, const TypeInfo& type, AssetBundle* preferred);

  AssetBundle(BundleIndex index, std::shared_ptr<const std::string> bytes);

 protected:
  void OnDestroyed() override;

 private:
  /// The entry for a name, or -1.
  int FindEntry(std::string_view name) const;
  /// The assets an entry makes, its first asset first; empty when it does not load.
  const std::vector<Ref<Asset>>& LoadEntry(size_t entry);
  static bool Matches(const Asset& asset, const TypeInfo* type);

  BundleIndex index_;
  std::shared_ptr<const std::string> bytes_;
  std::vector<std::vector<Ref<Asset>>> loaded_;  ///< by entry; empty until first loaded
};

/// The end of an asynchronous bundle load.
class AssetBundleCreateRequest : public Extends<AssetBundleCreateRequest, AsyncOperation> {
 public:
  static const TypeInfo& StaticType();
  /// Null until done, and when the bundle could not be loaded.
  Ref<AssetBundle> assetBundle() const { return bundle_; }

 private:
  friend class AssetBundle;
  Ref<AssetBundle> bundle_;
};

/// The end of an asynchronous asset load.
class AssetBundleRequest : public Extends<AssetBundleRequest, AsyncOperation> {
 public:
  static const TypeInfo& StaticType();
  /// The first asset loaded, or null.
  Ref<Asset> asset() const { return assets_.empty() ? nullptr : assets_.front(); }
  const std::vector<Ref<Asset>>& allAssets() const { return assets_; }

 private:
  friend class AssetBundle;
  std::vector<Ref<Asset>> assets_;
};

}  // namespace quillon::engine
