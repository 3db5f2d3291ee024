#include "scripting/wraps/ContentWraps.h"

#include "content/ContentLog.h"
#include "content/bundles/AssetBundleManager.h"
#include "content/bundles/ResourceManager.h"
#include "content/formats/AnimationCurveLoader.h"
#include "core/report/BugReport.h"
#include "platform/lua/ClassScope.h"
#include "platform/lua/LuaDelegate.h"
#include "platform/lua/Stack.h"
#include "platform/lua/Thunks.h"

namespace quillon {

namespace {

using Manager = AssetBundleManager;
using Info = AssetBundleInfo;
using Loader = AssetBundleLoader;

/// The walk of a resource table found a value it cannot use; the pairs read before it still load.
class ResourceMapError : public Error {
 public:
  explicit ResourceMapError(std::string message) : Error("ResourceMapError", std::move(message)) {}
};

/// Reads one {path, type, fileName} entry from the table on the top. False when the path is no string
/// (the pair is skipped); a type element that is not a type fails the whole walk.
bool ReadRequestTable(lua_State* L, int entry, ResourceRequest& request) {
  lua::StackGuard guard(L);
  lua::RawGetIndex(L, entry, 1);
  lua::RawGetIndex(L, entry, 2);
  lua::RawGetIndex(L, entry, 3);
  int path = lua::Top(L) - 2;
  if (lua::TypeAt(L, path) != lua::ValueType::String) {
    ContentLog::Error("Invalid resource value type");
    return false;
  }
  if (!lua::IsTypeValue(L, path + 1)) {
    throw ResourceMapError("the second element of the entry for '" + std::string(lua::StringAt(L, path)) +
                           "' is not a type");
  }
  request.path = std::string(lua::StringAt(L, path));
  request.type = lua::ReadTypeValue(L, path + 1);
  if (lua::TypeAt(L, path + 2) == lua::ValueType::String) request.fileName = lua::CheckString(L, path + 2);
  lua::Pop(L, 3);
  if (lua::Top(L) != guard.SavedTop()) {
    ContentLog::Error("Invalid lua top: old = " + ToText(guard.SavedTop()) +
                      ", new = " + ToText(lua::Top(L)));
  }
  return true;
}

/// The pair on the top (key below value) as a request; false when it is skipped.
bool ReadRequest(lua_State* L, ResourceRequest& request) {
  int key = lua::Top(L) - 1;
  int value = key + 1;
  if (lua::TypeAt(L, key) == lua::ValueType::Number) {
    request.key = static_cast<int32_t>(lua::CheckInteger(L, key));
  } else {
    request.key = std::string(lua::StringAt(L, key));
  }
  switch (lua::TypeAt(L, value)) {
    case lua::ValueType::String:
      request.path = std::string(lua::StringAt(L, value));
      return true;
    case lua::ValueType::Table:
      return ReadRequestTable(L, value, request);
    default:
      ContentLog::Error(Format("Invalid value type, string or table expected but {0} was givent",
                               lua::TypeNameAt(L, value)));
      return false;
  }
}

/// The requests of the table at `table`, in table order. A failed walk keeps the requests read before the
/// failure, restores the stack and is reported, so what was read still loads.
std::vector<ResourceRequest> ReadRequests(lua_State* L, int table) {
  std::vector<ResourceRequest> requests;
  lua::StackGuard guard(L);
  try {
    lua::PushNil(L);
    while (lua::Next(L, table)) {
      ResourceRequest request;
      if (ReadRequest(L, request)) requests.push_back(std::move(request));
      lua::Pop(L);
    }
  } catch (const ResourceMapError& error) {
    lua::SetTop(L, guard.SavedTop());
    BugReport::ReportException(error, "ResourceManager parse resource map failed");
  }
  return requests;
}

/// ResourceManager:StartLoad(resList, loadingCallback, finishCallback).
int StartLoad(lua_State* L) {
  return lua::detail::Guarded(L, [L] {
    lua::detail::EnterFromLua(L);
    if (lua::Top(L) != 4) lua::detail::RaiseCount(L, "Quillon.ResourceManager.StartLoad", 4, lua::Top(L));
    Ref<ResourceManager> manager = lua::Read<Ref<ResourceManager>>(L, 1);
    if (!manager) lua::RaiseTypeError(L, 1, "Quillon.ResourceManager");
    if (lua::TypeAt(L, 2) != lua::ValueType::Table) lua::RaiseTypeError(L, 2, "table");
    auto progress = lua::Read<ResourceManager::ProgressCallback>(L, 3);
    auto finish = lua::Read<ResourceManager::FinishCallback>(L, 4);
    manager->StartLoad(ReadRequests(L, 2), std::move(progress), std::move(finish));
    return 0;
  });
}

/// The one resource manager argument of the table functions.
Ref<ResourceManager> CheckManagerOnly(lua_State* L, const char* name) {
  if (lua::Top(L) != 1) lua::detail::RaiseCount(L, name, 1, lua::Top(L));
  Ref<ResourceManager> manager = lua::Read<Ref<ResourceManager>>(L, 1);
  if (!manager) lua::RaiseTypeError(L, 1, "Quillon.ResourceManager");
  return manager;
}

/// ResourceManager.GetAllAssets(manager): the loaded objects by the scripts' keys.
int GetAllAssets(lua_State* L) {
  return lua::detail::Guarded(L, [L] {
    lua::detail::EnterFromLua(L);
    Ref<ResourceManager> manager = CheckManagerOnly(L, "Quillon.ResourceManager.GetAllAssets");
    lua::NewTable(L);
    int table = lua::Top(L);
    for (const auto& [key, object] : manager->GetAllAssets()) {
      std::visit([L](const auto& k) { lua::Push(L, k); }, key);
      lua::Push(L, object);
      lua::RawSet(L, table);
    }
    return 1;
  });
}

/// ResourceManager.GetDictAssets(manager): the loaded objects by path.
int GetDictAssets(lua_State* L) {
  return lua::detail::Guarded(L, [L] {
    lua::detail::EnterFromLua(L);
    Ref<ResourceManager> manager = CheckManagerOnly(L, "Quillon.ResourceManager.GetDictAssets");
    lua::NewTable(L);
    int table = lua::Top(L);
    for (const auto& [path, object] : manager->GetDictAssets()) {
      lua::PushString(L, path);
      lua::Push(L, object);
      lua::RawSet(L, table);
    }
    return 1;
  });
}

}  // namespace

void Quillon_AssetBundleManagerWrap::Register(lua::Binder& binder) {
  using LoadByType = Ref<Object> (Manager::*)(const std::string&, const TypeInfo*);
  using LoadByExt = Ref<Object> (Manager::*)(const std::string&);
  using AsyncByType = void (Manager::*)(const std::string&, const TypeInfo*, AssetCallback, TaskPriority);
  using AsyncByExt = void (Manager::*)(const std::string&, AssetCallback, TaskPriority);
  using MapFromFile = bool (Manager::*)();
  using MapFromText = bool (Manager::*)(std::string_view);
  binder.Class<Manager, engine::Behaviour>("AssetBundleManager")
      .Method("Init", &Manager::Init)
      .Method(
          "LoadBundleMap", static_cast<MapFromFile>(&Manager::LoadBundleMap),
          +[](Manager& self, const std::string& text) {
            return (self.*static_cast<MapFromText>(&Manager::LoadBundleMap))(text);
          })
      .Method("FileName2BundleName", &Manager::FileName2BundleName)
      .Method(
          "Load", &Manager::Load, +[](Manager& self, const std::string& path) { return self.Load(path); })
      .Method(
          "LoadAsync", &Manager::LoadAsync,
          +[](Manager& self, const std::string& path, BundleCallback callback) {
            return self.LoadAsync(path, std::move(callback));
          })
      .Method("LoadBundleAsync", &Manager::LoadBundleAsync)
      .Method("FindLoader", &Manager::FindLoader)
      .Method("CancelLoad", &Manager::CancelLoad)
      .Method("StopAll", &Manager::StopAll)
      .Method("Clear", &Manager::Clear)
      .Method("UnloadUnusedBundle", &Manager::UnloadUnusedBundle)
      .Method("RemoveBundle", &Manager::RemoveBundle)
      .Method("PrintAll", &Manager::PrintAll)
      .Method("PrintAssetBundleInfo", &Manager::PrintAssetBundleInfo)
      .Method("GetAssetBundleInfo", &Manager::GetAssetBundleInfo)
      .Method("AddToFilePendingQueue", &Manager::AddToFilePendingQueue)
      .Method("LoadAsset", static_cast<LoadByType>(&Manager::LoadAsset),
              static_cast<LoadByExt>(&Manager::LoadAsset))
      .Method(
          "LoadAssetAsync", static_cast<AsyncByType>(&Manager::LoadAssetAsync),
          static_cast<AsyncByExt>(&Manager::LoadAssetAsync),
          +[](Manager& self, const std::string& path, const TypeInfo* type, AssetCallback callback) {
            self.LoadAssetAsync(path, type, std::move(callback));
          },
          +[](Manager& self, const std::string& path, AssetCallback callback) {
            self.LoadAssetAsync(path, std::move(callback));
          })
      .Variable("enableLog", &Manager::enableLog)
      .Variable("maxLoadCostPerFrame", &Manager::maxLoadCostPerFrame)
      .Variable("maxLoadCountPerFrame", &Manager::maxLoadCountPerFrame)
      .Variable("maxUnloadCountPerFrame", &Manager::maxUnloadCountPerFrame)
      .Variable("maxBundleLodingCount", &Manager::maxBundleLodingCount)
      .Variable("loaderCount", &Manager::loaderCount)
      .Variable("queueCount", &Manager::queueCount)
      .Variable("unloadAssets", &Manager::unloadAssets)
      .StaticProperty("Instance", &Manager::Instance)
      .Getter(
          "bundleMap", +[](const Manager& self) { return self.bundleMap; })
      .Getter(
          "isInitialized", +[](const Manager& self) { return self.isInitialized; })
      .End();
}

void Quillon_AssetBundleInfoWrap::Register(lua::Binder& binder) {
  using RetainCount = void (Info::*)();
  using RetainOwner = void (Info::*)(const Ref<Object>&);
  using ReleaseOwner = void (Info::*)(const Ref<Object>&);
  using UnloadWith = void (Info::*)(bool);
  using UnloadPlain = void (Info::*)();
  binder.Class<Info>("AssetBundleInfo")
      .Method("AddDependency", &Info::AddDependency)
      .Method("ResetUseTime", &Info::ResetUseTime)
      .Method("Retain", static_cast<RetainCount>(&Info::Retain), static_cast<RetainOwner>(&Info::Retain))
      .Method("Release", static_cast<RetainCount>(&Info::Release), static_cast<ReleaseOwner>(&Info::Release))
      .Method("SetBundle", &Info::SetBundle)
      .Method("SetBundleData", &Info::SetBundleData)
      .Method(
          "LoadAsset", +[](Info& self, const std::string& name,
                           const TypeInfo* type) { return self.LoadAsset(name, type); })
      .Method("LoadAssetAsync", &Info::LoadAssetAsync)
      .Method("LoadAllAssets", &Info::LoadAllAssets)
      .Method("LoadAllAssetsAsync", &Info::LoadAllAssetsAsync)
      .Method("Destroy", &Info::Destroy)
      .Method("UnloadBundle", static_cast<UnloadWith>(&Info::UnloadBundle),
              static_cast<UnloadPlain>(&Info::UnloadBundle))
      .Method("PrintInfo", &Info::PrintInfo)
      .Constructor<>()
      .Variable("minLifeTime", &Info::minLifeTime)
      .Getter(
          "bundle", +[](const Info& self) { return self.bundle; })
      .Getter(
          "bundleName", +[](const Info& self) { return self.bundleName; })
      .Getter(
          "isReady", +[](const Info& self) { return self.isReady; })
      .Getter("isValid", &Info::isValid)
      .Getter(
          "refCount", +[](const Info& self) { return self.refCount; })
      .Getter("isAsyncLoading", &Info::isAsyncLoading)
      .Getter("isUnused", &Info::isUnused)
      .End();
}

void Quillon_AssetBundleLoaderWrap::Register(lua::Binder& binder) {
  binder.Class<Loader>("AssetBundleLoader")
      .Method("Start", &Loader::Start)
      .Method("LoadInSyncMode", &Loader::LoadInSyncMode)
      .Method("AddCompleteCallback", &Loader::AddCompleteCallback)
      .Method("ResetCookie", &Loader::ResetCookie)
      .Method("FireEvent", &Loader::FireEvent)
      .Method("Cancel", &Loader::Cancel)
      .Method(
          "LoadBundleFromFileAsync",
          +[](Loader& self) {
            // Only a loader that reads bundle files has this step; a routine started here runs by itself.
            if (auto* mobile = dynamic_cast<MobileAssetBundleLoader*>(&self)) {
              MobileAssetBundleLoader::LoadBundleFromFileAsync(Ref<MobileAssetBundleLoader>(mobile));
            }
          })
      .Variable("bundleData", &Loader::bundleData)
      .Variable("bundleInfo", &Loader::bundleInfo)
      .Variable("state", &Loader::state)
      .Variable("isInQueue", &Loader::isInQueue)
      .Getter(
          "bundleName", +[](const Loader& self) { return self.bundleName; })
      .Getter(
          "bundleDisplayName", +[](const Loader& self) { return self.bundleDisplayName; })
      .Getter("cookie", &Loader::cookie)
      .Property("priority", static_cast<TaskPriority (Loader::*)() const>(&Loader::priority),
                static_cast<void (Loader::*)(TaskPriority)>(&Loader::priority))
      .Getter("isError", &Loader::isError)
      .Getter("isComplete", &Loader::isComplete)
      .Getter("isDestroyed", &Loader::isDestroyed)
      .End();
}

void Quillon_ResourceManagerWrap::Register(lua::Binder& binder) {
  using Resources = ResourceManager;
  binder.Class<Resources>("ResourceManager")
      .Function(
          "FindTypeByExt", +[](const std::string& ext) { return Resources::FindTypeByExt(ext); })
      .Function(
          "RegisterType",
          +[](const std::string& ext, const TypeInfo* type) {
            if (type == nullptr) throw ArgumentError("RegisterType needs a type");
            Resources::RegisterType(ext, *type);
          })
      .Raw("StartLoad", &StartLoad)
      .Method("UnLoad", &Resources::UnLoad)
      .Method("Clear", &Resources::Clear)
      .Method("GetObjectByPath", &Resources::GetObjectByPath)
      .Raw("GetAllAssets", &GetAllAssets)
      .Raw("GetDictAssets", &GetDictAssets)
      .Method("ClearCache", &Resources::ClearCache)
      .Method("SwapCache", &Resources::SwapCache)
      .Constructor<>()
      .Getter("resCount", &Resources::resCount)
      .Getter("loadedCount", &Resources::loadedCount)
      .End();
}

void Quillon_ResourceLoaderWrap::Register(lua::Binder& binder) {
  using Single = ResourceLoader;
  using ByExt = void (Single::*)(const std::string&, AssetCallback);
  using ByType = void (Single::*)(const std::string&, const TypeInfo*, AssetCallback);
  binder.Class<Single>("ResourceLoader")
      .Method("Stop", &Single::Stop)
      .Method("Load", static_cast<ByExt>(&Single::Load), static_cast<ByType>(&Single::Load))
      .Constructor<>()
      .End();
}

void Quillon_AnimationCurveLoaderWrap::Register(lua::Binder& binder) {
  using Curves = AnimationCurveLoader;
  binder.Class<Curves>("AnimationCurveLoader")
      .Method("Clear", &Curves::Clear)
      .Method("GetCurve", &Curves::GetCurve)
      .Method("FindCurve", &Curves::FindCurve)
      .Method("Load", &Curves::Load)
      .Method("AssemblyClip", &Curves::AssemblyClip)
      .Constructor<>()
      .Getter("Count", &Curves::Count)
      .Constant("magic", Curves::magic)
      .Constant("version", Curves::version)
      .End();
}

}  // namespace quillon
