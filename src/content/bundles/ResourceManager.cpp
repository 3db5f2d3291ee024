/*
 * Loads batches of assets by path and reports progress and completion, and also holds a loader for
 * single assets and a list of search folders. StartLoad turns each request into an entry of dict_
 * through Preload; the answer comes back through OnBundleLoaded and OnAssetLoaded, which counts it
 * against resCount_, and OnAllLoadFinished ends the batch. SwapCache moves the current entries to
 * cache_, where they live until the next swap. Entries dropped before their answer must be taken
 * off resCount_, or the batch would never end.
 */
#include "content/bundles/ResourceManager.h"

#include "base/Text.h"
#include "content/ContentLog.h"
#include "content/bundles/AssetBundleManager.h"
#include "content/bundles/AssetTypes.h"
#include "content/files/FileTool.h"
#include "core/loop/GameLoop.h"
#include "platform/engine/object/GameObject.h"

namespace quillon {

namespace {

// For these types the entry's object is the bundle record itself, which is retained and has to be
// released, not an asset loaded from it. The comparison is by address, so a derived type does not
// match.
bool IsBundleType(const TypeInfo* type) {
  return type == &AssetBundleInfo::StaticType() || type == &engine::AssetBundle::StaticType();
}

std::string FileNamePart(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

const TypeInfo& ResourceManager::StaticType() {
  static const TypeInfo type = ClassBuilder<ResourceManager, Object>("Quillon.ResourceManager").Build();
  return type;
}

const TypeInfo& ResourceLoader::StaticType() {
  static const TypeInfo type = ClassBuilder<ResourceLoader, Object>("Quillon.ResourceLoader").Build();
  return type;
}

ResourceManager::~ResourceManager() { UnLoad(); }

const TypeInfo* ResourceManager::FindTypeByExt(std::string_view ext) {
  return AssetTypes::FindTypeByExt(ext);
}

void ResourceManager::RegisterType(std::string_view ext, const TypeInfo& type) {
  AssetTypes::RegisterType(ext, type);
}

void ResourceManager::StartLoad(const std::vector<ResourceRequest>& resList, ProgressCallback loadingCallback,
                                FinishCallback finishCallback) {
  // Callbacks of a batch still running are replaced, while the counters carry on: with 2 of 3
  // answered and two new paths, the next progress call reports 3 of 5.
  loadingCallback_ = std::move(loadingCallback);
  finishCallback_ = std::move(finishCallback);
  for (const ResourceRequest& request : resList) {
    ObjectInfo info;
    if (const auto* text = std::get_if<std::string>(&request.key)) {
      info.strKey = *text;
    } else {
      info.intKey = std::get<int32_t>(request.key);
    }
    info.type = request.type != nullptr ? request.type : FindTypeByExt(ExtensionOf(request.path));
    if (request.fileName) info.fileName = *request.fileName;
    Preload(request.path, std::move(info));
  }
  // Nothing is left to wait for when the list was empty or each path was skipped by Preload. The
  // finish goes through the game loop, so the caller's callback does not run inside StartLoad.
  if (loadedCount_ >= resCount_) {
    const Ref<ResourceManager> self = RefTo(this);
    GameLoop::SRunOnce([self] { self->OnAllLoadFinished(); });
  }
}

void ResourceManager::Preload(const std::string& path, ObjectInfo info) {
  // The first request for a path keeps its key and type, and a repeat is not counted. This holds
  // for a failed entry too, which is not tried again until it leaves dict_.
  if (dict_.contains(path)) return;
  const Ref<AssetBundleManager> manager = AssetBundleManager::Instance();
  const std::string bundleName =
      manager ? manager->FileName2BundleName(path).value_or(std::string()) : std::string();
  // Returns before the counters change, so a path without a bundle cannot hold up the batch; it
  // gets no entry either.
  if (bundleName.empty()) {
    ContentLog::Error("ResourceManager: Failed find bundle for file: " + path + ", bundleName:" + bundleName);
    return;
  }
  // "ui/shop" asks the bundle for "shop.prefab", "ui/shop.png" for "shop.png".
  if (info.fileName.empty()) info.fileName = FileNamePart(path) + (HasExtension(path) ? "" : ".prefab");
  if (info.type == nullptr) info.type = &engine::GameObject::StaticType();
  if (manager->enableLog) {
    ContentLog::Info("ResourceManager: preload " + path + " " + info.type->fullName + " " + bundleName);
  }
  ++resCount_;
  // The entry must be in place before the load starts, since OnBundleLoaded ignores a path it
  // cannot find here.
  dict_.insert_or_assign(path, std::move(info));
  const Ref<ResourceManager> self = RefTo(this);
  manager->LoadBundleAsync(bundleName, TaskPriority::Normal,
                           BundleCallback::FromCallable([self, path](const Ref<AssetBundleInfo>& record) {
                             self->OnBundleLoaded(path, record);
                           }));
}

void ResourceManager::OnBundleLoaded(const std::string& path, const Ref<AssetBundleInfo>& record) {
  const auto found = dict_.find(path);
  if (found == dict_.end()) return;
  if (!record || !record->isValid()) {
    ContentLog::Error("ResourceManager: Faild load asset " + path);
    // A failure counts as an answer with a null object, so the batch still reaches its end.
    OnAssetLoaded(path, nullptr);
    return;
  }
  if (IsBundleType(found->second.type)) {
    // Retained under this manager as owner; ClearDict and UnLoad pair it with Release(this).
    record->Retain(Ref<Object>(RefTo(this)));
    OnAssetLoaded(path, record);
    return;
  }
  const Ref<ResourceManager> self = RefTo(this);
  record->LoadAssetAsync(found->second.fileName, found->second.type,
                         AssetCallback::FromCallable(
                             [self, path](const Ref<Object>& asset) { self->OnAssetLoaded(path, asset); }));
}

void ResourceManager::OnAssetLoaded(const std::string& path, const Ref<Object>& asset) {
  const auto found = dict_.find(path);
  // A load dropped by Clear or SwapCache may still answer for a path asked for again since: each entry
  // counts its first answer only.
  if (found == dict_.end() || found->second.answered) return;
  found->second.obj = asset;
  found->second.answered = true;
  ++loadedCount_;
  if (loadingCallback_) loadingCallback_(loadedCount_, resCount_);
  // Tested after the progress callback, so requests added from there raise resCount_ first and
  // keep the batch open.
  if (loadedCount_ == resCount_) OnAllLoadFinished();
}

void ResourceManager::OnAllLoadFinished() {
  // A deferred finish of an empty batch must not end a batch started since: test the counters again.
  if (loadedCount_ < resCount_) return;
  // Counters and callbacks are reset before the finish callback runs, so that it can call
  // StartLoad without having the new batch wiped afterwards.
  resCount_ = 0;
  loadedCount_ = 0;
  loadingCallback_ = nullptr;
  if (FinishCallback finish = std::exchange(finishCallback_, nullptr)) finish();
}

// Null for an unknown, a pending and a failed path alike; entries moved to cache_ are not
// searched.
Ref<Object> ResourceManager::GetObjectByPath(const std::string& path) const {
  const auto found = dict_.find(path);
  return found == dict_.end() ? nullptr : found->second.obj;
}

void ResourceManager::ClearDict(Table& table) {
  for (auto& [path, info] : table) {
    if (info.obj && IsBundleType(info.type)) {
      if (const Ref<AssetBundleInfo> record = info.obj.As<AssetBundleInfo>()) record->Release(this);
    }
  }
  // Must come before the clear, as it counts the unanswered entries. For cache_ it is left out
  // because SwapCache already took those entries off resCount_.
  if (&table == &dict_) DropPending(table);
  table.clear();
}

void ResourceManager::DropPending(const Table& table) {
  int32_t pending = 0;
  for (const auto& entry : table) pending += entry.second.answered ? 0 : 1;
  if (pending == 0) return;
  // With 5 requested, 2 answered and 3 dropped, resCount_ falls to 2 and the finish is queued. If
  // a new request raises it to 3 before the queued call runs, OnAllLoadFinished returns and the
  // batch goes on.
  resCount_ -= pending;
  if (loadedCount_ >= resCount_) {
    const Ref<ResourceManager> self = RefTo(this);
    GameLoop::SRunOnce([self] { self->OnAllLoadFinished(); });
  }
}

void ResourceManager::SwapCache() {
  ClearDict(cache_);
  // Needed before the swap: later answers are looked up in dict_ only, so those for the moved
  // entries are ignored.
  DropPending(dict_);
  std::swap(dict_, cache_);
}

void ResourceManager::UnLoad() {
  loadingCallback_ = nullptr;
  finishCallback_ = nullptr;
  // Releases the records here instead of calling ClearDict, which for dict_ goes on to
  // DropPending. That can make a new reference to this object and queue a finish, and UnLoad also
  // runs from the destructor.
  for (Table* table : {&dict_, &cache_}) {
    for (auto& [path, info] : *table) {
      if (info.obj && IsBundleType(info.type)) {
        if (const Ref<AssetBundleInfo> record = info.obj.As<AssetBundleInfo>()) record->Release(this);
      }
    }
    table->clear();
  }
  resCount_ = 0;
  loadedCount_ = 0;
}

std::vector<std::pair<ResourceKey, Ref<Object>>> ResourceManager::GetAllAssets() const {
  std::vector<std::pair<ResourceKey, Ref<Object>>> assets;
  for (const auto& [path, info] : dict_) {
    if (!info.obj) continue;
    assets.emplace_back(info.strKey ? ResourceKey(*info.strKey) : ResourceKey(info.intKey), info.obj);
  }
  return assets;
}

OrderedMap<std::string, Ref<Object>> ResourceManager::GetDictAssets() const {
  OrderedMap<std::string, Ref<Object>> assets;
  for (const auto& [path, info] : dict_) {
    if (info.obj) assets.insert_or_assign(path, info.obj);
  }
  return assets;
}

void ResourceLoader::Load(const std::string& assetPath, const TypeInfo* type, AssetCallback callback) {
  // Each call takes a new stamp, even one that fails below, and so cancels the answer to the one
  // before. If A gets stamp 1 and B stamp 2, A's asset arrives with 1 against 2 and its callback
  // is never called. The failures below call back at once, before Load returns.
  const int32_t stamp = ++loadStamp_;
  if (type == nullptr) type = AssetTypes::FindTypeByExt(ExtensionOf(assetPath));
  if (type == nullptr) {
    ContentLog::Error("[ResourceLoader]can't guess a type for resource: " + assetPath);
    if (callback) callback(nullptr);
    return;
  }
  if (assetPath.empty()) {
    ContentLog::Error("[ResourceLoader]assetPath is empty");
    if (callback) callback(nullptr);
    return;
  }
  const Ref<AssetBundleManager> manager = AssetBundleManager::Instance();
  if (!manager) {
    if (callback) callback(nullptr);
    return;
  }
  const Ref<ResourceLoader> self = RefTo(this);
  manager->LoadAssetAsync(assetPath, type,
                          AssetCallback::FromCallable([self, stamp, callback](const Ref<Object>& asset) {
                            if (stamp == self->loadStamp_ && callback) callback(asset);
                          }),
                          TaskPriority::Normal);
}

namespace AssetBundleEditorTool {

namespace {
std::vector<std::string>& SearchPaths() {
  static std::vector<std::string> paths = {"Assets/ArtRes/BuildRes/", ""};
  return paths;
}
}  // namespace

void AddAssetSearchPath(const std::string& path, bool front) {
  std::string formatted = FileTool::FormatPathWithSlash(path);
  auto& paths = SearchPaths();
  if (front) {
    paths.insert(paths.begin(), std::move(formatted));
  } else {
    paths.push_back(std::move(formatted));
  }
}

void ClearAssetSearchPath() { SearchPaths().clear(); }

NullableString FindAssetFullPath(const std::string& path) {
  // Prefixes are tried in list order and the first existing file wins, so a folder added with
  // front set hides the same file in later ones. Prefix and path are joined as they are, so a
  // folder needs its closing slash. After ClearAssetSearchPath the defaults are gone too, and
  // nothing is found until a path is added.
  for (const std::string& prefix : SearchPaths()) {
    if (FileTool::IsFile(prefix + path)) return prefix + path;
  }
  return std::nullopt;
}

}  // namespace AssetBundleEditorTool

}  // namespace quillon
