#pragma once
/// The script host: the Lua state with its libraries, the bindings and the host's extensions, the native
/// functions and globals, the archive loader, and the scripts' start ("Main.lua", then `Main`). A reboot
/// keeps the state and runs only the loader and the main script again.

#include <functional>
#include <memory>

#include "base/TypeInfo.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/scene/Scene.h"
#include "platform/lua/LuaRef.h"
#include "platform/lua/State.h"

struct lua_State;

namespace quillon {

/// On the object "LuaClient", which survives scene loads; one a process. Main thread.
class LuaClientExtend final : public Extends<LuaClientExtend, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// The bind step that the start component installs (the generated bindings).
  static inline std::function<void(lua_State*)> onCustomBind;

  /// Creates the client when there is none; otherwise, with `reInit`, restarts its scripts. Returns it.
  static Ref<LuaClientExtend> GetLuaClient(bool reInit);
  /// The live client, or null.
  static Ref<LuaClientExtend> Instance();
  /// Runs the scripts' OnLuaStateClean once for this start.
  static void CleanLuaClient();
  /// Runs the destroy step and destroys the client's object now.
  static void DestroyLuaClient();

  /// OnLuaStateClean has run since the last start.
  bool isCleaned = false;
  /// OnLuaStateDestroy has run since the last start.
  bool isDestroyed = false;

  /// The open state, or null once disposed.
  lua::State* GetState() const { return state_.get(); }

  /// Restarts the scripts on the existing state: cjson again, the loader again, "Main.lua" and `Main`.
  void ReInit();
  /// The host's steps of the client lifecycle.
  void OpenLibs();
  void Bind();
  /// The destroy step, then the teardown: "OnApplicationQuit" is called and the state disposed.
  void Destroy();
  /// Installs the archive loader over the script archives; on failure the start watchdog takes over.
  void CreateLuaLoader();
  /// Removes the archive loader that the last CreateLuaLoader installed; nothing when it installed none.
  void ClearLuaLoader();

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  void SetGlobals();
  void StartMain();
  void CallLifecycle(std::string_view name, bool& done);
  void OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode);
  void LoadFailed();

  std::unique_ptr<lua::State> state_;
  Ref<lua::LuaFunction> onLevelWasLoaded_;
  bool archiveLoaderInstalled_ = false;
  bool sceneSubscribed_ = false;
};

}  // namespace quillon
