#include "core/native/CorvaneDLL.h"

#include <lauxlib.h>
#include <lua.h>

#include <atomic>

#include "base/Error.h"
#include "base/Unicode.h"
#include "core/native/CorvaneExports.h"
#include "core/report/BugReport.h"
#include "core/time/TimeZoneTool.h"
#include "platform/corvane/LogScramble.h"
#include "platform/corvane/ServiceKeys.h"
#include "platform/engine/frame/Application.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/threading/MainThread.h"
#include "platform/lua/Stack.h"
#include "platform/lua/State.h"

namespace quillon::CorvaneDLL {
namespace {

std::atomic<bool> isInitilized{false};

const CorvaneExports& Native() { return CorvaneExports::Get(); }

int32_t LevelOf(NativeLogLevel level) { return static_cast<int32_t>(level); }

// The library asks for the archive key only while an archive opens; the key is never kept here.
void FillArchiveKey(uint8_t* buffer, int32_t length) {
  if (buffer != nullptr && length > 0) corvane::ServiceKeys::FillArchiveKey({buffer, size_t(length)});
}

CvArchive* OpenArchive(lua_State* L, const std::string& path, int32_t flag) {
  return Native().CVM_new(L, path.c_str(), kArchiveText, &FillArchiveKey, flag);
}

std::optional<std::string> AsText(std::optional<std::vector<uint8_t>> bytes) {
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

const char* OrEmpty(const char* text) { return text != nullptr ? text : ""; }

}  // namespace

void InitLibrary(const std::string& logFilePath) {
  if (isInitilized.exchange(true)) return;
  std::vector<uint8_t> key = fzlnelbpatni();
  Native().cv_initDefaultLogFile(true, true, key.data(), static_cast<int32_t>(key.size()),
                                 logFilePath.c_str());
  std::fill(key.begin(), key.end(), uint8_t{0});
  Native().cv_setLogConsoleLevel(LevelOf(NativeLogLevel::ERROR));
  EnableScriptLogToEngine(engine::Application::IsEditor());
  TimeZoneTool::SetNativeOffsetSource(Native().cv_getTimeZone);
}

void FiniLibrary() {
  if (!isInitilized.exchange(false)) return;
  const CorvaneExports& native = Native();
  native.cv_setLogToFile(false);
  native.cv_setLogToConsole(false);
  native.cv_setLogDelegate(nullptr);
  native.cv_setErrorReportDelegate(nullptr);
  native.cv_closeDefaultLogFile();
}

bool IsInitialized() { return isInitilized.load(); }

void EnableScriptLogToEngine(bool enable) {
  if (enable) {
    Native().cv_setErrorReportDelegate(nullptr);
    registerLogDelegate();
  } else {
    Native().cv_setLogDelegate(nullptr);
    registerErrorReportDelegate();
  }
  Native().cv_setLogToFile(!enable);
  Native().cv_setLogToConsole(!enable);
}

Ref<LogStream> CreateLogStream() { return MakeRef<LogStream>(Native().cv_getDefaultLogFile()); }

std::optional<std::vector<uint8_t>> GetDataBytes(CvFileData* data) {
  if (data == nullptr) return std::nullopt;
  const CorvaneExports& native = Native();
  std::vector<uint8_t> bytes(static_cast<size_t>(std::max(native.FileData_length(data), 0)));
  if (!bytes.empty()) native.FileData_copy(data, bytes.data());
  native.FileData_free(data);
  return bytes;
}

std::optional<std::vector<uint8_t>> LoadLuaFile(lua_State* L, const std::string& path) {
  CvScriptLoader* loader = Native().cvlua_getFileLoader(L);
  if (loader == nullptr) return std::nullopt;
  return GetDataBytes(Native().LuaFileLoader_findFile(loader, path.c_str()));
}

void InstallScriptHooks(lua::State& state) {
  lua_State* L = state.Raw();
  state.SetFileLoader([L](const std::string& name) { return AsText(LoadLuaFile(L, name)); });
  state.SetCallCheck([] {
    if (!engine::MainThread::IsCurrent()) throw InvalidOperationError("You are not in main thread!");
  });
}

std::optional<std::vector<uint8_t>> LoadCVMFile(const std::string& a, const std::string& b) {
  CvArchive* archive = OpenArchive(nullptr, a, 0);
  if (archive == nullptr) return std::nullopt;
  std::optional<std::vector<uint8_t>> bytes = GetDataBytes(Native().CVM_file(archive, b.c_str()));
  Native().CVM_free(archive);
  return bytes;
}

std::optional<std::string> LoadCVMFileAsText(const std::string& a, const std::string& b) {
  return AsText(LoadCVMFile(a, b));
}

Ref<CVDatFile> LoadDatFile(const std::string& a) {
  CvArchive* archive = OpenArchive(nullptr, a, 0);
  return archive != nullptr ? MakeRef<CVDatFile>(archive) : nullptr;
}

int lua_cvmmp(lua_State* L) {
  if (lua_type(L, 1) != LUA_TSTRING && lua_type(L, 1) != LUA_TNUMBER) return 0;
  const std::string path = lua_tostring(L, 1);
  const bool flag = lua_toboolean(L, 3) != 0;
  lua::EnsureStack(L, 1);
  CvArchive* archive = OpenArchive(L, path, flag ? 1 : 0);
  if (archive == nullptr) return 0;
  // The pushed loader shares the archive, so this handle can go at once.
  Native().CVM_free(archive);
  return 1;
}

std::optional<std::vector<uint8_t>> zlibCompress(std::span<const uint8_t> bytes, int32_t compressLevel) {
  if (bytes.size() > UINT32_MAX) return std::nullopt;
  uint32_t outSize = 0;
  uint8_t* packed =
      Native().cv_zlibCompress(bytes.data(), static_cast<uint32_t>(bytes.size()), &outSize, compressLevel);
  if (packed == nullptr) return std::nullopt;
  std::vector<uint8_t> result(packed, packed + outSize);
  Native().cv_zlibFree(packed);
  return result;
}

std::optional<std::vector<uint8_t>> zlibUncompress(std::span<const uint8_t> bytes) {
  if (bytes.size() > UINT32_MAX) return std::nullopt;
  uint32_t outSize = 0;
  uint8_t* restored = Native().cv_zlibUncompress(bytes.data(), static_cast<uint32_t>(bytes.size()), &outSize);
  if (restored == nullptr) return std::nullopt;
  std::vector<uint8_t> result(restored, restored + outSize);
  Native().cv_zlibFree(restored);
  return result;
}

std::vector<uint8_t> fzlnelbpatni() { return corvane::ServiceKeys::LogKey(); }

void TranslateBytes(std::span<uint8_t> bytes, size_t start, size_t count, std::span<const uint8_t> key) {
  corvane::UnscrambleBytes(bytes, start, count, key);
}

int32_t cv_patchFile(std::string_view, std::string_view, std::string_view) {
  engine::Debug::LogError("开启此功能，需要升级corvane库！");
  return 0;
}

void registerLogDelegate() { Native().cv_setLogDelegate(&OnLogCallback); }

void registerErrorReportDelegate() {
  Native().cv_setErrorReportDelegate(&OnErrorReport);
  Native().cv_setLogConsoleLevel(LevelOf(NativeLogLevel::ERROR));
  Native().cv_setErrorReportLevel(LevelOf(NativeLogLevel::EXCEPTION));
}

void rigisterLoadBuffDelegate() { Native().cv_setLoadBufferDelegate(&LuaLoadBuffer); }

void OnLogCallback(int32_t priority, const char*, const char* message) noexcept {
  if (priority < 0 || priority > LevelOf(NativeLogLevel::FATAL)) return;
  try {
    const auto level = static_cast<NativeLogLevel>(priority);
    if (level <= NativeLogLevel::INFO)
      engine::Debug::Log(OrEmpty(message));
    else if (level <= NativeLogLevel::WARN)
      engine::Debug::LogWarning(OrEmpty(message));
    else
      engine::Debug::LogError(OrEmpty(message));
  } catch (...) {
    // Nothing may travel back into the library.
  }
}

void OnErrorReport(const char* name, const char* message, const char* stack) noexcept {
  try {
    BugReport::ReportException(OrEmpty(name), OrEmpty(message), OrEmpty(stack));
  } catch (...) {
    // Nothing may travel back into the library.
  }
}

int32_t LuaLoadBuffer(lua_State* luaState, const char* buff, int32_t size, const char* name) noexcept {
  if (luaState == nullptr || buff == nullptr || size < 0) return LUA_ERRERR;
  return luaL_loadbufferx(luaState, buff, static_cast<size_t>(size), OrEmpty(name), "t");
}

}  // namespace quillon::CorvaneDLL
