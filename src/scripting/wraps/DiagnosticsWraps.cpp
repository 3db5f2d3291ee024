#include "scripting/wraps/DiagnosticsWraps.h"

#include "core/config/GameAppInfo.h"
#include "core/config/GameConfig.h"
#include "core/report/BugReport.h"
#include "diagnostics/ftp/FtpHelper.h"
#include "diagnostics/report/ExceptionCollector.h"
#include "platform/lua/ClassScope.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/LuaRef.h"

namespace quillon {
namespace {

// A script holds a caught failure as its error text; it is reported as the script error it was.
void ReportScriptError(std::string error, std::string message) {
  BugReport::ReportException(lua::LuaException(std::move(error), {}), message);
}
void ReportScriptErrorUntagged(std::string error) { ReportScriptError(std::move(error), {}); }
void ReportNamed(std::string name, std::string message, std::string stack) {
  BugReport::ReportException(name, message, stack);
}
void ReportError(std::string message) { BugReport::ReportError(message); }

// A script error's text is its reason, a newline and its traceback.
void ExtractStackInfo(std::string error, std::string& reason, std::string& stack) {
  const size_t newline = error.find('\n');
  reason = error.substr(0, newline);
  stack = newline == std::string::npos ? std::string() : error.substr(newline + 1);
}
std::string ExtractStack(std::string error) {
  std::string reason, stack;
  ExtractStackInfo(std::move(error), reason, stack);
  return stack;
}

// Kept for the scripts that call it; logging goes through the engine's log.
void PrintLog(lua::Params<Variant>) {}

Ref<ExceptionCollector> Current() { return ExceptionCollector::Current(); }
void SetCurrent(Ref<ExceptionCollector> collector) { BugReport::SetCollector(std::move(collector)); }

// A collector a script makes describes the game as start-up's does.
Ref<ExceptionCollector> NewCollector() {
  return ExceptionCollector::Create(ReportSettings{GameAppInfo::version, GameAppInfo::channel,
                                                   GameConfig::language,
                                                   GameConfig::platformName.value_or("")});
}

void Record(ExceptionCollector& collector, std::string name, std::string message, std::string stack) {
  collector.RecordException(std::move(name), std::move(message), std::move(stack));
}
void RecordWithLogs(ExceptionCollector& collector, std::string name, std::string message, std::string stack,
                    NullableString logs) {
  collector.RecordException(std::move(name), std::move(message), std::move(stack), std::move(logs));
}

// Disk sizes are not reported: the list the script hands over is emptied.
int CollectDiskFreeSpace(lua_State* L) {
  return lua::detail::Guarded(L, [L] {
    if (!lua::Read<Ref<ExceptionCollector>>(L, 1)) throw NullReferenceError("ExceptionCollector is null");
    if (lua::TypeAt(L, 2) != lua::ValueType::Table) lua::RaiseTypeError(L, 2, "table");
    lua::EnsureStack(L, 3);
    for (int64_t n = lua::RawLength(L, 2); n > 0; --n) {
      lua::PushNil(L);
      lua::RawSetIndex(L, 2, n);
    }
    return 0;
  });
}

// The delete tells the script that it finished, not whether it succeeded.
void DeleteFile(std::string fileName, Ref<lua::LuaFunction> onComplete) {
  FtpHelper::AsyncDeleteFileName(fileName, [onComplete](bool) {
    if (onComplete && onComplete->IsLive()) onComplete->Invoke();
  });
}
void MakePath(std::string dirPath, Ref<lua::LuaFunction> onComplete) {
  FtpHelper::AsyncMakePath(dirPath, [onComplete](bool result) {
    if (onComplete && onComplete->IsLive()) onComplete->Invoke(result);
  });
}

}  // namespace

void Quillon_BugReportWrap::Register(lua::Binder& binder) {
  binder.StaticLibrary("BugReport")
      .Function("ReportException", &ReportScriptErrorUntagged, &ReportScriptError, &ReportNamed)
      .Function("ReportError", &ReportError)
      .Function("SetUserName", &BugReport::SetUserName)
      .Function("SetUserID", &BugReport::SetUserID)
      .Function("SetUrl", &BugReport::SetUrl)
      .Function("SetReportInterval", &BugReport::SetReportInterval)
      .Function("SetCompress", &BugReport::SetCompress)
      .Function("SetMaxMessageLength", &BugReport::SetMaxMessageLength)
      .Function("ExtractStackInfo", &ExtractStackInfo)
      .Function("ExtractStack", &ExtractStack)
      .Function("PrintLog", &PrintLog)
      .StaticProperty("collector", &Current, &SetCurrent)
      .End();
}

void Quillon_ExceptionCollectorWrap::Register(lua::Binder& binder) {
  binder.Class<ExceptionCollector>("ExceptionCollector")
      .Method("SetReportInterval", &ExceptionCollector::SetReportInterval)
      .Method("SetCompress", &ExceptionCollector::SetCompress)
      .Method("SetMaxMessageLength", &ExceptionCollector::SetMaxMessageLength)
      .Method("SetVersion", &ExceptionCollector::SetVersion)
      .Method("SetUserName", &ExceptionCollector::SetUserName)
      .Method("SetUserID", &ExceptionCollector::SetUserID)
      .Method("RecordException", &Record, &RecordWithLogs)
      .Method("Flush", &ExceptionCollector::Flush)
      .Raw("CollectDiskFreeSpace", &CollectDiskFreeSpace)
      .Method("SetField", &ExceptionCollector::SetField)
      .Method("RemoveField", &ExceptionCollector::RemoveField)
      .Method("ClearFields", &ExceptionCollector::ClearFields)
      .Function("New", &NewCollector)
      .Variable("channel", &ExceptionCollector::channel)
      .Variable("url", &ExceptionCollector::url)
      .End();
}

void Quillon_FtpHelperWrap::Register(lua::Binder& binder) {
  binder.StaticLibrary("FtpHelper")
      .Function("SetFtpHelper", &FtpHelper::SetFtpHelper)
      .Function("AsyncFileUpLoad", &FtpHelper::AsyncFileUpLoad)
      .Function("AsyncDeleteFileName", &DeleteFile)
      .Function("AsyncMakePath", &MakePath)
      .Function("AsyncMakeUploadDir", &MakePath)
      .End();
}

}  // namespace quillon
