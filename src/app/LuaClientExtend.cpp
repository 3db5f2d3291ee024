/*
 * Ties one Lua state to an engine component and drives the scripts from the engine's callbacks.
 * Awake opens the state, binds into it and runs the scripts; Start sets the frame pump going, and
 * the update callbacks feed it until Destroy stops it. A restart through ReInit keeps the state
 * and its bindings, swaps the archive loader and runs the scripts again. Script errors are caught
 * at the calls here and reported or logged, so the callbacks carry on. Destroy is the common end
 * of all teardown paths, and a null state_ marks it as done.
 */
#include "app/LuaClientExtend.h"

#include "app/LuaWrapExtends.h"
#include "base/Text.h"
#include "content/files/FileSystem.h"
#include "content/files/FileTool.h"
#include "core/config/GameConfig.h"
#include "core/native/CorvaneDLL.h"
#include "core/native/CorvaneExports.h"
#include "core/report/BugReport.h"
#include "platform/engine/frame/Time.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/lua/FramePump.h"
#include "platform/lua/LuaDelegate.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/Stack.h"
#include "runtime/root/GameRuntime.h"
#include "runtime/root/GameStartMonitor.h"
#include "runtime/script/LuaBehaviour.h"
#include "runtime/script/ScriptCalls.h"
#include "scripting/tween/GlideExtension.h"

namespace quillon {

namespace {

// The slot is weak, so it does not keep the client alive; it is set in Awake and emptied in
// OnDestroy.
WeakRef<LuaClientExtend>& InstanceSlot() {
  static WeakRef<LuaClientExtend> slot;
  return slot;
}

constexpr std::string_view kMainScript = "Main.lua";

// The archive loader's entry point and its removal, as protected calls of their own.
constexpr std::string_view kInstallLoader =
    "local paths = ...\nreturn cvlua.LuaFileLoader['function'](paths, 'string')";
constexpr std::string_view kRemoveLoader = "table.remove(package.loaders, 2)";

// The value lies on top of the globals table, hence index -2. SetField takes the value and Pop the
// table, so the stack ends at the height it had.
void SetGlobal(lua_State* L, const char* name, bool value) {
  lua::PushGlobalTable(L);
  lua::PushBool(L, value);
  lua::SetField(L, -2, name);
  lua::Pop(L);
}

void SetGlobal(lua_State* L, const char* name, int64_t value) {
  lua::PushGlobalTable(L);
  lua::PushInteger(L, value);
  lua::SetField(L, -2, name);
  lua::Pop(L);
}

void SetGlobal(lua_State* L, const char* name, lua::CFunction value) {
  lua::PushGlobalTable(L);
  lua::PushFunction(L, value);
  lua::SetField(L, -2, name);
  lua::Pop(L);
}

void ReportScriptError(const std::exception& failure, std::string_view where) {
  BugReport::ReportException(failure, where);
}

}  // namespace

const TypeInfo& LuaClientExtend::StaticType() {
  static const TypeInfo type =
      ClassBuilder<LuaClientExtend, engine::Behaviour>("Quillon.LuaClientExtend").Build();
  return type;
}

Ref<LuaClientExtend> LuaClientExtend::Instance() { return InstanceSlot().Lock(); }

Ref<LuaClientExtend> LuaClientExtend::GetLuaClient(bool reInit) {
  if (Ref<LuaClientExtend> client = Instance()) {
    if (reInit) client->ReInit();
    return client;
  }
  engine::Debug::Log("LuaBehaviour create LuaClient");
  Ref<engine::GameObject> object = engine::GameObject::Create("LuaClient");
  engine::EngineObject::DontDestroyOnLoad(object);
  return object->AddComponent<LuaClientExtend>();
}

// Passes isCleaned by reference, so a second call does nothing until ReInit clears the flag.
void LuaClientExtend::CleanLuaClient() {
  engine::Debug::Log("Clean lua client");
  if (Ref<LuaClientExtend> client = Instance()) client->CallLifecycle("OnLuaStateClean", client->isCleaned);
}

void LuaClientExtend::DestroyLuaClient() {
  engine::Debug::Log("Destroy lua client");
  Ref<LuaClientExtend> client = Instance();
  if (!client) return;
  // The state is closed first, while the object still exists. The OnDestroy that follows finds no
  // state and only has the instance slot left to clear.
  client->Destroy();
  engine::EngineObject::DestroyImmediate(client->GetGameObject());
}

void LuaClientExtend::Awake() {
  // The slot is filled before any script runs, so code called from Main.lua already finds this
  // client through Instance(). LuaBehaviour::mainState is likewise set before the bind step and
  // the scripts.
  InstanceSlot() = WeakRef<LuaClientExtend>(RefTo(this));
  state_ = std::make_unique<lua::State>();
  CorvaneDLL::InstallScriptHooks(*state_);
  LuaBehaviour::mainState = state_.get();
  OpenLibs();
  state_->ResetStack();
  Bind();
  engine::SceneManager::sceneLoaded().Add(
      Event<engine::Scene, engine::LoadSceneMode>::Listener::Bind<&LuaClientExtend::OnSceneLoaded>(this));
  sceneSubscribed_ = true;
  StartMain();
}

void LuaClientExtend::OpenLibs() { state_->OpenLibraries(); }

// Runs once per state, from Awake; ReInit does not repeat it. The custom bindings go in before
// LuaWrapExtends::Register, which extends class tables only where they already exist. The loader
// comes last because its chunk reads the global `cvlua`, which has to be there by then.
void LuaClientExtend::Bind() {
  lua_State* L = state_->Raw();
  lua::DelegateDictionary::Clear();
  if (onCustomBind) onCustomBind(L);
  GlideExtension::Register(L);
  LuaWrapExtends::Register(L);
  CorvaneExports::Get().open_corvane(L);
  SetGlobals();
  CreateLuaLoader();
}

void LuaClientExtend::SetGlobals() {
  lua_State* L = state_->Raw();
  SetGlobal(L, "QUILLON_DEV", false);
  SetGlobal(L, "DEBUG", false);
  engine::Debug::Log("mode AB_MODE");
  SetGlobal(L, "AB_MODE", true);
  // The braces pick the int64_t overload; a plain int literal would be ambiguous between it and
  // the bool one.
  SetGlobal(L, "LUA_VERSION_NUM", int64_t{503});
  SetGlobal(L, "cvmmp", &CorvaneDLL::lua_cvmmp);
  SetGlobal(L, "LUA_FROM_ENGINE", true);
}

void LuaClientExtend::CreateLuaLoader() {
  lua::StackGuard guard(state_->Raw());
  // Cleared first and set again only at the very end, so each failing exit leaves it false and
  // ClearLuaLoader then leaves package.loaders alone.
  archiveLoaderInstalled_ = false;
  std::vector<std::string> found;
  // A bundle that cannot be extracted is skipped; the step fails only when none is left.
  for (const std::string& bundle : GameConfig::scriptBundles) {
    const NullableString local = FileSystem::ExtractFile(bundle);
    if (!local) continue;
    engine::Debug::LogWarning(
        Format("File md5: {0} : {1}", *local, FileTool::GetFileMD5(*local).value_or("")));
    found.push_back(*local);
  }
  if (found.empty()) {
    engine::Debug::LogError("Failed find script file");
    return LoadFailed();
  }
  std::string paths;
  // Joins the paths with commas in the order of scriptBundles: "a.dat" and "b.dat" become
  // "a.dat,b.dat", and a single path stays without a comma.
  for (const std::string& path : found) paths += (paths.empty() ? "" : ",") + path;
  try {
    if (!state_->Load(kInstallLoader, "=CreateLuaLoader")->Call<bool>(paths)) {
      engine::Debug::LogError("Failed to init script.");
      return LoadFailed();
    }
  } catch (const lua::LuaException& failure) {
    engine::Debug::LogError(Format("Failed to load script: {0}", failure.LuaText()));
    return LoadFailed();
  }
  archiveLoaderInstalled_ = true;
}

// Hands the failure to the start monitor, if there is one. The callers of CreateLuaLoader are not
// told and go on to StartMain.
void LuaClientExtend::LoadFailed() {
  if (Ref<GameStartMonitor> monitor = GameStartMonitor::GetInstance()) monitor->startStateTimeout();
}

void LuaClientExtend::ClearLuaLoader() {
  // Position 2 holds the archive loader only when the last CreateLuaLoader installed one; otherwise it is
  // one of Lua's own searchers.
  if (!archiveLoaderInstalled_) return;
  // Dropped before the chunk runs, so that even after an error a second call cannot remove another
  // entry from position 2.
  archiveLoaderInstalled_ = false;
  lua::StackGuard guard(state_->Raw());
  try {
    state_->DoString(kRemoveLoader, "=ClearLuaLoader");
  } catch (const lua::LuaException& failure) {
    engine::Debug::LogError(Format("Failed to clear lua loader: {0}", failure.LuaText()));
  }
}

// Two separate protected steps: an error in Main.lua is reported, and `Main` is still looked up
// and called. OnLevelWasLoaded is fetched in between, since Main.lua has to run before a function
// it defines can be found, and `Main` may already cause scene loads.
void LuaClientExtend::StartMain() {
  // Errors of the main script go to the report; the application runs on without its scripts.
  try {
    state_->DoFile(std::string(kMainScript));
  } catch (const std::exception& failure) {
    ReportScriptError(failure, kMainScript);
  }
  try {
    onLevelWasLoaded_ = ScriptCalls::FindGlobal(*state_, "OnLevelWasLoaded");
    if (!ScriptCalls::CallGlobal(*state_, "Main"))
      engine::Debug::LogError("Failed find lua global method: Main");
  } catch (const std::exception& failure) {
    ReportScriptError(failure, "Main");
  }
}

// Needs an open state, so it cannot follow Destroy. Clearing the two flags lets the clean and
// destroy functions of the new run be called once more.
void LuaClientExtend::ReInit() {
  isCleaned = false;
  isDestroyed = false;
  OpenLibs();
  state_->ResetStack();
  // The old loader has to go before the new one is installed: both calls work with the same flag,
  // and the reverse order would take out the new loader.
  ClearLuaLoader();
  CreateLuaLoader();
  // Released before the collection below, so that this reference does not keep the old run's
  // function alive.
  if (onLevelWasLoaded_) onLevelWasLoaded_->Dispose();
  onLevelWasLoaded_ = nullptr;
  // What the previous run let go of (its chunks, closures, loaders and the tables its clean function
  // dropped) goes now, before the scripts start again, so the process stays flat over many reboots.
  state_->CollectGarbage();
  StartMain();
}

void LuaClientExtend::CallLifecycle(std::string_view name, bool& done) {
  if (done) return;
  // Set before the call and before the state check, so a script that gets back here from inside
  // the call, or one that throws, does not cause a second run.
  done = true;
  if (!state_) return;
  try {
    if (!ScriptCalls::CallGlobal(*state_, name))
      engine::Debug::LogError("Failed find lua global method: " + std::string(name));
  } catch (const std::exception& failure) {
    ReportScriptError(failure, name);
  }
}

void LuaClientExtend::OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode) {
  // There is nothing to call before StartMain has looked the function up, after Destroy, or when
  // the scripts define none.
  if (!onLevelWasLoaded_ || !onLevelWasLoaded_->IsLive()) return;
  try {
    onLevelWasLoaded_->Invoke(scene.buildIndex());
  } catch (const std::exception& failure) {
    ReportScriptError(failure, "OnLevelWasLoaded");
  }
}

// The update callbacks below pass nothing on until the pump runs, and Destroy stops it again.
void LuaClientExtend::Start() {
  if (state_) state_->Pump().Start();
}

void LuaClientExtend::Update() {
  if (state_ && state_->Pump().IsRunning())
    state_->Pump().Update(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime());
}

void LuaClientExtend::LateUpdate() {
  if (state_ && state_->Pump().IsRunning()) state_->Pump().LateUpdate();
}

void LuaClientExtend::FixedUpdate() {
  if (state_ && state_->Pump().IsRunning()) state_->Pump().FixedUpdate(engine::Time::FixedDeltaTime());
}

// Reached from DestroyLuaClient, OnApplicationQuit and OnDestroy, whichever comes first; the later
// ones return at the null state. The script functions run while the state is still whole.
void LuaClientExtend::Destroy() {
  if (!state_) return;
  CallLifecycle("OnLuaStateDestroy", isDestroyed);
  if (sceneSubscribed_) {
    engine::SceneManager::sceneLoaded().Remove(
        Event<engine::Scene, engine::LoadSceneMode>::Listener::Bind<&LuaClientExtend::OnSceneLoaded>(this));
    sceneSubscribed_ = false;
  }
  try {
    ScriptCalls::CallGlobal(*state_, "OnApplicationQuit");
  } catch (const std::exception& failure) {
    ReportScriptError(failure, "OnApplicationQuit");
  }
  // The function reference belongs to the state and is let go before Close, as the pump is stopped
  // before it.
  onLevelWasLoaded_ = nullptr;
  state_->Pump().Stop();
  // Cleared only when it still points at this state, so another client's state stays in place.
  if (LuaBehaviour::mainState == state_.get()) LuaBehaviour::mainState = nullptr;
  state_->Close();
  state_.reset();
}

void LuaClientExtend::OnApplicationQuit() { Destroy(); }

void LuaClientExtend::OnDestroy() {
  Destroy();
  // A newer client may have taken the slot in its own Awake; it is then left as it is.
  if (InstanceSlot().Lock().Get() == this) InstanceSlot() = WeakRef<LuaClientExtend>();
}

}  // namespace quillon
