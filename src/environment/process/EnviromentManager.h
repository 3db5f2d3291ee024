#pragma once
/// The single owner of the environment processes, their loaded files, the shared look expressions and
/// the one script callback; the scripts drive weather and time of day through it.

#include <cstdint>
#include <span>
#include <string>

#include "base/OrderedMap.h"
#include "base/Text.h"
#include "base/Variant.h"
#include "environment/express/GlobalEnvExpressController.h"
#include "environment/process/EnviromentDataManager.h"
#include "environment/process/EnviromentProcess.h"
#include "platform/lua/LuaRef.h"

namespace quillon {

/// Every operation on a key without a process does nothing. Processes are kept by key in the order
/// they were made. The callback may re-enter the manager, even to remove the process that calls it.
/// Main thread.
class EnviromentManager final : public Extends<EnviromentManager, Object> {
 public:
  static const TypeInfo& StaticType();

  /// The manager, made on first use.
  static Ref<EnviromentManager> Instance();
  /// Forgets the manager; the next Instance makes a new one.
  static void ClearInstance();
  /// Whether the trace log is on, without making the manager.
  static bool IsTracing() noexcept;
  /// A trace line, formatted only while the trace log is on.
  template <class... Args>
  static void Trace(FormatPattern pattern, const Args&... args) {
    if (IsTracing()) Instance()->LogTrace(Format(pattern, args...));
  }

  EnviromentManager();
  void Init();

  void RegisterEnviromentFunc(Ref<lua::LuaFunction> func) { enviromentFunc = std::move(func); }
  void UnRegisterAllFunc() { enviromentFunc = nullptr; }
  /// Calls the callback with (func, key, nodeId); its errors reach the caller.
  void ExcuteEnviromentFunc(const std::string& func, int32_t nodeId, const std::string& key);

  /// Tears down the key's process, loads the file when one is named, and builds a fresh process from
  /// the key's configuration; without a file name the configuration stays as it was.
  void NewEnvProcess(const std::string& key, const NullableString& fileName);
  void LoadEnviromentData(const NullableString& key, const NullableString& fileName);
  void RefreshProcessNode(const std::string& key);
  void StartProcessAllNodeInit(const std::string& key);
  void StartProcessAllNodePreload(const std::string& key);
  void StartEnvProcess(const std::string& key);
  void StopEnvProcess(const std::string& key);
  void ResetEnvProcess(const std::string& key);
  void ResetProcessAllNode(const std::string& key);
  void SetPuaseEnvProcess(const std::string& key, bool isPause);
  void UpdateEnvProcessTime(const std::string& key, float gameTime);
  void SetEnvProcessAccelerate(const std::string& key, float accelerate);
  Ref<EnviromentProcess> GetEnvProcess(const std::string& key) const;
  void RemoveEnvProcess(const std::string& key);
  void FiniEnvProcess(const std::string& key);
  void Fini();
  void StopProcessExpress(const std::string& key);
  void ContinueProcessExpress(const std::string& key);
  void RecordProcessGlobalExpress(const std::string& key);
  void ReStoreProcessGlobalExpress(const std::string& key);
  void InitGlobalEnvExpress();
  void SwicthProcessGlobalExpress(const NullableString& key);
  bool IsCanChangeGlobalExpress(const NullableString& key) const;
  Ref<GlobalExpressBase> GetGlobalExpress(const std::string& className) const;
  const Ref<EnviromentDataManager>& GetDataManager() const noexcept { return dataManager; }
  const Ref<GlobalEnvExpressController>& GetGlobalEnvExpressCtrl() const noexcept {
    return globalExpressCtrl;
  }
  void SetIsLog(bool value) noexcept { isLog = value; }
  /// Logs `format` filled with the arguments while the trace log is on.
  void PrintLog(const std::string& format, std::span<const Variant> args);
  void OnStormStart();
  void OnClientOnline();
  /// Puts the colour grading (PC builds) and the trees back after a storm.
  void OnStormEnd();

  Ref<lua::LuaFunction> enviromentFunc;
  Ref<EnviromentDataManager> dataManager;
  Ref<GlobalEnvExpressController> globalExpressCtrl;
  OrderedMap<std::string, Ref<EnviromentProcess>> envProcess;
  float globalTimeScale = 1;
  bool isLog = false;

 private:
  void LogTrace(const std::string& text) const;
  /// Calls `step` on the key's process, held for the call, when there is one.
  template <class Step>
  void WithProcess(const std::string& key, Step step) const {
    if (const Ref<EnviromentProcess> process = GetEnvProcess(key)) step(*process);
  }
  /// The processes as they are now, for walks that call out.
  std::vector<Ref<EnviromentProcess>> Processes() const;
};

}  // namespace quillon
