/*
 * Publishes the bundle, resource, file, path, packaging and password classes to Lua. Most entries
 * hand a C++ function to the binder, which converts arguments and results; lambdas step in where
 * an overload, a default argument or a parameter type needs choosing. The functions in the unnamed
 * namespace are bound with Raw and work the Lua stack themselves, since they read or build tables.
 * The longest path is StartLoad, where ReadRequests walks the script's table, ReadRequest turns
 * each pair into a request, ReadRequestTable reads the nested form, and the finished list goes to
 * the ResourceManager.
 */
#include "scripting/wraps/ContentWraps.h"

#include "content/ContentLog.h"
#include "content/bundles/AssetBundleManager.h"
#include "content/bundles/ResourceManager.h"
#include "content/crypto/PasswordHash.h"
#include "content/files/FileSystem.h"
#include "content/files/FileTool.h"
#include "content/files/FilesToZip.h"
#include "content/files/MergeDirectory.h"
#include "content/files/PathEncryption.h"
#include "content/formats/AnimationCurveLoader.h"
#include "content/package/AndroidFileExtractor.h"
#include "content/package/InstallApk.h"
#include "core/report/BugReport.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/lua/ClassScope.h"
#include "platform/lua/LuaDelegate.h"
#include "platform/lua/Stack.h"
#include "platform/lua/Thunks.h"
#include "scripting/wraps/ScriptHandles.h"

namespace quillon {

namespace {

using Manager = AssetBundleManager;
using Info = AssetBundleInfo;
using Loader = AssetBundleLoader;

/// The walk of a resource table found a value it cannot use; the pairs read before it still load.
class ResourceMapError : public Error {
 public:
  // A type of its own lets ReadRequests catch just this failure; other exceptions pass through the
  // walk to its caller.
  explicit ResourceMapError(std::string message) : Error("ResourceMapError", std::move(message)) {}
};

/// Reads one {path, type, fileName} entry from the table on the top. False when the path is no string
/// (the pair is skipped); a type element that is not a type fails the whole walk.
bool ReadRequestTable(lua_State* L, int entry, ResourceRequest& request) {
  // Keeps the stack height from before the three reads. The check near the end compares against
  // it, and the early return, which pops nothing itself, leaves the clean-up to it.
  lua::StackGuard guard(L);
  // The three reads push one value each, so entry has to be an absolute index; a negative one
  // would point at something else after the first push.
  lua::RawGetIndex(L, entry, 1);
  lua::RawGetIndex(L, entry, 2);
  lua::RawGetIndex(L, entry, 3);
  // Finds the first of the three pushed values. With the entry at 6 they land at 7, 8 and 9, the
  // top is 9, and 9 - 2 gives 7 for the path, 8 for the type and 9 for the file name.
  int path = lua::Top(L) - 2;
  // Tests for a real string, so a number in first place is refused as well, although Lua could
  // turn it into text.
  if (lua::TypeAt(L, path) != lua::ValueType::String) {
    ContentLog::Error("Invalid resource value type");
    return false;
  }
  // A missing second element counts as a wrong one: the nested form must name its type, and a
  // script that wants none uses the plain string form instead.
  if (!lua::IsTypeValue(L, path + 1)) {
    // The path is known to be a string by now, so the message can name the entry at fault. The
    // throw ends the whole walk, unlike the return above, which drops one pair.
    throw ResourceMapError("the second element of the entry for '" + std::string(lua::StringAt(L, path)) +
                           "' is not a type");
  }
  // Copies the text out while the value is still on the stack; after the pop Lua is free to
  // collect the string.
  request.path = std::string(lua::StringAt(L, path));
  request.type = lua::ReadTypeValue(L, path + 1);
  // The file name is optional. Nil or a value of another type leaves request.fileName as it was,
  // with no message.
  if (lua::TypeAt(L, path + 2) == lua::ValueType::String) request.fileName = lua::CheckString(L, path + 2);
  lua::Pop(L, 3);
  // The three pops should bring the stack back to the saved height. A difference is logged, but
  // the entry still counts as read.
  if (lua::Top(L) != guard.SavedTop()) {
    ContentLog::Error("Invalid lua top: old = " + ToText(guard.SavedTop()) +
                      ", new = " + ToText(lua::Top(L)));
  }
  return true;
}

/// The pair on the top (key below value) as a request; false when it is skipped.
bool ReadRequest(lua_State* L, ResourceRequest& request) {
  // Relies on the layout Next leaves, key directly below value, and turns it into absolute indexes
  // that hold while ReadRequestTable pushes more.
  int key = lua::Top(L) - 1;
  int value = key + 1;
  // Numbers are sorted out before any text is read from the key. Lua's own string conversion
  // rewrites a number in place, and a changed key would upset the next step of the walk.
  if (lua::TypeAt(L, key) == lua::ValueType::Number) {
    // The key keeps its kind, so GetAllAssets can hand it back as the script wrote it: a list
    // {"a", "b"} gives the integer keys 1 and 2, and {icon = "a"} gives the text key "icon".
    request.key = static_cast<int32_t>(lua::CheckInteger(L, key));
  } else {
    request.key = std::string(lua::StringAt(L, key));
  }
  // Chooses between the two ways to write a resource: icon = "ui/a.png" gives just a path, icon =
  // {"ui/a.png", type, "a"} gives path, type and file name.
  switch (lua::TypeAt(L, value)) {
    case lua::ValueType::String:
      // Only the key and the path are filled in here; type and file name keep the values a new
      // ResourceRequest starts with.
      request.path = std::string(lua::StringAt(L, value));
      return true;
    case lua::ValueType::Table:
      return ReadRequestTable(L, value, request);
    default:
      // A pair such as icon = true ends here. It is logged and skipped, and the walk goes on with
      // the next pair.
      ContentLog::Error(Format("Invalid value type, string or table expected but {0} was givent",
                               lua::TypeNameAt(L, value)));
      return false;
  }
}

/// The requests of the table at `table`, in table order. A failed walk keeps the requests read before the
/// failure, restores the stack and is reported, so what was read still loads.
std::vector<ResourceRequest> ReadRequests(lua_State* L, int table) {
  // Declared outside the try block so that the requests collected before a failure outlive it.
  std::vector<ResourceRequest> requests;
  lua::StackGuard guard(L);
  try {
    // A nil key asks Next for the first pair. From StartLoad, with four arguments on the stack, it
    // sits at index 5.
    lua::PushNil(L);
    // Each step replaces the old key with the next key and value, at 5 and 6 in that case. At the
    // end it takes the last key away, pushes nothing and returns false. Lua promises no particular
    // order for the pairs.
    while (lua::Next(L, table)) {
      ResourceRequest request;
      // A skipped pair leaves its half-filled request behind; it goes out of scope at the end of
      // this round and never reaches the list.
      if (ReadRequest(L, request)) requests.push_back(std::move(request));
      // Removes the value and leaves the key, which the next call of Next needs to find its place.
      // It runs for skipped pairs too, otherwise the walk would continue from a value.
      lua::Pop(L);
    }
  } catch (const ResourceMapError& error) {
    // The throw jumps over the pop in the loop, so the pair in progress may still be on the stack.
    // Cutting back to the saved height, 4 when called from StartLoad, removes it.
    lua::SetTop(L, guard.SavedTop());
    // The failure is reported here and not passed on, so the script sees no error and StartLoad
    // goes ahead with a shorter list.
    BugReport::ReportException(error, "ResourceManager parse resource map failed");
  }
  // An empty table, or a failure at the first pair, gives an empty list, which the caller passes
  // on like any other.
  return requests;
}

/// ResourceManager:StartLoad(resList, loadingCallback, finishCallback).
int StartLoad(lua_State* L) {
  return lua::detail::Guarded(L, [L] {
    lua::detail::EnterFromLua(L);
    // The count includes the manager in front of the three listed arguments. Leaving out the last
    // callback makes it 3 and is refused, while an explicit nil still counts as an argument.
    if (lua::Top(L) != 4) lua::detail::RaiseCount(L, "Quillon.ResourceManager.StartLoad", 4, lua::Top(L));
    Ref<ResourceManager> manager = lua::Read<Ref<ResourceManager>>(L, 1);
    // The null test has to come before the manager is used further down; a null read is reported
    // as a wrong first argument.
    if (!manager) lua::RaiseTypeError(L, 1, "Quillon.ResourceManager");
    if (lua::TypeAt(L, 2) != lua::ValueType::Table) lua::RaiseTypeError(L, 2, "table");
    // Both callbacks are read before the table is walked, while the four arguments are still the
    // only values on the stack.
    auto progress = lua::Read<ResourceManager::ProgressCallback>(L, 3);
    auto finish = lua::Read<ResourceManager::FinishCallback>(L, 4);
    // The walk finishes before the manager's StartLoad begins, so the manager receives a complete
    // list and never touches the script's table.
    manager->StartLoad(ReadRequests(L, 2), std::move(progress), std::move(finish));
    // The return value of a Lua C function is its number of results; the outcome of the load
    // reaches the script through the callbacks.
    return 0;
  });
}

/// The one resource manager argument of the table functions.
Ref<ResourceManager> CheckManagerOnly(lua_State* L, const char* name) {
  // The count is checked first, so index 1 is known to exist when it is read. The name is there
  // for the error text, which lets both table functions share this check.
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
    // Fixes the absolute position of the new table, 2 with the one manager argument below it,
    // because the key and value pushed in the loop move the top.
    int table = lua::Top(L);
    for (const auto& [key, object] : manager->GetAllAssets()) {
      // The key is a variant, and visiting it pushes the kind it holds, so a number key comes back
      // as a number and a text key as text. Turning all keys into text would make result[1] miss.
      std::visit([L](const auto& k) { lua::Push(L, k); }, key);
      lua::Push(L, object);
      // Takes both the key and the value off the stack, so each round starts with the table on top
      // again.
      lua::RawSet(L, table);
    }
    // The loop leaves the table as the top value, which makes it the single result. With no
    // objects loaded the script gets an empty table and not nil.
    return 1;
  });
}

/// ResourceManager.GetDictAssets(manager): the loaded objects by path.
int GetDictAssets(lua_State* L) {
  return lua::detail::Guarded(L, [L] {
    lua::detail::EnterFromLua(L);
    Ref<ResourceManager> manager = CheckManagerOnly(L, "Quillon.ResourceManager.GetDictAssets");
    // Built the same way as in GetAllAssets, but the paths are plain strings and need no visit. An
    // object requested under two keys with one path can appear twice there and has a single path
    // here.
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

/// FileTool.GetDirectoryFileMD5(path, recursive): relative path to MD5 text of every file.
int GetDirectoryFileMD5(lua_State* L) {
  return lua::detail::Guarded(L, [L] {
    lua::detail::EnterFromLua(L);
    if (lua::Top(L) != 2) lua::detail::RaiseCount(L, "Quillon.FileTool.GetDirectoryFileMD5", 2, lua::Top(L));
    // Checks the exact Lua type, so a number is not taken as a path nor nil as false; both
    // arguments must be written out by the script.
    if (lua::TypeAt(L, 1) != lua::ValueType::String) lua::RaiseTypeError(L, 1, "string");
    if (lua::TypeAt(L, 2) != lua::ValueType::Boolean) lua::RaiseTypeError(L, 2, "boolean");
    const std::string folder = lua::CheckString(L, 1);
    const bool recursive = lua::CheckBool(L, 2);
    // The digests are gathered in full before the table is made, since their number sets its size.
    const auto digests = FileTool::GetDirectoryFileMD5(folder, recursive);
    // Reserves no list slots and one named slot per file, so the table need not grow while a large
    // folder is filled in. The size is just a hint; an empty result still gives a table.
    lua::NewTable(L, 0, static_cast<int>(digests.size()));
    int table = lua::Top(L);
    for (const auto& [path, md5] : digests) {
      lua::PushString(L, path);
      lua::PushString(L, md5);
      lua::RawSet(L, table);
    }
    return 1;
  });
}

/// The stream a script holds, or an argument error.
std::iostream& StreamOf(const Ref<ScriptStream>& handle) {
  // Covers both a missing handle and a handle whose stream is gone. The reference returned belongs
  // to the handle, so the caller has to hold the Ref for as long as it uses the stream.
  if (!handle || !handle->stream) throw ArgumentError("the stream is closed or missing");
  return *handle->stream;
}

Ref<ScriptStream> OpenStream(FileStream stream) {
  // A file that could not be opened becomes a null handle, so the functions that later take it
  // must go through StreamOf, which turns null into an argument error.
  if (!stream) return nullptr;
  // The stream moves into the handle, which owns it from here on.
  return MakeRef<ScriptStream>(std::move(stream));
}

/// AnimationCurveLoader:GetCurveData(index): {path, propertyName, type, curve}.
int GetCurveData(lua_State* L) {
  return lua::detail::Guarded(L, [L] {
    lua::detail::EnterFromLua(L);
    // Two arguments: the loader in front of the dot or colon, then the index.
    if (lua::Top(L) != 2)
      lua::detail::RaiseCount(L, "Quillon.AnimationCurveLoader.GetCurveData", 2, lua::Top(L));
    Ref<AnimationCurveLoader> loader = lua::Read<Ref<AnimationCurveLoader>>(L, 1);
    if (!loader) lua::RaiseTypeError(L, 1, "Quillon.AnimationCurveLoader");
    // Holds a reference and not a copy. The loader variable above keeps its object alive while the
    // four fields are pushed.
    const AnimationCurveData& data = loader->GetCurveData(lua::Read<int32_t>(L, 2));
    // Room for the four named fields below and no list part; a field added to the result should
    // raise the number.
    lua::NewTable(L, 0, 4);
    int table = lua::Top(L);
    lua::PushString(L, data.path);
    // Takes the pushed value off again, so the table is back on top before the next field. The
    // field names here are the ones AddCurve reads, and both functions must change together.
    lua::SetField(L, table, "path");
    lua::PushString(L, data.propertyName);
    lua::SetField(L, table, "propertyName");
    lua::Push(L, data.type);
    lua::SetField(L, table, "type");
    lua::Push(L, data.curve);
    lua::SetField(L, table, "curve");
    return 1;
  });
}

/// AnimationCurveLoader:AddCurve({path, propertyName, type, curve}).
int AddCurve(lua_State* L) {
  return lua::detail::Guarded(L, [L] {
    lua::detail::EnterFromLua(L);
    if (lua::Top(L) != 2) lua::detail::RaiseCount(L, "Quillon.AnimationCurveLoader.AddCurve", 2, lua::Top(L));
    Ref<AnimationCurveLoader> loader = lua::Read<Ref<AnimationCurveLoader>>(L, 1);
    if (!loader) lua::RaiseTypeError(L, 1, "Quillon.AnimationCurveLoader");
    if (lua::TypeAt(L, 2) != lua::ValueType::Table) lua::RaiseTypeError(L, 2, "table");
    // Starts from the defaults, which matters for the type: it keeps its default when the script
    // gives none.
    AnimationCurveData data;
    // Each GetField leaves its value on the stack, and the read at -1 picks up the newest one. The
    // table keeps index 2 throughout, since it is counted from the bottom.
    lua::GetField(L, 2, "path");
    data.path = lua::Read<std::string>(L, -1);
    lua::GetField(L, 2, "propertyName");
    data.propertyName = lua::Read<std::string>(L, -1);
    lua::GetField(L, 2, "type");
    // The type is the one field that may be missing. A nil is stepped over here instead of being
    // handed to ReadTypeValue.
    if (lua::TypeAt(L, -1) != lua::ValueType::Nil) data.type = lua::ReadTypeValue(L, -1);
    lua::GetField(L, 2, "curve");
    data.curve = lua::Read<Ref<engine::AnimationCurve>>(L, -1);
    // Clears the four values left by the four GetField calls; a fifth field needs a fifth pop.
    lua::Pop(L, 4);
    // The data was built in a local, so an error while reading a field ends the call before the
    // loader has been changed.
    loader->AddCurve(std::move(data));
    return 0;
  });
}

}  // namespace

// The aliases name exact signatures, because the address of an overloaded method cannot be taken
// without saying which one is meant. The lambdas supply shorter forms: a default argument is not
// part of a function pointer, so a call with fewer arguments needs an entry of its own.
void Quillon_AssetBundleManagerWrap::Register(lua::Binder& binder) {
  using LoadByType = Ref<Object> (Manager::*)(const std::string&, const TypeInfo*);
  using LoadByExt = Ref<Object> (Manager::*)(const std::string&);
  using AsyncByType = void (Manager::*)(const std::string&, const TypeInfo*, AssetCallback, TaskPriority);
  using AsyncByExt = void (Manager::*)(const std::string&, AssetCallback, TaskPriority);
  using MapFromFile = bool (Manager::*)();
  using MapFromText = bool (Manager::*)(std::string_view);
  // No constructor is listed, so scripts get the manager through Instance. The limits and counters
  // bound with Variable can be written by scripts, while bundleMap and isInitialized have just a
  // getter.
  binder.Class<Manager, engine::Behaviour>("AssetBundleManager")
      .Method("Init", &Manager::Init)
      .Method(
          "LoadBundleMap", static_cast<MapFromFile>(&Manager::LoadBundleMap),
          +[](Manager& self, const std::string& text) {
            // The cast picks the overload that takes text. Called without an argument,
            // LoadBundleMap goes to the other form, which takes none.
            return (self.*static_cast<MapFromText>(&Manager::LoadBundleMap))(text);
          })
      .Method("FileName2BundleName", &Manager::FileName2BundleName)
      .Method(
          "Load", &Manager::Load, +[](Manager& self, const std::string& path) { return self.Load(path); })
      .Method(
          "LoadAsync", &Manager::LoadAsync,
          +[](Manager& self, const std::string& path, BundleCallback callback) {
            // Leaves the trailing arguments of LoadAsync to their C++ defaults, so a change of
            // default in the manager reaches scripts without an edit here.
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
      // The one member whose callers may pass a plain Lua function (and a numbered priority) to forms
      // of equal count.
      .ConvertingMethod(
          "LoadAssetAsync", static_cast<AsyncByType>(&Manager::LoadAssetAsync),
          static_cast<AsyncByExt>(&Manager::LoadAssetAsync),
          +[](Manager& self, const std::string& path, const TypeInfo* type, AssetCallback callback) {
            // Not counting the manager, the four forms take 4, 3, 3 and 2 arguments. This one,
            // path, type and callback, has the same count as path, callback and priority, so the
            // kinds of the arguments must decide between them.
            self.LoadAssetAsync(path, type, std::move(callback));
          },
          +[](Manager& self, const std::string& path, AssetCallback callback) {
            // The shortest form: no type is given and the priority is left to its C++ default.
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

// Retain and Release each come in two forms, a plain count and one that names an owner, told apart
// by whether an argument is passed. The alias for the plain form serves both names, as the
// signatures are the same.
void Quillon_AssetBundleInfoWrap::Register(lua::Binder& binder) {
  using RetainCount = void (Info::*)();
  using RetainOwner = void (Info::*)(const Ref<Object>&);
  using ReleaseOwner = void (Info::*)(const Ref<Object>&);
  using UnloadWith = void (Info::*)(bool);
  using UnloadPlain = void (Info::*)();
  // The reference count and the state flags have getters without setters, so a script changes the
  // count through Retain and Release and cannot assign it. Among the fields, minLifeTime alone is
  // writable.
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

// Bound without a constructor, so scripts work with loaders they are given. The names, the cookie
// and the result flags can be read but not set, while bundleData, bundleInfo, state and isInQueue
// are open to assignment.
void Quillon_AssetBundleLoaderWrap::Register(lua::Binder& binder) {
  // The property priority joins two C++ overloads of one name, a const getter and a setter; the
  // casts choose which is which.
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
              // Passes a Ref made from the plain pointer, so the routine has its own hold on the
              // loader. For any other kind of loader the cast gives null and the call ends with no
              // effect and no error.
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

// Mixes three kinds of entry: Function for the static type lookup, called without an instance,
// Method for calls on a manager, and Raw for the three that read or build Lua tables and check
// their arguments themselves.
void Quillon_ResourceManagerWrap::Register(lua::Binder& binder) {
  using Resources = ResourceManager;
  binder.Class<Resources>("ResourceManager")
      .Function(
          "FindTypeByExt", +[](const std::string& ext) { return Resources::FindTypeByExt(ext); })
      .Function(
          "RegisterType",
          +[](const std::string& ext, const TypeInfo* type) {
            // Has to come first, because the next line dereferences the pointer to pass a
            // reference.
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

// Loads a single asset. The two forms of Load differ in whether a type stands between the path and
// the callback, so a script without a type leaves it out and does not pass nil in its place.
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

// The curve table functions are Raw because a curve crosses as a Lua table with four named fields.
// Reading and writing streams goes through ScriptStream handles, since a script cannot hold a C++
// reader.
void Quillon_AnimationCurveLoaderWrap::Register(lua::Binder& binder) {
  using Curves = AnimationCurveLoader;
  binder.Class<Curves>("AnimationCurveLoader")
      .Method("Clear", &Curves::Clear)
      .Method("GetCurve", &Curves::GetCurve)
      .Raw("GetCurveData", &GetCurveData)
      .Raw("AddCurve", &AddCurve)
      .Method("FindCurve", &Curves::FindCurve)
      .Method("Load", &Curves::Load)
      // Readers and writers are streams the scripts opened through FileSystem.OpenFile.
      .Method(
          "LoadFromReader",
          +[](Curves& self, Ref<ScriptStream> stream) {
            // The reader is made for this one call over the script's stream, and StreamOf runs
            // first, so a closed stream fails before anything is read. The stream stays with the
            // handle, and the script decides when to close it.
            BinaryReader reader(StreamOf(stream));
            return self.LoadFromReader(reader);
          })
      .Method("AssemblyClip", &Curves::AssemblyClip)
      .Function(
          "ReadString",
          +[](Ref<ScriptStream> stream) {
            // Called as a static function, with the stream as its first argument. It shares the
            // stream check with LoadFromReader, and the Ref parameter keeps the handle alive until
            // the text is read.
            BinaryReader reader(StreamOf(stream));
            return Curves::ReadString(reader);
          })
      .Function(
          "WriteString", +[](Ref<ScriptStream> stream,
                             const std::string& text) { Curves::WriteString(StreamOf(stream), text); })
      .Constructor<>()
      .Getter("Count", &Curves::Count)
      .Constant("magic", Curves::magic)
      .Constant("version", Curves::version)
      .End();
}

// Binary data crosses as std::string, which carries its own length, so zero bytes inside it
// survive. Many lambdas exist just to accept that std::string where the C++ function is declared
// with another parameter type. SplitCommandLine returns its tokens inside a ScriptTokens handle,
// while SplitCommandLineToList passes on its list directly.
void Quillon_FileToolWrap::Register(lua::Binder& binder) {
  using SV = std::string_view;
  // IsSlash takes a number because Lua has no character type: a script passes 47 for "/", and the
  // cast makes it a char again.
  binder.StaticLibrary("FileTool")
      .Function("ReadAllBytesInStreaming", &FileTool::ReadAllBytesInStreaming)
      .Function("ReadAllTextInStreaming", &FileTool::ReadAllTextInStreaming)
      .Function("ReadAllBytesSafe", &FileTool::ReadAllBytesSafe)
      .Function("ReadAllTextSafe", &FileTool::ReadAllTextSafe)
      .Function(
          "WriteAllBytesSafe",
          +[](const std::string& path, const std::string& bytes) {
            // Takes the content as a Lua string and hands it on as bytes; the result goes back to
            // the script unchanged.
            return FileTool::WriteAllBytesSafe(path, bytes);
          })
      .Function("WriteAllTextSafe", &FileTool::WriteAllTextSafe)
      .Function("IsFile", &FileTool::IsFile)
      .Function("IsDirectory", &FileTool::IsDirectory)
      .Function("CreateDirectorySafe", &FileTool::CreateDirectorySafe)
      .Function("DeleteDirectorySafe", &FileTool::DeleteDirectorySafe)
      .Function("DeleteFileSafe", &FileTool::DeleteFileSafe)
      .Function("CopyFileSafe", &FileTool::CopyFileSafe)
      .Function(
          "GetParentPath",
          +[](const std::string& path, int32_t n) { return FileTool::GetParentPath(SV(path), n); })
      // A character crosses as its code.
      .Function(
          "IsSlash", +[](int32_t c) { return FileTool::IsSlash(static_cast<char>(c)); })
      .Function(
          "GetSubPath",
          +[](const std::string& full, const std::string& root) { return FileTool::GetSubPath(full, root); })
      .Function(
          "FormatPath", +[](const std::string& path) { return FileTool::FormatPath(path); })
      .Function(
          "FormatPathWithSlash", +[](const std::string& path) { return FileTool::FormatPathWithSlash(path); })
      .Function(
          "ToHexString", +[](const std::string& bytes) { return FileTool::ToHexString(bytes); })
      .Function(
          "GetTextMD5", +[](const std::string& text) { return FileTool::GetTextMD5(text); })
      .Function(
          "GetBytesMD5", +[](const std::string& bytes) { return FileTool::GetBytesMD5(bytes); })
      .Function("GetFileMD5", &FileTool::GetFileMD5)
      .Function("ComputeCRC32", &FileTool::ComputeCRC32)
      .Function(
          "GetTextCRC32", +[](const std::string& text) { return FileTool::GetTextCRC32(text); })
      .Function(
          "GetBytesCRC32", +[](const std::string& bytes) { return FileTool::GetBytesCRC32(bytes); })
      .Function("ComputeSHA1", &FileTool::ComputeSHA1)
      .Raw("GetDirectoryFileMD5", &GetDirectoryFileMD5)
      .Function("EnsurePathExist", &FileTool::EnsurePathExist)
      .Function("EnsureParentPathExist", &FileTool::EnsureParentPathExist)
      .Function("RecreateDirectory", &FileTool::RecreateDirectory)
      .Function("MergeDirectory", &FileTool::MergeDirectory)
      // The search option crosses as its number: 0 the top folder only, 1 the whole tree.
      .Function(
          "ListDir",
          +[](const std::string& folder, const std::string& pattern, int32_t option) {
            // The comparison folds each nonzero number into 1 before the cast, so 0 stays the top
            // folder, 1 is the whole tree, and 2 or -1 also become 1. The enum therefore never
            // holds an undefined value.
            return FileTool::ListDir(folder, pattern, static_cast<FileTool::SearchOption>(option != 0));
          })
      .Function("ReadAllTextInCacheOrPackage", &FileTool::ReadAllTextInCacheOrPackage)
      .Function("IsDirectoryEmpty", &FileTool::IsDirectoryEmpty)
      .Function(
          "SplitCommandLine",
          +[](const std::string& text) { return MakeRef<ScriptTokens>(FileTool::SplitCommandLine(text)); })
      .Function(
          "SplitCommandLineToList",
          +[](const std::string& text) { return FileTool::SplitCommandLineToList(text); })
      .Function("GenPNGCryptoCode", &FileTool::GenPNGCryptoCode)
      .Function(
          "GenHMACCode",
          +[](const std::string& key, const std::string& data) { return FileTool::GenHMACCode(key, data); })
      .Function(
          "GenHMACSignature", +[](const std::string& key,
                                  const std::string& data) { return FileTool::GenHMACSignature(key, data); })
      .Function(
          "EncodeBase64", +[](const std::string& bytes) { return FileTool::EncodeBase64(bytes); })
      .Function(
          "DecodeBase64", +[](const std::string& text) { return FileTool::DecodeBase64(text); })
      .Function("AudioToByte", &FileTool::AudioToByte)
      .Function(
          "ByteToAudio", +[](const std::string& text) { return FileTool::ByteToAudio(text); })
      .End();
}

// Several functions have a short form for scripts that leave out the last argument. AddFileLoader
// and AddSearchPath pass false there and the encrypted reads pass nullopt, so these defaults are
// fixed in this list; ExtractFile and ExtractFileAsync leave theirs to the C++ declaration.
void Quillon_FileSystemWrap::Register(lua::Binder& binder) {
  using Files = FileSystem;
  using FindEncrypted = NullableString (*)(const std::string&);
  using FindPlain = NullableString (*)(const std::string&, bool);
  // The short form of FindFile is a separate C++ overload and not a call with a default, so the
  // two casts may lead to different code. The two loader variables are bound by address and can be
  // replaced by a script.
  binder.StaticLibrary("FileSystem")
      .Function(
          "GetLoaders", +[] { return Files::GetLoaders(); })
      .Function("GetLoaderCount", &Files::GetLoaderCount)
      .Function("GetLoader", &Files::GetLoader)
      .Function(
          "AddFileLoader", &Files::AddFileLoader,
          +[](Ref<IFileLoader> loader) { Files::AddFileLoader(std::move(loader), false); })
      .Function("InsertFileLoader", &Files::InsertFileLoader)
      .Function("ReplaceFileLoader", &Files::ReplaceFileLoader)
      .Function("RemoveFileLoader", &Files::RemoveFileLoader)
      .Function(
          "FindLoaderByName", +[](const std::string& name) { return Files::FindLoaderByName(name); })
      .Function(
          "FindLoaderBySearchPath",
          +[](const std::string& path) { return Files::FindLoaderBySearchPath(path); })
      .Function("ClearLoaders", &Files::ClearLoaders)
      .Function(
          "AddSearchPath", &Files::AddSearchPath,
          +[](const std::string& path) { return Files::AddSearchPath(path, false); })
      .Function("InsertSearchPath", &Files::InsertSearchPath)
      .Function(
          "RemoveSearchPath", +[](const std::string& path) { Files::RemoveSearchPath(path); })
      .Function("ClearSearchPath", &Files::ClearSearchPath)
      .Function("FindFile", static_cast<FindEncrypted>(&Files::FindFile),
                static_cast<FindPlain>(&Files::FindFile))
      .Function(
          "ExtractFile", +[](const std::string& path) { return Files::ExtractFile(path); },
          +[](const std::string& path, bool encryptPath) { return Files::ExtractFile(path, encryptPath); })
      .Function(
          "ExtractFileAsync",
          +[](const std::string& path, ExtractCallback callback) {
            // The encryptPath argument is left out here, so its C++ default applies.
            return Files::ExtractFileAsync(path, std::move(callback));
          },
          +[](const std::string& path, ExtractCallback callback, bool encryptPath) {
            // The callback stands before the flag, so a script that sets encryptPath must also
            // pass the callback argument.
            return Files::ExtractFileAsync(path, std::move(callback), encryptPath);
          })
      // Mode, access and share cross as their numbers.
      .Function(
          "OpenFile", +[](const std::string& path) { return OpenStream(Files::OpenFile(path)); },
          +[](const std::string& path, int32_t mode, int32_t access, int32_t share) {
            // The three numbers are cast to their enums as they come, so scripts must pass values
            // the enums define. They are given together or not at all: the count is 1 or 4. A
            // failed open gives a null handle through OpenStream.
            return OpenStream(Files::OpenFile(path, static_cast<FileMode>(mode),
                                              static_cast<FileAccess>(access),
                                              static_cast<FileShare>(share)));
          })
      .Function("ReadAllBytes", &Files::ReadAllBytes)
      .Function("ReadAllText", &Files::ReadAllText)
      .Function(
          "ReadEncryptText",
          +[](const std::string& path) { return Files::ReadEncryptText(path, std::nullopt); },
          &Files::ReadEncryptText)
      .Function(
          "ReadEncryptBytes",
          +[](const std::string& path) { return Files::ReadEncryptBytes(path, std::nullopt); },
          &Files::ReadEncryptBytes)
      .Function("GetWritablePath", &Files::GetWritablePath)
      .Function(
          "WriteAllBytes", +[](const std::string& path,
                               const std::string& bytes) { return Files::WriteAllBytes(path, bytes); })
      .Function("WriteAllText", &Files::WriteAllText)
      .Function("DeleteFile", &Files::DeleteFile)
      .Function("MoveFile", &Files::MoveFile)
      .Function("CopyFile", &Files::CopyFile)
      .Function("FindDirectory", &Files::FindDirectory)
      .Function("ListDirectory", &Files::ListDirectory)
      .Function("CreateDirectory", &Files::CreateDirectory)
      .Function("DeleteDirectory", &Files::DeleteDirectory)
      .Function("CopyDirectory", &Files::CopyDirectory)
      .Function("MoveDirectory", &Files::MoveDirectory)
      .Static("cacheFileLoader", &Files::cacheFileLoader)
      .Static("packageFileLoader", &Files::packageFileLoader)
      .End();
}

// The lambdas take the path as std::string and pass it on, which keeps the bound signature in
// terms the binder converts. Init and Clear are bound directly.
void Quillon_PathEncryptionWrap::Register(lua::Binder& binder) {
  binder.StaticLibrary("PathEncryption")
      .Function("Clear", &PathEncryption::Clear)
      .Function("Init", &PathEncryption::Init)
      .Function(
          "NeedEncrypt", +[](const std::string& path) { return PathEncryption::NeedEncrypt(path); })
      .Function(
          "TryEncryptPath", +[](const std::string& path) { return PathEncryption::TryEncryptPath(path); })
      .Function(
          "EncryptPath", +[](const std::string& path) { return PathEncryption::EncryptPath(path); })
      .End();
}

// All four entries are static functions bound by address, so their C++ parameter lists are the
// script interface: a changed parameter changes what scripts must pass.
void Quillon_FilesToZipWrap::Register(lua::Binder& binder) {
  binder.StaticLibrary("FilesToZip")
      .Function("ToZip", &FilesToZip::ToZip)
      .Function("DeleteFile", &FilesToZip::DeleteFile)
      .Function("MakeZip", &FilesToZip::MakeZip)
      .Function("UnzipFile", &FilesToZip::UnzipFile)
      .End();
}

// Interface marks the scope, and no constructor is listed, so scripts use handlers that other
// calls return. The running and success flags are methods here, called with parentheses, and not
// properties.
void Quillon_IAsyncHandlerWrap::Register(lua::Binder& binder) {
  binder.Class<IAsyncHandler>("IAsyncHandler")
      .Interface()
      .Method("isRunning", &IAsyncHandler::isRunning)
      .Method("isSuccess", &IAsyncHandler::isSuccess)
      .Method("GetProgress", &IAsyncHandler::GetProgress)
      .Method("Start", &IAsyncHandler::Start)
      .Method("Stop", &IAsyncHandler::Stop)
      .End();
}

// Names NoBase as its base and lists the same five members as IAsyncHandler itself, so a member
// added to that interface has to be added here as well. The constructor takes two strings and the
// callback; scripts then call Start on the object.
void Quillon_AndroidFileExtractorWrap::Register(lua::Binder& binder) {
  using Extractor = AndroidFileExtractor;
  binder.Class<Extractor, lua::NoBase>("AndroidFileExtractor")
      .Method("isSuccess", &Extractor::isSuccess)
      .Method("isRunning", &Extractor::isRunning)
      .Method("GetProgress", &Extractor::GetProgress)
      .Method("Start", &Extractor::Start)
      .Method("Stop", &Extractor::Stop)
      .Constructor<std::string, std::string, ExtractCallback>()
      .End();
}

// The constructor takes two strings and a callback. The property replace is built from a getter
// and a setter of one name, which the casts tell apart, so scripts read and assign it like a
// field.
void Quillon_MergeDirectoryWrap::Register(lua::Binder& binder) {
  using Merge = MergeDirectory;
  binder.Class<Merge>("MergeDirectory")
      .Method("GetProgress", &Merge::GetProgress)
      .Method("Start", &Merge::Start)
      .Method("Stop", &Merge::Stop)
      .Constructor<std::string, std::string, Merge::Callback>()
      .Property("replace", static_cast<bool (Merge::*)() const>(&Merge::replace),
                static_cast<void (Merge::*)(bool)>(&Merge::replace))
      .End();
}

// Install is static, so a script calls it on the class; the constructor is listed too but is not
// needed for that.
void Quillon_InstallApkWrap::Register(lua::Binder& binder) {
  binder.Class<InstallApk>("InstallApk").Function("Install", &InstallApk::Install).Constructor<>().End();
}

// Both functions are static and take plain strings. ValidatePassword expects the password first
// and the hash second; as both are strings, the binder cannot notice a swap. The sizes, the
// iteration count and the index numbers are given as constants, so scripts can read them but not
// tune the hashing through them.
void Quillon_PasswordHashWrap::Register(lua::Binder& binder) {
  using Hash = PasswordHash;
  binder.Class<Hash>("PasswordHash")
      .Function(
          "CreateHash", +[](const std::string& password) { return Hash::CreateHash(password); })
      .Function(
          "ValidatePassword", +[](const std::string& password,
                                  const std::string& hash) { return Hash::ValidatePassword(password, hash); })
      .Constructor<>()
      .Constant("SALT_BYTE_SIZE", Hash::SALT_BYTE_SIZE)
      .Constant("HASH_BYTE_SIZE", Hash::HASH_BYTE_SIZE)
      .Constant("PBKDF2_ITERATIONS", Hash::PBKDF2_ITERATIONS)
      .Constant("ITERATION_INDEX", Hash::ITERATION_INDEX)
      .Constant("SALT_INDEX", Hash::SALT_INDEX)
      .Constant("PBKDF2_INDEX", Hash::PBKDF2_INDEX)
      .End();
}

}  // namespace quillon
