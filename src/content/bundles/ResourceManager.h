#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/Delegate.h"
#include "base/OrderedMap.h"
#include "base/Ref.h"
#include "base/Text.h"
#include "base/TypeInfo.h"
#include "content/bundles/AssetBundleInfo.h"

namespace quillon {

/// A key the scripts gave an asset of a batch: a string or a number.
using ResourceKey = std::variant<std::string, int32_t>;

/// One asset of a batch, as the scripts list it: a path alone, or a path with its type and its name
/// inside the bundle.
struct ResourceRequest {
  ResourceKey key;
  std::string path;
  const TypeInfo* type = nullptr;
  NullableString fileName;
};

/// Loads a batch of assets in the background, reports progress and the end, and keeps what it loaded by
/// path and by the scripts' keys until told to let go. Of the bundles themselves it holds only those
/// asked for as bundles. Main thread.
class ResourceManager : public Extends<ResourceManager, Object> {
 public:
  static const TypeInfo& StaticType();
  using ProgressCallback = Delegate<void(int32_t loaded, int32_t total)>;
  using FinishCallback = Delegate<void()>;

  /// One entry of a batch.
  struct ObjectInfo {
    NullableString strKey;
    int32_t intKey = 0;
    const TypeInfo* type = nullptr;
    std::string fileName;
    Ref<Object> obj;
    bool answered = false;  ///< the load has ended, with or without an object
  };

  ~ResourceManager() override;

  static const TypeInfo* FindTypeByExt(std::string_view ext);
  static void RegisterType(std::string_view ext, const TypeInfo& type);

  /// Adds the requests to the current batch; a batch started before the last one finished runs on with
  /// it. The finish callback comes once every accepted entry has answered, in a later task pass when
  /// there is nothing to wait for.
  void StartLoad(const std::vector<ResourceRequest>& resList, ProgressCallback loadingCallback,
                 FinishCallback finishCallback);
  Ref<Object> GetObjectByPath(const std::string& path) const;
  void Clear() { ClearDict(dict_); }
  void ClearCache() { ClearDict(cache_); }
  /// Sets the current batch aside (dropping the one set aside before) and starts an empty one.
  void SwapCache();
  /// Drops the callbacks, the counters and both batches.
  void UnLoad();

  int32_t resCount() const { return resCount_; }
  int32_t loadedCount() const { return loadedCount_; }
  /// The loaded objects by the scripts' keys, and by path.
  std::vector<std::pair<ResourceKey, Ref<Object>>> GetAllAssets() const;
  OrderedMap<std::string, Ref<Object>> GetDictAssets() const;

 private:
  using Table = OrderedMap<std::string, ObjectInfo>;

  void Preload(const std::string& path, ObjectInfo info);
  void OnBundleLoaded(const std::string& path, const Ref<AssetBundleInfo>& record);
  void OnAssetLoaded(const std::string& path, const Ref<Object>& asset);
  void OnAllLoadFinished();
  void ClearDict(Table& table);
  /// Takes the entries still loading out of the batch, which they can no longer finish.
  void DropPending(const Table& table);

  Table dict_;
  Table cache_;
  ProgressCallback loadingCallback_;
  FinishCallback finishCallback_;
  int32_t resCount_ = 0;
  int32_t loadedCount_ = 0;
};

/// Loads one asset at a time for its owner and drops the answers of loads it has since superseded or
/// stopped. Main thread.
class ResourceLoader : public Extends<ResourceLoader, Object> {
 public:
  static const TypeInfo& StaticType();

  void Load(const std::string& assetPath, AssetCallback callback) {
    Load(assetPath, nullptr, std::move(callback));
  }
  /// Without a type the extension chooses one; an unknown extension or an empty path answers null at once.
  void Load(const std::string& assetPath, const TypeInfo* type, AssetCallback callback);
  /// Every outstanding answer is dropped.
  void Stop() { ++loadStamp_; }

 private:
  int32_t loadStamp_ = 0;
};

/// The source folders in which a development build looks for asset files by relative path. Main thread.
namespace AssetBundleEditorTool {
void AddAssetSearchPath(const std::string& path, bool front);
void ClearAssetSearchPath();
/// The first prefix and path that names an existing file, in list order; null when none does.
NullableString FindAssetFullPath(const std::string& path);
}  // namespace AssetBundleEditorTool

}  // namespace quillon
