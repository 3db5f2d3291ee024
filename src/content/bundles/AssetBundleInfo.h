#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Delegate.h"
#include "base/Ref.h"
#include "base/TypeInfo.h"
#include "content/bundles/AssetBundleData.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/routine/Routine.h"

namespace quillon {

class AssetBundleInfo;
/// Receives a loaded asset, or null.
using AssetCallback = Delegate<void(const Ref<Object>& asset)>;
/// Receives a bundle record; check isValid for success.
using BundleCallback = Delegate<void(const Ref<AssetBundleInfo>& record)>;

/// The record of one loaded bundle: what callers load assets from and count their use on. Three holds
/// keep it alive: the plain count (long-lived holders and dependent bundles), weak owners (a hold that
/// ends by itself when its owner is gone) and asset loads still running. The manager destroys it when
/// none is left. Main thread.
class AssetBundleInfo : public Extends<AssetBundleInfo, Object> {
 public:
  static const TypeInfo& StaticType();

  AssetBundleInfo() = default;
  AssetBundleInfo(std::string name, Ref<AssetBundleData> data);

  /// The bundle is set and still loaded.
  virtual bool isValid() const;
  bool isAsyncLoading() const { return asyncLoadCount > 0; }
  /// Ready, no plain count, no load running and no living weak owner.
  bool isUnused();

  void SetBundle(Ref<engine::AssetBundle> value);
  void SetBundleData(std::string name, Ref<AssetBundleData> data);
  void ResetUseTime();
  void Retain() { ++refCount; }
  void Release() { --refCount; }
  /// Registers a weak owner once; a null owner throws ArgumentError "Please set the user!".
  void Retain(const Ref<Object>& owner);
  /// Removes the first weak entry of that very owner.
  void Release(const Ref<Object>& owner) { Release(owner.Get()); }
  /// The same by identity, for owners that let go while they are being destroyed.
  void Release(const Object* owner);
  /// Drops the weak entries whose owner is gone; how many remain.
  int32_t UpdateReference();
  /// Counts a reference on `target` once and records this bundle among its dependants.
  void AddDependency(const Ref<AssetBundleInfo>& target);

  /// The asset named by the file-name part of `name`, of `type` (null: any); null when absent, when the
  /// bundle is not loaded, or (with an error line) when the record was destroyed.
  virtual Ref<Object> LoadAsset(const std::string& name, const TypeInfo* type);
  template <class T>
  Ref<T> LoadAsset(const std::string& name) {
    return LoadAsset(name, &T::StaticType()).template As<T>();
  }
  /// LoadAsset, and the user becomes a weak owner when an asset came back.
  template <class T>
  Ref<T> LoadAsset(const std::string& name, const Ref<Object>& user) {
    Ref<T> asset = LoadAsset<T>(name);
    if (asset) Retain(user);
    return asset;
  }
  /// Loads in later frames and calls back with the asset; a record without a bundle calls back with null
  /// at once, and a destroyed one never calls back.
  virtual void LoadAssetAsync(const std::string& name, const TypeInfo* type, AssetCallback callback);
  /// Loads every asset, to warm the bundle.
  void LoadAllAssets();
  /// Loads every asset in later frames, then calls back; nothing without a bundle.
  void LoadAllAssetsAsync(Delegate<void()> callback);
  /// Unloads the bundle unless asset loads still run on it; the handle is dropped either way.
  void UnloadBundle(bool unloadAllObjects);
  void UnloadBundle();
  /// The unload that UnloadBundle had to skip, once no load runs.
  void TryUnloadAsyncBundle(const Ref<engine::AssetBundle>& bundle);
  /// Once only: unloads, releases the dependencies and tells `onUnloaded`.
  virtual void Destroy();
  /// Who depends on this bundle, what it depends on and who holds it, as information lines.
  void PrintInfo();

  Delegate<void(const Ref<AssetBundleInfo>&)> onUnloaded;
  Ref<engine::AssetBundle> bundle;
  std::string bundleName;
  Ref<AssetBundleData> bundleData;
  /// Seconds; for the scripts, not used here.
  float minLifeTime = 5;
  /// Seconds since start when the bundle was set or an asset last loaded synchronously.
  float lastUseTime = 0;
  bool isReady = false;
  int32_t refCount = 0;
  std::vector<Ref<AssetBundleInfo>> deps;
  std::vector<std::string> depChildren;
  std::vector<WeakRef<Object>> references;
  bool isDestroyed = false;
  int32_t asyncLoadCount = 0;

 private:
  static engine::Routine LoadAssetRoutine(Ref<AssetBundleInfo> self, Ref<engine::AssetBundle> bundle,
                                          std::string name, const TypeInfo* type, AssetCallback callback);
  static engine::Routine LoadAllAssetsRoutine(Ref<AssetBundleInfo> self, Ref<engine::AssetBundle> bundle,
                                              Delegate<void()> callback);
  bool LogDestroyed(const std::string& assetName) const;
};

}  // namespace quillon
