#include "scripting/wraps/DiagnosticsWraps.h"

#include <charconv>
#include <optional>

#include "base/Numbers.h"
#include "base/Text.h"
#include "core/config/GameAppInfo.h"
#include "core/config/GameConfig.h"
#include "core/profiling/ProfilerTool.h"
#include "core/report/BugReport.h"
#include "diagnostics/debugagent/ClientAgent.h"
#include "diagnostics/devtools/CursorCtrl.h"
#include "diagnostics/devtools/DebugCommand.h"
#include "diagnostics/devtools/FpsDisplay.h"
#include "diagnostics/ftp/FtpHelper.h"
#include "diagnostics/logview/LogHook.h"
#include "diagnostics/logview/LogView.h"
#include "diagnostics/report/ExceptionCollector.h"
#include "diagnostics/report/MailFeedBack.h"
#include "platform/lua/ClassScope.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/LuaRef.h"
#include "scripting/binders/EngineValueForms.h"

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

// The element's text form read as a signed decimal integer, or none.
std::optional<int32_t> MorseValueAt(lua_State* L, int index) {
  std::string text;
  switch (lua::TypeAt(L, index)) {
    case lua::ValueType::Number:
      if (!lua::IsInteger(L, index)) return std::nullopt;  // "1.0" is not an integer's text
      text = ToText(lua::CheckInteger(L, index));
      break;
    case lua::ValueType::String:
      text = std::string(Trim(lua::StringAt(L, index)));
      break;
    default:
      return std::nullopt;
  }
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  int32_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) return std::nullopt;
  return value;
}

// Replaces the sequence element by element; a bad element raises at its place and keeps those before it.
int SetMorseCode(lua_State* L) {
  return lua::detail::Guarded(L, [L] {
    Ref<DebugCommand> command = lua::Read<Ref<DebugCommand>>(L, 1);
    if (!command) throw NullReferenceError("DebugCommand is null");
    if (lua::TypeAt(L, 2) != lua::ValueType::Table) lua::RaiseTypeError(L, 2, "table");
    lua::EnsureStack(L, 2);
    command->morseCode.clear();
    for (int64_t key = 1; key <= lua::RawLength(L, 2); ++key) {
      lua::RawGetIndex(L, 2, key);
      const std::optional<int32_t> value = MorseValueAt(L, -1);
      lua::Pop(L);
      if (!value) throw FormatError(Format("morse code element {0} is not an integer", key));
      command->morseCode.push_back(*value);
    }
    return 0;
  });
}

// The settings table: a key of the wrong kind, or no port, is the script's error; an absent text is none.
MailFeedBack::MailSettings ReadMailSettings(lua_State* L, int table) {
  MailFeedBack::MailSettings settings;
  lua::EnsureStack(L, 2);
  const auto text = [L, table](const char* key) {
    std::optional<std::string> value;
    const lua::ValueType type = lua::GetField(L, table, key);
    if (type == lua::ValueType::String) value.emplace(lua::StringAt(L, -1));
    lua::Pop(L);
    if (type != lua::ValueType::String && type != lua::ValueType::Nil)
      throw ArgumentError(std::string("SendEmail: \"") + key + "\" must be a string");
    return value;
  };
  if (lua::GetField(L, table, "port") != lua::ValueType::Number) {
    lua::Pop(L);
    throw ArgumentError("SendEmail: \"port\" must be a number");
  }
  settings.port = SaturatingCast<int32_t>(lua::CheckNumber(L, -1));
  lua::Pop(L);
  settings.smtp = text("smtp");
  settings.sendMail = text("sendMail");
  settings.sendMailPassword = text("sendMailPassword");
  settings.receiveMail = text("receiveMail");
  settings.title = text("title");
  settings.content = text("content");
  settings.attachment = text("attachment");
  settings.luaCallbackName = text("luaCallbackName");
  return settings;
}

int SendEmail(lua_State* L) {
  return lua::detail::Guarded(L, [L] {
    if (lua::TypeAt(L, 1) != lua::ValueType::Table) lua::RaiseTypeError(L, 1, "table");
    MailFeedBack::SendEmail(ReadMailSettings(L, 1));
    return 0;
  });
}

using NetworkDebug::ClientAgent;
Ref<NetworkClient> AgentNetwork(ClientAgent& agent) { return agent.network(); }
Ref<NetworkDebug::FileManager> AgentFiles(ClientAgent& agent) { return agent.fileManager(); }
Ref<NetworkDebug::DebugTaskManager> AgentTasks(ClientAgent& agent) { return agent.taskManager(); }
Ref<NetworkDebug::AITreeDataManager> AgentTrees(ClientAgent& agent) { return agent.aiDataManager(); }
bool HandleProtocol(ClientAgent& agent, Ref<AbstractMessage> message) {
  if (!message) throw NullReferenceError("The message is null");
  return agent.HandleProtocol(*message);
}
// The scripts hold no message objects: they send a message as its number and encoded payload.
void SendProtocol(ClientAgent& agent, int32_t cmd, std::string payload) {
  agent.SendEncoded(cmd, std::span(reinterpret_cast<const uint8_t*>(payload.data()), payload.size()));
}

Ref<ProfilerSampler> CreateSampler(std::string name) { return ProfilerTool::Create(name); }
void BeginSample(std::string name) { ProfilerTool::BeginSample(name); }
bool ProfilerEnabled() { return ProfilerTool::enable; }
void SetProfilerEnabled(bool enable) { ProfilerTool::enable = enable; }
ProfilerType GetProfilerType() { return ProfilerTool::type; }
void SetProfilerType(ProfilerType type) { ProfilerTool::type = type; }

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

void Quillon_MailFeedBackWrap::Register(lua::Binder& binder) {
  binder.StaticLibrary("MailFeedBack")
      .Function("CaptureScreenshotPng", &MailFeedBack::CaptureScreenshotPng)
      .Function("CaptureScreenshotJpg", &MailFeedBack::CaptureScreenshotJpg)
      .Raw("SendEmail", &SendEmail)
      .End();
}

void Quillon_NetworkDebug_ClientAgentWrap::Register(lua::Binder& binder) {
  binder.Class<ClientAgent>("ClientAgent")
      .Method("Destroy", &ClientAgent::Destroy)
      .Method("EnableUpdate", &ClientAgent::EnableUpdate)
      .Method("Update", &ClientAgent::Update)
      .Method("SendProtocol", &SendProtocol)
      .Method("HandleProtocol", &HandleProtocol)
      .Function("New", &ClientAgent::Create)
      .Getter("network", &AgentNetwork)
      .Getter("fileManager", &AgentFiles)
      .Getter("taskManager", &AgentTasks)
      .Getter("aiDataManager", &AgentTrees)
      .End();
}

void Quillon_CursorCtrlWrap::Register(lua::Binder& binder) {
  binder.StaticLibrary("CursorCtrl")
      .Function("cursorVisible", &CursorCtrl::cursorVisible)
      .Function("visible", &CursorCtrl::visible)
      .Function("SetCursorPos", &CursorCtrl::SetCursorPos)
      .Function("GetCursorPosison", &CursorCtrl::GetCursorPosison)
      .End();
}

void Quillon_FpsDisplayWrap::Register(lua::Binder& binder) {
  binder.Class<FpsDisplay, IMUIBase>("FpsDisplay")
      .Static("FPS", &FpsDisplay::FPS)
      .Variable("fontColor", &FpsDisplay::fontColor)
      .Variable("extraInfo", &FpsDisplay::extraInfo)
      .Variable("uiVisible", &FpsDisplay::uiVisible)
      .Getter("currentFps", &FpsDisplay::currentFps)
      .Getter("averageFpsMinute", &FpsDisplay::averageFpsMinute)
      .Getter("averageFpsHour", &FpsDisplay::averageFpsHour)
      .End();
}

void Quillon_DebugCommandWrap::Register(lua::Binder& binder) {
  binder.Class<DebugCommand, LuaBehaviour>("DebugCommand")
      .Raw("SetMorseCode", &SetMorseCode)
      .Method("ShowConsoleView", &DebugCommand::ShowConsoleView)
      .Getter("isVisible", &DebugCommand::isVisible)
      .End();
}

void Quillon_ProfilerToolWrap::Register(lua::Binder& binder) {
  binder.StaticLibrary("ProfilerTool")
      .Function("Create", &CreateSampler)
      .Function("BeginSample", &BeginSample)
      .Function("EndSample", &ProfilerTool::EndSample)
      .StaticProperty("enable", &ProfilerEnabled, &SetProfilerEnabled)
      .StaticProperty("type", &GetProfilerType, &SetProfilerType)
      .End();
}

void Quillon_ProfilerSamplerWrap::Register(lua::Binder& binder) {
  binder.Class<ProfilerSampler>("ProfilerSampler")
      .Method("Begin", &ProfilerSampler::Begin)
      .Method("End", &ProfilerSampler::End)
      .Function("New", &CreateSampler)
      .End();
}

void Quillon_LogHookWrap::Register(lua::Binder& binder) {
  binder.Class<LogHook>("LogHook").Method("ListenLogEvent", &LogHook::ListenLogEvent).Constructor<>().End();
}

void Quillon_LogViewWrap::Register(lua::Binder& binder) {
  binder.Class<LogView, engine::Behaviour>("LogView")
      .Method("EnableListenLog", &LogView::EnableListenLog)
      .Method("LoadLogFile", &LogView::LoadLogFile)
      .Method("ReloadLogs", &LogView::ReloadLogs)
      .Method("OnBtnClear", &LogView::OnBtnClear)
      .Method("OnBtnRefresh", &LogView::OnBtnRefresh)
      .Method("OnBtnTest", &LogView::OnBtnTest)
      .Method("OnBtnTestException", &LogView::OnBtnTestException)
      .Method("OnSeletedFilter", &LogView::OnSeletedFilter)
      .Method("OnToggleAutoScroll", &LogView::OnToggleAutoScroll)
      .Method("OnToggleListenLog", &LogView::OnToggleListenLog)
      .Method("SetFilter", &LogView::SetFilter)
      .Variable("listView", &LogView::listView)
      .Variable("logFilePath", &LogView::logFilePath)
      .Variable("enableTest", &LogView::enableTest)
      .Variable("maxFilterNeighbourLines", &LogView::maxFilterNeighbourLines)
      .End();
}

}  // namespace quillon
