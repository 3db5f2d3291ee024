#include "content/bundles/AssetBundleInfo.h"

#include <algorithm>

#include "base/Error.h"
#include "base/Text.h"
#include "content/ContentLog.h"
#include "content/bundles/AssetBundleManager.h"
#include "platform/engine/frame/Time.h"

namespace quillon {

namespace {

bool ManagerLogs() {
  const Ref<AssetBundleManager> manager = AssetBundleManager::Instance();
  return manager && manager->enableLog;
}

bool ManagerUnloadsAssets() {
  const Ref<AssetBundleManager> manager = AssetBundleManager::Instance();
  return !manager || manager->unloadAssets;
}

/// The part behind the last "/": bundles hold their assets by file name.
std::string FileNamePart(const std::string& name) {
  const size_t slash = name.find_last_of('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

}  // namespace

const TypeInfo& AssetBundleInfo::StaticType() {
  static const TypeInfo type = ClassBuilder<AssetBundleInfo, Object>("Quillon.AssetBundleInfo").Build();
  return type;
}

AssetBundleInfo::AssetBundleInfo(std::string name, Ref<AssetBundleData> data)
    : bundleName(std::move(name)), bundleData(std::move(data)) {}

bool AssetBundleInfo::isValid() const { return static_cast<bool>(bundle); }

bool AssetBundleInfo::isUnused() {
  return isReady && refCount <= 0 && asyncLoadCount <= 0 && UpdateReference() == 0;
}

void AssetBundleInfo::SetBundle(Ref<engine::AssetBundle> value) {
  bundle = std::move(value);
  if (bundle) {
    isReady = true;
    lastUseTime = engine::Time::TimeSinceStart();
  }
}

void AssetBundleInfo::SetBundleData(std::string name, Ref<AssetBundleData> data) {
  bundleName = std::move(name);
  bundleData = std::move(data);
}

void AssetBundleInfo::ResetUseTime() { lastUseTime = engine::Time::TimeSinceStart(); }

void AssetBundleInfo::Retain(const Ref<Object>& owner) {
  if (!owner) throw ArgumentError("Please set the user!");
  for (const WeakRef<Object>& reference : references) {
    const Ref<Object> target = reference.Lock();
    if (target && (target.Get() == owner.Get() || target->Equals(*owner))) return;
  }
  references.emplace_back(owner);
}

void AssetBundleInfo::Release(const Object* owner) {
  const auto found =
      std::find_if(references.begin(), references.end(),
                   [&](const WeakRef<Object>& reference) { return reference.Lock().Get() == owner; });
  if (found != references.end()) references.erase(found);
}

int32_t AssetBundleInfo::UpdateReference() {
  for (size_t i = references.size(); i-- > 0;) {
    if (references[i].Expired()) references.erase(references.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return static_cast<int32_t>(references.size());
}

void AssetBundleInfo::AddDependency(const Ref<AssetBundleInfo>& target) {
  if (!target || std::find(deps.begin(), deps.end(), target) != deps.end()) return;
  deps.push_back(target);
  ++target->refCount;
  target->depChildren.push_back(bundleName);
}

bool AssetBundleInfo::LogDestroyed(const std::string& assetName) const {
  if (!isDestroyed) return false;
  ContentLog::Error(
      Format("LoadAsset '{0}' failed: bundle '{1}' has been destroyed: ", assetName, bundleName));
  return true;
}

Ref<Object> AssetBundleInfo::LoadAsset(const std::string& name, const TypeInfo* type) {
  if (LogDestroyed(name)) return nullptr;
  if (ManagerLogs()) ContentLog::Info("[AB]LoadAsset: " + name);
  if (!isValid()) return nullptr;
  ResetUseTime();
  return bundle->LoadAsset(FileNamePart(name), type);
}

void AssetBundleInfo::LoadAssetAsync(const std::string& name, const TypeInfo* type, AssetCallback callback) {
  if (LogDestroyed(name)) return;
  if (ManagerLogs()) ContentLog::Info("[AB]LoadAssetAsync start: " + name);
  const Ref<AssetBundleManager> manager = AssetBundleManager::Instance();
  if (!isValid() || !manager) {
    if (callback) callback(nullptr);
    return;
  }
  manager->StartCoroutine(LoadAssetRoutine(RefTo(this), bundle, name, type, std::move(callback)));
}

engine::Routine AssetBundleInfo::LoadAssetRoutine(Ref<AssetBundleInfo> self, Ref<engine::AssetBundle> bundle,
                                                  std::string name, const TypeInfo* type,
                                                  AssetCallback callback) {
  ++self->asyncLoadCount;
  name = FileNamePart(name);
  Ref<engine::AssetBundleRequest> request = bundle->LoadAssetAsync(name, type);
  co_await request;
  --self->asyncLoadCount;
  if (ManagerLogs()) ContentLog::Info("[AB]LoadAssetAsync finish: " + name);
  // An unload asked for while this load ran dropped the handle; the last load to end does it.
  if (self->bundle != bundle) self->TryUnloadAsyncBundle(bundle);
  if (!self->isDestroyed && callback) callback(request->asset());
}

void AssetBundleInfo::LoadAllAssets() {
  if (ManagerLogs()) ContentLog::Info("[AB]LoadAllAssets");
  if (isValid()) bundle->LoadAllAssets();
}

void AssetBundleInfo::LoadAllAssetsAsync(Delegate<void()> callback) {
  if (ManagerLogs()) ContentLog::Info("[AB]LoadAllAssetsAsync");
  const Ref<AssetBundleManager> manager = AssetBundleManager::Instance();
  if (isValid() && manager)
    manager->StartCoroutine(LoadAllAssetsRoutine(RefTo(this), bundle, std::move(callback)));
}

engine::Routine AssetBundleInfo::LoadAllAssetsRoutine(Ref<AssetBundleInfo> self,
                                                      Ref<engine::AssetBundle> bundle,
                                                      Delegate<void()> callback) {
  ++self->asyncLoadCount;
  Ref<engine::AssetBundleRequest> request = bundle->LoadAllAssetsAsync();
  co_await request;
  --self->asyncLoadCount;
  if (self->bundle != bundle) self->TryUnloadAsyncBundle(bundle);
  if (!self->isDestroyed && callback) callback();
}

void AssetBundleInfo::UnloadBundle(bool unloadAllObjects) {
  if (!isValid()) return;
  if (ManagerLogs()) ContentLog::Info("[AB]Unload : " + bundleName);
  if (asyncLoadCount <= 0) {
    bundle->Unload(unloadAllObjects);
  } else {
    ContentLog::Warning("[AB]Unload failed. AB is in async loading, waiting for load finish: " +
                        bundle->Name());
  }
  bundle = nullptr;
}

void AssetBundleInfo::UnloadBundle() { UnloadBundle(ManagerUnloadsAssets()); }

void AssetBundleInfo::TryUnloadAsyncBundle(const Ref<engine::AssetBundle>& target) {
  if (!target || asyncLoadCount > 0 || target == bundle) return;
  ContentLog::Warning("[AB]TryUnloadBundleAsync success: " + target->Name());
  target->Unload(ManagerUnloadsAssets());
}

void AssetBundleInfo::Destroy() {
  if (isDestroyed) return;
  isDestroyed = true;
  UnloadBundle(ManagerUnloadsAssets());
  for (const Ref<AssetBundleInfo>& dependency : deps) {
    if (dependency->isDestroyed) continue;  // its lists are gone with it
    auto& children = dependency->depChildren;
    const auto found = std::find(children.begin(), children.end(), bundleName);
    if (found != children.end()) children.erase(found);
    --dependency->refCount;
  }
  deps.clear();
  depChildren.clear();
  references.clear();
  if (onUnloaded) std::exchange(onUnloaded, nullptr)(RefTo(this));
}

void AssetBundleInfo::PrintInfo() {
  const std::string rule(43, '~');
  ContentLog::Info(rule);
  ContentLog::Info("AssetBunlde " + bundleName + "被下面依赖：");
  for (const std::string& child : depChildren) ContentLog::Info(child);
  ContentLog::Info(rule);
  ContentLog::Info("AssetBunlde " + bundleName + "依赖其他：");
  for (const Ref<AssetBundleInfo>& dependency : deps) ContentLog::Info(dependency->bundleName);
  ContentLog::Info(rule);
  ContentLog::Info("AssetBunlde " + bundleName + "弱引用：");
  for (const WeakRef<Object>& reference : references) {
    if (const Ref<Object> owner = reference.Lock()) ContentLog::Info(owner->ToString());
  }
}

}  // namespace quillon
