#pragma once

#include <list>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "base/Text.h"
#include "content/bundles/AssetBundleLoader.h"
#include "content/bundles/AssetBundleMap.h"
#include "core/containers/PriorityQueue.h"
#include "platform/engine/object/Behaviour.h"

namespace quillon {

/// The one entry through which the system and the scripts load assets by logical path. It resolves a
/// path to a bundle, keeps one loader a bundle, schedules the loaders' steps as tasks of the task queue,
/// lets at most four bundle files load at once, and drops everything on reboot. Unused bundles go only
/// when the scripts ask. An engine component on the root object; main thread.
class AssetBundleManager : public Extends<AssetBundleManager, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// The newest manager made.
  static Ref<AssetBundleManager> Instance() { return instance_.Lock(); }

  /// Loads the manifest; only the first call works (later ones are false).
  bool Init();
  /// With bundles on, reads "deps.json" and replaces the map; true when it loaded.
  bool LoadBundleMap();
  bool LoadBundleMap(std::string_view text);
  /// The bundle to load for a logical path; "" when none holds it. With bundles off the path serves, with
  /// ".prefab" added when it has no extension.
  NullableString FileName2BundleName(const NullableString& path) const;
  std::string GetBundleDisplayName(const std::string& bundleName) const;

  Ref<AssetBundleLoader> GetOrCreateLoader(const std::string& bundleName);
  Ref<AssetBundleLoader> FindLoader(const std::string& bundleName) const;
  /// Queues a start task for the loader unless one waits; renews its cookie either way.
  void Enqueue(const Ref<AssetBundleLoader>& loader);
  void AddToFilePendingQueue(const Ref<AssetBundleLoader>& loader);
  void OnLoadComplete(const Ref<AssetBundleLoader>&) {}
  void OnLoadError(const Ref<AssetBundleLoader>& loader);

  /// The record when the bundle and its dependencies loaded now; else null (quiet: no warning for a path
  /// without bundle).
  Ref<AssetBundleInfo> Load(const std::string& path, bool quiet = false);
  /// Calls back in a later task pass with the record, also when nothing holds the path.
  Ref<AssetBundleLoader> LoadAsync(const std::string& path, BundleCallback callback,
                                   TaskPriority priority = TaskPriority::Normal);
  Ref<AssetBundleLoader> LoadBundleAsync(const std::string& bundleName, TaskPriority priority,
                                         BundleCallback callback);

  Ref<Object> LoadAsset(const std::string& filePath, const TypeInfo* type);
  /// With the type the extension stands for.
  Ref<Object> LoadAsset(const std::string& filePath);
  template <class T>
  Ref<T> LoadAsset(const std::string& filePath) {
    return LoadAsset(filePath, &T::StaticType()).template As<T>();
  }
  void LoadAssetAsync(const std::string& filePath, const TypeInfo* type, AssetCallback callback,
                      TaskPriority priority = TaskPriority::Normal);
  void LoadAssetAsync(const std::string& filePath, AssetCallback callback,
                      TaskPriority priority = TaskPriority::Normal);

  /// Destroys the loaders nobody holds, at most `maxUnloadCountPerFrame`; how many went.
  int32_t UnloadUnusedBundle();
  void CheckUnusedBundle() { UnloadUnusedBundle(); }
  /// Destroys the bundle's loader. Whoever still waited for it, a dependant bundle or a caller, waits for
  /// a fresh load of the same name instead, which fails them once when the manifest no longer has it.
  void RemoveBundle(const std::string& bundleName);
  /// Destroys every loader and unloads every bundle with the objects made from it.
  void Clear();
  void CancelLoad(const std::string&) {}
  void StopAll() {}

  Ref<AssetBundleInfo> GetAssetBundleInfo(const std::string& bundleName) const;
  void PrintAssetBundleInfo(const std::string& bundleName) const;
  void PrintAll(bool showDetail) const;

  /// The loading state for tests and diagnostics.
  size_t PendingCount() const { return static_cast<size_t>(filePendingQueue_.Count()); }
  size_t LoadingCount() const { return fileLoadingList_.size(); }
  size_t LoaderCount() const { return loaders_.size(); }

  Ref<AssetBundleMap> bundleMap;
  bool enableLog = false;
  int32_t maxLoadCostPerFrame = 100;
  int32_t maxLoadCountPerFrame = 10;
  int32_t maxUnloadCountPerFrame = 2000;
  int32_t maxBundleLodingCount = 4;
  int32_t loaderCount = 0;
  int32_t queueCount = 0;
  bool isInitialized = false;
  bool unloadAssets = true;

 protected:
  void Awake() override;
  /// Starts pending file loads while slots are free.
  void Update() override;

 private:
  struct LoaderOrder {
    int operator()(const Ref<AssetBundleLoader>& a, const Ref<AssetBundleLoader>& b) const {
      return a->CompareTo(*b);
    }
  };
  Ref<AssetBundleLoader> NewLoader() const;
  Ref<AssetBundleLoader> MakeMissLoader(const std::string& bundleName);
  /// Gives the callbacks that waited for a removed loader to a fresh one of its name, and starts it.
  void HandOver(const Ref<AssetBundleLoader>& removed, std::vector<BundleCallback> waiting);

  static inline WeakRef<AssetBundleManager> instance_;
  OrderedMap<std::string, Ref<AssetBundleLoader>> loaders_;
  PriorityQueue<Ref<AssetBundleLoader>, LoaderOrder> filePendingQueue_;
  std::list<Ref<AssetBundleLoader>> fileLoadingList_;
};

}  // namespace quillon
